#include "journal/StoreLocation.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace kassando::journal {

StoreLocation StoreLocation::fromSettings(const QSettings &settings)
{
    const QString uri = settings.value(QLatin1String(kPostgresKey)).toString().trimmed();
    if (!uri.isEmpty())
        return postgres(uri);
    const QString file = settings.value(QLatin1String(kFileKey)).toString().trimmed();
    return sqlite(file.isEmpty() ? defaultFile() : file);
}

StoreLocation StoreLocation::sqlite(const QString &file)
{
    StoreLocation location;
    location.kind = Kind::SQLite;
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
    const QUrl url(postgresUri, QUrl::StrictMode);
    if (!url.isValid() || (url.host().isEmpty() && url.path().isEmpty()))
        return postgresUri.section(u'?', 0, 0).section(u'@', -1); // never the part before '@'
    QString name = url.userName().isEmpty() ? QString() : url.userName() + u'@';
    name += url.host(QUrl::FullyDecoded);
    if (url.port() != -1)
        name += u':' + QString::number(url.port());
    return name + url.path(QUrl::FullyDecoded);
}

} // namespace kassando::journal
