/*
 * Turns the user's settings into one location and gives back the text that messages show for it.
 * fromSettings chooses between the two factories, which store the value in one settled form;
 * displayName later reads that form according to kind.
 */
#include "journal/StoreLocation.h"

#include "journal/JournalError.h"
#include "journal/PostgresUri.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace kassando::journal {

StoreLocation StoreLocation::fromSettings(const QSettings &settings)
{
    const QString uri = settings.value(QLatin1String(kPostgresKey)).toString().trimmed();
    // Trimmed first, so a URI made of spaces counts as unset; a set one wins and the file key is
    // not read.
    if (!uri.isEmpty())
        return postgres(uri);
    const QString file = settings.value(QLatin1String(kFileKey)).toString().trimmed();
    return sqlite(file.isEmpty() ? defaultFile() : file);
}

StoreLocation StoreLocation::sqlite(const QString &file)
{
    StoreLocation location;
    location.kind = Kind::SQLite;
    // A relative path is resolved against the current folder now, so a later change of folder does
    // not move the journal: "a/../b.sqlite" in /home/x gives /home/x/b.sqlite.
    location.sqliteFile = QDir::cleanPath(QDir::current().absoluteFilePath(file));
    return location;
}

StoreLocation StoreLocation::postgres(const QString &uri)
{
    StoreLocation location;
    location.kind = Kind::PostgreSQL;
    location.postgresUri = uri.trimmed();
    return location;
}

QString StoreLocation::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/journal.sqlite");
}

QString StoreLocation::displayName() const
{
    if (kind == Kind::SQLite)
        return QDir::toNativeSeparators(sqliteFile);
    try {
        const PostgresUri uri = PostgresUri::parse(postgresUri);
        QString name = uri.user.isEmpty() ? QString() : uri.user + u'@';
        name += uri.host;
        if (uri.port > 0)
            name += u':' + QString::number(uri.port);
        return name + u'/' + uri.database;
    } catch (const JournalError &) {
        // Never the part before '@', where a password could be.
        return postgresUri.section(u'?', 0, 0).section(u'@', -1);
    }
}

} // namespace kassando::journal
