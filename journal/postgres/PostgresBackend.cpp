/*
 * Keeps the journal in a PostgreSQL database. open() connects, makes or upgrades the tables, has
 * the server check the digests and guards, and leaves its verdict in the StoreStatus;
 * prepareToRecord() reads that status later and refuses a save when it is read-only. begin()
 * starts the transaction of a save under one database-wide lock. Database errors go through
 * failure(), which turns the server's state code, or failing that its message text, into the kind
 * and wording the user sees.
 */
#include "journal/postgres/PostgresBackend.h"

#include "journal/ClosingRow.h"
#include "journal/PostgresUri.h"

#include <algorithm>

namespace kassando::journal {

namespace {

using Kind = JournalError::Kind;

// How long a save waits for another till's.
constexpr int kLockTimeoutMs = 10000;
// The lock that puts the tills' saves one after the other, so that each
// takes the next number: "Kassando" in ASCII.
constexpr qint64 kRecordLock = 0x4B617373616E646FLL;

// Takes the server's own words when there are any; a connection that was never made has none, so
// the driver's text stands in.
QString detail(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    // libpq breaks its hint onto a tabbed line; a box shows one line.
    return text.simplified();
}

// One word found anywhere in the text is enough, in either case; an empty text mentions nothing.
bool mentions(const QString &text, std::initializer_list<const char16_t *> words)
{
    return std::any_of(words.begin(), words.end(), [&](const char16_t *word) {
        return text.contains(QStringView(word), Qt::CaseInsensitive);
    });
}

} // namespace

// Sorts an error by its SQLSTATE first, then by its text, because libpq can fail before the server
// has sent any code. The tests run from the precise to the general, and their order decides the
// result.
JournalError PostgresBackend::failure(const QSqlError &error, Activity activity) const
{
    const QString text = detail(error);
    const QString state = error.nativeErrorCode();
    if (state == u"42501")
        // A read refused says it is a read; a save refused, a write.
        return {Kind::Credentials, activity == Activity::Recording
                                       ? messages().noRightToWrite(activity, text)
                                       : messages().noRightToRead(activity, text)};
    if (state == u"55P03")
        return {Kind::Locked, messages().anotherTillSaving(activity, text)};
    if (state == u"53100")
        return {Kind::DiskFull, messages().serverDiskFull(activity, text)};
    // Must come before the test for a lost connection: libpq may begin a refused login with
    // "connection to server", which is also in the list below, and a wrong password would then
    // read as an unreachable server. The French words are there because messages follow the
    // locale.
    if (state.startsWith(u"28") ||
        mentions(text, {u"password authentication failed", u"no password supplied", u"authentication failed",
                        u"fe_sendauth", u"pg_hba.conf", u"authentification", u"mot de passe"}))
        return {Kind::Credentials, messages().credentialsRefused(activity, text)};
    // Class 08 is a connection exception; 57P covers a server shutting down, crashed or still
    // starting.
    const bool lost = state.startsWith(u"08") || state.startsWith(u"57P") ||
                      mentions(text, {u"server closed the connection", u"terminating connection",
                                      u"no connection to the server", u"could not receive data",
                                      u"could not send data", u"connection to server", u"connexion"});
    // A connection lost during a save is set apart, since the client may not know whether the
    // commit went through. Any other activity only reports the server as unreachable.
    if (lost && activity == Activity::Recording)
        return {Kind::Interrupted, messages().connectionLost(activity, text)};
    if (lost || error.type() == QSqlError::ConnectionError)
        return {Kind::Unreachable, messages().serverUnreachable(activity, text)};
    return {Kind::Other, messages().other(activity, text)};
}

// Closes the connection and makes up the error that libpq would give. Its text matters: "server
// closed the connection" is one of the phrases failure() looks for, and with Activity::Recording
// it gives Kind::Interrupted. Without a matching phrase the error's type alone would give
// Kind::Unreachable.
JournalError PostgresBackend::lostAnswer(Connection &connection) const
{
    connection.close();
    return failure(QSqlError(QStringLiteral("server closed the connection unexpectedly"), QString(),
                             QSqlError::ConnectionError),
                   Activity::Recording);
}

// to_regclass answers null for a name it cannot find, where a plain cast to regclass would raise
// an error.
bool PostgresBackend::hasClosingTable(const Connection &connection) const
{
    return !connection.scalar(QStringLiteral("SELECT to_regclass('closing')::text"), {}, Activity::Opening)
                .isNull();
}

// The lock belongs to the transaction, so the server frees it at commit or rollback and nothing
// here unlocks it. It has to follow BEGIN: outside a transaction block it would be gone as soon as
// its own statement ended. A wait beyond lock_timeout fails with 55P03, which failure() reports as
// another till saving.
void PostgresBackend::begin(const Connection &connection, Activity activity) const
{
    connection.run(QStringLiteral("BEGIN"), activity);
    connection.run(u"SELECT pg_advisory_xact_lock(" + QString::number(kRecordLock) + u')', activity);
}

// Each digest covers the previous row's stored digest followed by the row's own text; the first
// row takes ClosingRow::firstDigest() as its previous. A text altered in closing 7 therefore shows
// at 7, and a row taken out between two others shows at the one after it.
std::optional<ClosingNumber> PostgresBackend::brokenDigest(const Connection &connection) const
{
    // The server works each row's text and digest out itself.
    const QString chain =
        u"SELECT serial, number_year, digest, coalesce(lag(digest) OVER (ORDER BY serial), '" +
        ClosingRow::firstDigest() + u"') AS previous, " + Schema::canonicalText(Dialect::PostgreSQL) +
        u" AS canonical FROM closing";
    // The subquery is needed because lag() may not stand in a WHERE. Converting to UTF8 makes the
    // hash independent of the database's own encoding.
    QSqlQuery q = connection.prepared(
        u"SELECT serial, number_year FROM (" + chain +
            u") AS chain WHERE encode(sha256(convert_to(previous || canonical, 'UTF8')), 'hex') <> digest "
            u"ORDER BY serial LIMIT 1",
        {}, Activity::Opening);
    if (q.next())
        return ClosingNumber{q.value(0).toLongLong(), q.value(1).toInt()};
    // next() is false both for no row and for a failed query; without this test a failure would
    // pass for an unbroken chain.
    if (q.lastError().isValid())
        throw connection.failure(q.lastError(), Activity::Opening);
    return std::nullopt;
}

std::optional<QString> PostgresBackend::missingGuard(const Connection &connection) const
{
    // The function's body is compared character by character with guard.text, so a change of
    // spacing alone counts as changed. journal_identity may be absent, its to_regclass then being
    // null, while closing has to exist for the cast to work.
    for (const Schema::Guard &guard : Schema::guards(Dialect::PostgreSQL)) {
        // A function as this version made it; a trigger there and not switched off.
        const QVariant found =
            guard.isFunction
                ? connection.scalar(
                      QStringLiteral("SELECT prosrc FROM pg_proc WHERE oid = to_regprocedure(?)"),
                      {QString(guard.name + u"()")}, Activity::Opening)
                : connection.scalar(QStringLiteral("SELECT tgenabled::text FROM pg_trigger WHERE tgrelid IN "
                                                   "('closing'::regclass, to_regclass('journal_identity')) "
                                                   "AND tgname = ? AND NOT tgisinternal"),
                                    {guard.name}, Activity::Opening);
        // No row found means the guard is missing; "D" is the catalogue's mark for a disabled
        // trigger.
        const bool kept = found.isValid() && !found.isNull() &&
                          (guard.isFunction ? found.toString() == guard.text : found.toString() != u"D");
        if (!kept)
            return guard.name;
    }
    return std::nullopt;
}

// Refuses by throwing when the database is not a journal or is too new, but reports damage or a
// read-only role through the status. The version is settled before the digests are checked, since
// the check is written for the current tables.
void PostgresBackend::open(Connection &connection, StoreStatus &status)
{
    const PostgresUri uri = PostgresUri::parse(location().postgresUri);
    QSqlDatabase database = connection.add(QStringLiteral("QPSQL"));
    database.setHostName(uri.host);
    // Without a port in the URI the driver keeps its default.
    if (uri.port > 0)
        database.setPort(uri.port);
    database.setDatabaseName(uri.database);
    database.setUserName(uri.user);
    database.setConnectOptions(uri.connectOptions());
    connection.open(Activity::Opening);
    // Each commit is on the server's disk before it is reported done.
    connection.run(QStringLiteral("SET synchronous_commit TO on"), Activity::Opening);
    // A save waits so long for another till's, then says so.
    connection.run(u"SET lock_timeout TO " + QString::number(kLockTimeoutMs), Activity::Opening);

    // A closing table without journal_schema belongs to something else, so nothing is created
    // beside it.
    if (connection.scalar(QStringLiteral("SELECT to_regclass('journal_schema')::text"), {}, Activity::Opening)
            .isNull()) {
        if (hasClosingTable(connection))
            throw JournalError(Kind::NotAJournal, messages().notAJournal());
        createSchema(connection, Activity::Opening);
    }
    // max() over an empty table is null and reads as version 0.
    const int version =
        connection.scalar(QStringLiteral("SELECT max(version) FROM journal_schema"), {}, Activity::Opening)
            .toInt();
    if (version > Schema::kVersion)
        throw JournalError(Kind::NewerVersion, messages().newerVersion(version));
    if (version < Schema::kVersion)
        upgradeFrom(connection, version);
    // Returning here leaves a damaged journal without the index step below and keeps the status
    // from being overwritten as writable.
    if (const std::optional<ClosingNumber> broken = brokenDigest(connection)) {
        status.to(StoreState::Damaged, messages().damagedClosing(*broken));
        return;
    }
    if (const std::optional<QString> guard = missingGuard(connection)) {
        status.to(StoreState::Damaged, messages().guardMissing(*guard));
        return;
    }
    addCorrectionIndex(
        connection,
        QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname = 'closing_by_corrects'"));
    if (!connection
             .scalar(QStringLiteral("SELECT has_table_privilege('closing', 'INSERT')"), {}, Activity::Opening)
             .toBool())
        status.to(StoreState::Unwritable, messages().readOnlyRole());
    else
        status.to(StoreState::Writable);
}

// Damage gives Kind::ReadOnly and any other read-only status Kind::Unwritable; the text joins "not
// recorded" to the reason that open() left.
void PostgresBackend::prepareToRecord(Connection &, StoreStatus &status)
{
    if (status.isReadOnly())
        throw JournalError(status.is(StoreState::Damaged) ? Kind::ReadOnly : Kind::Unwritable,
                           JournalMessages::notRecorded() + status.reason());
}

// A store already closed stays closed and is not marked as lost.
void PostgresBackend::afterFailure(const JournalError &, StoreStatus &status)
{
    // Whatever failed, the connection is opened afresh before the next use.
    if (!status.is(StoreState::Closed) && !status.is(StoreState::Lost))
        status.to(StoreState::Lost);
}

} // namespace kassando::journal
