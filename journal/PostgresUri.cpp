/*
 * Turns a PostgreSQL URI from the settings into the separate parts Qt's driver takes. One pattern
 * splits the URI, each piece is percent-decoded only after the split, and the query's options then
 * override or complete what came before. Whatever does not fit, a password included, ends in
 * refuse(), which throws, so parse() returns only a complete result.
 */
#include "journal/PostgresUri.h"

#include "journal/JournalError.h"
#include "journal/StoreLocation.h"

#include <QRegularExpression>
#include <QUrl>

namespace kassando::journal {

namespace {

[[noreturn]] void refuse(const QString &why)
{
    throw JournalError(JournalError::Kind::Settings,
                       u"Le réglage «\u202F" + QLatin1String(StoreLocation::kPostgresKey) +
                           u"\u202F» ne désigne pas une base PostgreSQL utilisable\u202F: " + why);
}

QString decoded(const QString &part)
{
    return QUrl::fromPercentEncoding(part.toUtf8());
}

// A value for libpq's key='value' form.
QString quoted(const QString &value)
{
    // Backslashes are doubled first; the other way round, the backslash put before a quote would
    // be doubled as well. The value l'un becomes 'l\'un'.
    QString text = value;
    text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + text + u'\'';
}

} // namespace

PostgresUri PostgresUri::parse(const QString &uri)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^postgres(?:ql)?://(?:([^@/?#]*)@)?([^/?#]*)(?:/([^?#]*))?(?:\?([^#]*))?$)"));
    const QRegularExpressionMatch match = pattern.match(uri.trimmed());
    if (!match.hasMatch())
        refuse(QStringLiteral("il s\u2019écrit postgresql://serveur/base, par exemple "
                              "postgresql://serveur/caisse?sslmode=require."));
    PostgresUri parts;
    const QString userInfo = match.captured(1);
    // Looked for before decoding: a raw colon separates a password, while %3A is just a character
    // of the user name.
    if (userInfo.contains(u':'))
        refuse(QStringLiteral("il contient un mot de passe. Le mot de passe se met dans ~/.pgpass "
                              "(ou dans la variable PGPASSWORD), jamais dans les réglages de Kassando."));
    parts.user = decoded(userInfo);

    // host, host:port, [v6 address] or [v6 address]:port
    static const QRegularExpression hostShape(QStringLiteral(R"(^(\[[^\]]*\]|[^:\[\]]*)(?::(\d+))?$)"));
    // "[::1]:5433" gives "[::1]" and 5433. An IPv6 address without brackets is refused, since its
    // colons cannot be told from the port's.
    const QRegularExpressionMatch host = hostShape.match(match.captured(2));
    if (!host.hasMatch())
        refuse(u"le serveur «\u202F" + match.captured(2) + u"\u202F» ne se lit pas.");
    QString hostPart = host.captured(1);
    if (hostPart.startsWith(u'['))
        hostPart = hostPart.mid(1, hostPart.size() - 2);
    if (host.hasCaptured(2))
        parts.port = host.captured(2).toInt();
    // Decoded last, so %2Frun%2Fpostgresql gets through the split as a host and becomes
    // /run/postgresql.
    parts.host = decoded(hostPart);
    parts.database = decoded(match.captured(3));

    bool timeoutGiven = false;
    const QStringList pairs = match.captured(4).split(u'&', Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        const QString key = decoded(pair.section(u'=', 0, 0));
        // Takes everything after the first equals sign, so a=b=c gives the key a and the value
        // b=c.
        const QString value = decoded(pair.section(u'=', 1));
        static const QRegularExpression keyShape(QStringLiteral("^[a-z_]+$"));
        // The key goes unquoted into the connection options, so nothing but lower-case letters and
        // underscores may pass.
        if (!keyShape.match(key).hasMatch())
            refuse(u"l\u2019option «\u202F" + key + u"\u202F» n\u2019est pas une option de connexion.");
        if (key == u"password")
            refuse(QStringLiteral("il contient un mot de passe. Le mot de passe se met dans ~/.pgpass "
                                  "(ou dans la variable PGPASSWORD), jamais dans les réglages de Kassando."));
        // These four have fields of their own and replace what the URI's main part gave; if one is
        // repeated, the last wins.
        if (key == u"host")
            parts.host = value;
        else if (key == u"port")
            parts.port = value.toInt();
        else if (key == u"dbname")
            parts.database = value;
        else if (key == u"user")
            parts.user = value;
        else {
            // Remembers that the URI chose its own timeout, so the default below is not added.
            timeoutGiven = timeoutGiven || key == u"connect_timeout";
            parts.options << key + u'=' + quoted(value);
        }
    }
    // A server that does not answer is said within seconds, not minutes.
    if (!timeoutGiven)
        parts.options << QStringLiteral("connect_timeout=5");
    parts.options << QStringLiteral("application_name=Kassando");
    return parts;
}

} // namespace kassando::journal
