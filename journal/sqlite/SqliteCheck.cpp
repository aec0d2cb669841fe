#include "journal/sqlite/SqliteCheck.h"

#include "journal/ClosingRow.h"
#include "journal/Schema.h"
#include "journal/sqlite/SqliteErrors.h"

#include <QUrl>

namespace kassando::journal {

namespace {

// How long a save waits for another program holding the SQLite file.
constexpr int kBusyTimeoutMs = 2000;

// The first guard this version makes that the file lacks, or holds
// changed; none when every one is there as made.
std::optional<QString> missingGuard(const Connection &connection)
{
    const int version =
        connection.scalar(QStringLiteral("PRAGMA user_version"), {}, Activity::Opening).toInt();
    for (const Schema::Guard &guard : Schema::guards(Dialect::SQLite, version)) {
        const QVariant text = connection.scalar(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {guard.name}, Activity::Opening);
        if (!text.isValid() || text.toString() != guard.text)
            return guard.name;
    }
    return std::nullopt;
}

} // namespace

void SqliteCheck::connect(Connection &connection, const StoreLocation &location, bool forWriting,
                          Reading reading)
{
    QSqlDatabase database = connection.add(QStringLiteral("QSQLITE"));
    QString options = u"QSQLITE_BUSY_TIMEOUT=" + QString::number(kBusyTimeoutMs);
    if (!forWriting)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    if (reading == Reading::AsItStands) {
        // A folder nobody may write to leaves no room for the index of the
        // write-ahead log: the file is read as it stands.
        options += QStringLiteral(";QSQLITE_OPEN_URI");
        database.setDatabaseName(QUrl::fromLocalFile(location.sqliteFile).toString(QUrl::FullyEncoded) +
                                 QStringLiteral("?mode=ro&immutable=1"));
    } else {
        database.setDatabaseName(location.sqliteFile);
    }
    database.setConnectOptions(options);
    connection.open(Activity::Opening);
}

std::optional<QString> SqliteCheck::run(const Connection &connection, const JournalMessages &messages,
                                        const std::atomic<bool> *stop)
{
    {
        QSqlQuery q = connection.prepared(QStringLiteral("PRAGMA quick_check"), {}, Activity::Opening);
        QStringList problems;
        while (q.next()) {
            if (q.value(0).toString() != u"ok")
                problems << q.value(0).toString();
        }
        if (!problems.isEmpty())
            return messages.damaged(problems);
    }
    // Each closing's digest against the one before it and its own values: a
    // closing changed, or taken out from between two others, breaks the
    // chain. SQLite would build each row's text slowly: the values are read
    // one by one and written out here.
    QSqlQuery q = connection.prepared(
        u"SELECT " + Schema::columns().join(u',') + u" FROM closing ORDER BY serial", {}, Activity::Opening);
    const int digestColumn = static_cast<int>(Schema::columns().size()) - 1;
    QString previous = ClosingRow::firstDigest();
    QByteArray text;
    while (q.next()) {
        if (stop && *stop)
            return std::nullopt;
        text.clear();
        for (int i = 0; i < digestColumn; ++i)
            ClosingRow::appendCanonical(text, q.value(i));
        const QString digest = q.value(digestColumn).toString();
        if (ClosingRow::digestOfText(text, previous) != digest)
            return messages.damagedClosing(ClosingNumber{q.value(0).toLongLong(), q.value(1).toInt()});
        previous = digest;
    }
    if (q.lastError().isValid())
        throw connection.failure(q.lastError(), Activity::Opening);
    // The closings are as recorded; the guards must still keep them so.
    if (const std::optional<QString> guard = missingGuard(connection))
        return messages.guardMissing(*guard);
    return std::nullopt;
}

SqliteCheck::SqliteCheck(const StoreLocation &location, Reading reading)
{
    m_thread = std::thread([this, location, reading] {
        try {
            const JournalMessages messages(location);
            Connection connection([messages](const QSqlError &error, Activity activity) {
                return sqliteFailure(messages, error, activity);
            });
            connect(connection, location, false, reading);
            m_damage = run(connection, messages, &m_stop);
        } catch (const JournalError &error) {
            m_error = error;
        } catch (const std::exception &error) {
            m_error = JournalError(JournalError::Kind::Other, QString::fromUtf8(error.what()));
        }
        m_done = true;
    });
}

SqliteCheck::~SqliteCheck()
{
    m_stop = true;
    join();
}

void SqliteCheck::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace kassando::journal
