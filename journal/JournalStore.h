// The journal's core, the same for every database: its state (StoreStatus),
// its connection, the recording of a closing (the save key looked for
// first, the next number and the digest chained to the newest's, one
// transaction under the backend's lock) and the reading (ClosingQueries).
// What differs from one database to another is asked of the backend
// (StoreBackend): opening and checking, writing rights, the lock, and what
// an error means.
#pragma once

#include "journal/ClosingQueries.h"
#include "journal/Journal.h"
#include "journal/StoreBackend.h"

namespace kassando::journal {

class JournalStore
{
public:
    explicit JournalStore(const StoreLocation &location);
    ~JournalStore();
    JournalStore(const JournalStore &) = delete;
    JournalStore &operator=(const JournalStore &) = delete;

    // Opens the store, then looks for the newest closing this till knows
    // of it (TillAnchor).
    void open();
    // Opens afresh, its checks run again.
    void checkAgain() { reopen(); }

    const StoreLocation &location() const { return m_backend->location(); }
    const JournalMessages &messages() const { return m_backend->messages(); }
    // The status once the check's verdict, if in, is taken.
    const StoreStatus &status(bool waitForCheck);
    const JournalError *checkFailure() const { return m_backend->checkFailure(); }

    ClosingNumber record(const QUuid &key, const closing::Closing &closing,
                         std::optional<ClosingNumber> corrects);
    std::vector<ClosingNumber> recordMany(const std::vector<std::pair<QUuid, closing::Closing>> &closings);

    std::optional<RecordedClosing> find(const ClosingNumber &number);
    void selectRows(const JournalFilter &filter, const JournalPage *page,
                    const std::function<void(JournalRow &&)> &visit);
    JournalTotals totals(const JournalFilter &filter);
    QStringList names(const QString &column);
    std::optional<ClosingNumber> newest();

    void loseNextAnswer() { m_loseNextAnswer = true; }
    void limitPages(std::int64_t pages) { m_backend->limitPages(m_connection, m_status, pages); }

private:
    // A store that failed on its connection opens again before its next use.
    void reopen();
    void ensureConnection(Activity activity);
    void noteFailure(const JournalError &error);
    // The journal's identity; empty when it has none yet (version 1).
    QString readIdentity();
    // Read-only when the newest closing this till knows is gone or changed.
    void checkAnchor();
    // The newest closing, remembered as seen once the journal is sound.
    void rememberNewest();
    template <typename Read> auto reading(Read &&read);
    ClosingNumber insert(const QString &saveKey, const closing::Closing &closing,
                         std::optional<ClosingNumber> corrects);

    std::unique_ptr<StoreBackend> m_backend;
    Connection m_connection;
    StoreStatus m_status;
    ClosingQueries m_queries;
    bool m_loseNextAnswer = false; // tests: the next commit's answer is lost
    QString m_identity;            // the journal's, read at opening
    QString m_insertedDigest;      // the digest of the closing insert() wrote or found
};

} // namespace kassando::journal
