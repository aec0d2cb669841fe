/*
 * Keeps a journal of closings in a database, leaving what differs between databases to a backend
 * and the lists and totals to ClosingQueries. Opening runs the backend's checks, then compares the
 * closing this till last remembered with the stored one. record() and the reading methods first
 * reopen a lost or closed store, and a JournalError from their work goes to the backend with the
 * shared status, which the next call looks at. record() works in one transaction: find the key or
 * take the next number, chain the digest, insert, commit, and only then remember the closing in
 * TillAnchor.
 */
#include "journal/JournalStore.h"

#include "base/Version.h"
#include "journal/TillAnchor.h"

#include <algorithm>

namespace kassando::journal {

namespace {

using Kind = JournalError::Kind;

// The journal's current version as the program writes it: "1.1".
QString programVersion()
{
    // Keeps all that follows the first space of the version line, so a line "Name 1.1" gives
    // "1.1".
    return versionLine().section(u' ', 1);
}

// Two entries are the same closing whatever moment they were made at: the
// journal keeps the moment it recorded, not the one the window stamped.
bool sameEntry(closing::Entry a, const closing::Entry &b)
{
    // The first entry is taken by value, so levelling its moment leaves the caller's entry as it
    // was.
    a.moment = b.moment;
    return a == b;
}

} // namespace

// The connection's error handler and the queries both use the backend. Members are built in the
// order the header declares them, so m_backend must stay above the other two there.
JournalStore::JournalStore(const StoreLocation &location)
    : m_backend(StoreBackend::forLocation(location)),
      m_connection(
          [this](const QSqlError &error, Activity activity) { return m_backend->failure(error, activity); }),
      m_queries(m_connection, m_backend->messages())
{}

JournalStore::~JournalStore()
{
    m_backend->stop();
    m_connection.close();
}

void JournalStore::open()
{
    m_backend->open(m_connection, m_status);
    checkAnchor();
}

const StoreStatus &JournalStore::status(bool waitForCheck)
{
    // Noted before settle(), which may replace the state. checkAnchor() remembers nothing while a
    // check is running, so the step from checking to Readable is where the newest closing gets
    // remembered.
    const bool wasChecking = m_status.is(StoreState::Checking) || m_status.is(StoreState::CheckFailed);
    m_backend->settle(m_status, waitForCheck);
    if (wasChecking && m_status.is(StoreState::Readable))
        rememberNewest();
    return m_status;
}

void JournalStore::reopen()
{
    m_connection.close();
    m_backend->stop();
    // Set before open(): if that throws early, the store still counts as Closed and
    // ensureConnection() tries again at the next use.
    m_status.to(StoreState::Closed);
    open();
}

QString JournalStore::readIdentity()
{
    try {
        return m_connection.scalar(QStringLiteral("SELECT id FROM journal_identity"), {}, Activity::Opening)
            .toString();
    } catch (const JournalError &) {
        return {}; // a journal of version 1: its first save gives it one
    }
}

void JournalStore::checkAnchor()
{
    m_identity = readIdentity();
    if (m_status.is(StoreState::Damaged))
        return;
    // A till that remembers nothing for this identity has nothing to compare, and goes straight on
    // to remembering the newest closing.
    if (const std::optional<TillAnchor::Mark> mark = TillAnchor::of(m_identity)) {
        const QVariant digest = m_connection.scalar(
            QStringLiteral("SELECT digest FROM closing WHERE serial = ? AND number_year = ?"),
            {QVariant::fromValue(mark->number.serial), mark->number.year}, Activity::Opening);
        // An invalid value means no row has that serial and year, so the closing is gone; another
        // digest means it was changed. Either way the mark is left as it is, so the next opening
        // finds the same loss.
        if (!digest.isValid() || digest.toString() != mark->digest) {
            m_backend->stop(); // the check running aside has nothing more to say
            m_status.to(StoreState::Damaged, messages().anchorLost(mark->number));
            return;
        }
    }
    rememberNewest();
}

void JournalStore::rememberNewest()
{
    // Only what a check has passed: a journal still being checked is
    // remembered once its check is in.
    if (!m_status.is(StoreState::Readable) && !m_status.is(StoreState::Writable) &&
        !m_status.is(StoreState::Unwritable))
        return;
    // An empty journal has no last closing and leaves the mark alone.
    if (const std::optional<ClosingQueries::Last> last = m_queries.last(Activity::Opening))
        TillAnchor::remember(m_identity, {last->number, last->digest});
}

void JournalStore::ensureConnection(Activity activity)
{
    if (!m_status.is(StoreState::Lost) && !m_status.is(StoreState::Closed))
        return;
    try {
        reopen(); // a failure leaves it Closed: it opens again before the next use
    } catch (const JournalError &error) {
        // The kind is kept and only the text grows: someone saving must read first that the
        // closing was not recorded. A newer version's message passes unchanged.
        if (activity == Activity::Recording && error.kind() != Kind::NewerVersion)
            throw JournalError(error.kind(), JournalMessages::notRecorded() + error.message());
        throw;
    }
}

void JournalStore::noteFailure(const JournalError &error)
{
    m_backend->afterFailure(error, m_status);
}

// The return type is deduced, so this definition must stay above the methods that call it. A read
// that returns nothing works too.
template <typename Read> auto JournalStore::reading(Read &&read)
{
    ensureConnection(Activity::Reading);
    try {
        return read();
    } catch (const JournalError &error) {
        noteFailure(error);
        throw;
    }
}

// ---- Recording -------------------------------------------------------------------

ClosingNumber JournalStore::record(const QUuid &key, const closing::Closing &closing,
                                   std::optional<ClosingNumber> corrects)
{
    ensureConnection(Activity::Recording);
    if (m_backend->opensAgainBeforeSaving() && m_status.is(StoreState::Unwritable))
        reopen(); // the right may have been given since
    m_backend->prepareToRecord(m_connection, m_status);
    // Must follow prepareToRecord(), as the identity may not exist before it. TillAnchor files its
    // marks under this identity.
    if (m_identity.isEmpty())
        m_identity = readIdentity(); // given at the first save, to a journal of version 1
    // This check and the key's come before begin(), so a closing that is refused never opens a
    // transaction.
    ClosingRow::checkRecordable(closing, messages().lead(Activity::Recording));
    // Null keys all give the same text, so a second save with one would be taken for a retry of
    // the first.
    if (key.isNull())
        throw JournalError(Kind::Other, messages().noKey());
    const QString saveKey = key.toString(QUuid::WithoutBraces);
    try {
        m_backend->begin(m_connection, Activity::Recording);
        try {
            const ClosingNumber number = insert(saveKey, closing, corrects);
            m_connection.run(QStringLiteral("COMMIT"), Activity::Recording);
            // Only after COMMIT: a mark for a closing that was rolled back would make the next
            // opening report it as lost.
            TillAnchor::remember(m_identity, {number, m_insertedDigest});
            // The closing is already committed here, so a retry with the same key finds it in
            // insert() and gets the same number. The flag is cleared first, so that retry gets its
            // answer.
            if (m_loseNextAnswer) {
                m_loseNextAnswer = false;
                throw m_backend->lostAnswer(m_connection);
            }
            return number;
        } catch (...) {
            // Catches every exception, so none leaves the transaction open; the outer handler then
            // notes the JournalErrors alone.
            m_connection.rollback();
            throw;
        }
    } catch (const JournalError &error) {
        noteFailure(error);
        throw;
    }
}

std::vector<ClosingNumber>
JournalStore::recordMany(const std::vector<std::pair<QUuid, closing::Closing>> &closings)
{
    m_backend->prepareToRecord(m_connection, m_status);
    std::vector<ClosingNumber> numbers;
    // One transaction for the whole batch: a failure on the third closing also undoes the first
    // two. Each insert reads the one before it as the newest, so numbers and digests follow the
    // order given.
    m_backend->begin(m_connection, Activity::Recording);
    try {
        for (const auto &[key, closing] : closings)
            numbers.push_back(insert(key.toString(QUuid::WithoutBraces), closing, std::nullopt));
        m_connection.run(QStringLiteral("COMMIT"), Activity::Recording);
    } catch (...) {
        m_connection.rollback();
        throw;
    }
    return numbers;
}

// Runs inside the caller's transaction, which keeps the newest closing from changing between
// reading it and inserting the next.
ClosingNumber JournalStore::insert(const QString &saveKey, const closing::Closing &closing,
                                   std::optional<ClosingNumber> corrects)
{
    // A save tried again after its answer was lost.
    const QVariant earlier = m_connection.scalar(
        QStringLiteral("SELECT serial FROM closing WHERE save_key = ?"), {saveKey}, Activity::Recording);
    if (earlier.isValid() && !earlier.isNull()) {
        const StoredClosing stored = m_queries.readSerial(earlier.toLongLong(), Activity::Recording).value();
        const RecordedClosing &r = stored.recorded;
        // A key stands for one closing and one correction target. The same key with other content
        // is refused, never answered with the earlier number.
        if (!sameEntry(r.closing.entry(), closing.entry()) ||
            r.corrects.has_value() != corrects.has_value() ||
            (corrects && r.corrects->serial != corrects->serial))
            throw JournalError(Kind::Other, messages().keyTaken(r.number));
        m_insertedDigest = stored.digest;
        return r.number;
    }
    if (corrects) {
        const std::optional<StoredClosing> corrected =
            m_queries.readSerial(corrects->serial, Activity::Recording);
        // The serial finds the row, but the year is part of the number too: 42 of 2025 does not
        // name a closing stored as 42 of 2026.
        if (!corrected || corrected->recorded.number.year != corrects->year)
            throw JournalError(Kind::NotFound, messages().correctedNotFound(*corrects));
    }
    StoredClosing row;
    RecordedClosing &r = row.recorded;
    // The first closing has none before it, so its digest is chained to this fixed start.
    QString previous = ClosingRow::firstDigest();
    if (const std::optional<ClosingQueries::Last> last = m_queries.last(Activity::Recording)) {
        r.number = last->number;
        previous = last->digest;
    }
    // One more than the newest, in a year that never goes back: a till
    // whose clock is behind the newest closing's numbers in that year.
    r.number.serial += 1;
    // Serials run on across years: after 41 of 2025, a save in 2026 gets 42 of 2026, and a till
    // whose clock still says 2025 then gets 43 of 2026.
    r.number.year = std::max(r.number.year, QDate::currentDate().year());
    r.corrects = corrects;
    r.recordedAt = QDateTime::currentDateTime().toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc());
    r.programVersion = programVersion();
    r.closing = closing;
    row.saveKey = saveKey;
    QVariantList values = ClosingRow::values(row);
    // The digest is the last value and cannot cover itself: its empty place is removed, the digest
    // is computed over the rest and the previous digest, then put back last. Schema::columns()
    // must keep the same order, digest at the end.
    values.removeLast();
    row.digest = ClosingRow::digest(values, previous);
    values << row.digest;
    m_insertedDigest = row.digest;
    const QString placeholders = QStringList(Schema::columns().size(), QStringLiteral("?")).join(u',');
    m_connection.prepared(u"INSERT INTO closing (" + Schema::columns().join(u',') + u") VALUES (" +
                              placeholders + u')',
                          values, Activity::Recording);
    return r.number;
}

// ---- Reading ---------------------------------------------------------------------

std::optional<RecordedClosing> JournalStore::find(const ClosingNumber &number)
{
    return reading([&]() -> std::optional<RecordedClosing> {
        const std::optional<StoredClosing> row = m_queries.readSerial(number.serial, Activity::Reading);
        // A right serial with the wrong year counts as not found, as in a correction.
        if (!row || row->recorded.number.year != number.year)
            return std::nullopt;
        return row->recorded;
    });
}

void JournalStore::selectRows(const JournalFilter &filter, const JournalPage *page,
                              const std::function<void(JournalRow &&)> &visit)
{
    reading([&] { m_queries.selectRows(filter, page, visit); });
}

JournalTotals JournalStore::totals(const JournalFilter &filter)
{
    return reading([&] { return m_queries.totals(filter); });
}

QStringList JournalStore::names(const QString &column)
{
    return reading([&] { return m_queries.names(column); });
}

std::optional<ClosingNumber> JournalStore::newest()
{
    return reading([&] { return m_queries.newest(Activity::Reading); });
}

} // namespace kassando::journal
