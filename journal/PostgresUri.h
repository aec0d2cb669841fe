// A PostgreSQL connection URI from the settings, in the parts Qt's driver
// takes: postgresql://[user@][host][:port][/database][?option=value&...].
// A host may be a folder (a Unix socket), percent-encoded in the host part
// or given as ?host=/run/postgresql. A password in the URI is refused: it
// belongs in ~/.pgpass or PGPASSWORD, where libpq finds it itself.
#pragma once

#include <QString>
#include <QStringList>

namespace kassando::journal {

struct PostgresUri
{
    QString host;
    int port = -1;
    QString database;
    QString user;
    QStringList options; // key='value', for QSqlDatabase::setConnectOptions

    // Throws a JournalError (Kind::Settings) naming the settings key.
    static PostgresUri parse(const QString &uri);
    QString connectOptions() const { return options.join(u';'); }
};

} // namespace kassando::journal
