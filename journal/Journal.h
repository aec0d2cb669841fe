// The journal of closings: every recorded closing kept whole, numbered and
// never altered, in one SQLite file (by default) or in one PostgreSQL
// database that a shop's tills share.
//
// How the pieces fit: Journal::open() hands where the journal lives
// (StoreLocation, from the settings) to the core, JournalStore, which takes
// the backend of that database (StoreBackend: journal/sqlite/ or
// journal/postgres/, each with its own open, check, lock and error mapping)
// and keeps the store's state (StoreState.h). The backend opens the store,
// checks its schema version, brings an older layout up to date (Schema) and
// runs or starts the check of its integrity (the digests of ClosingRow).
// record() writes one closing in one transaction and returns only once the
// closing is durable, with its number (ClosingNumber, one sequence across
// every till). The journal window reads pages of rows, the totals of a
// filter and whole closings (JournalQuery.h, ClosingQueries). Every failure
// is a JournalError whose French message (JournalMessages) names the file or
// the server; a failed record leaves nothing behind and can be retried as
// it is. The rules of recording from a window are the Recorder's.
//
// A Journal belongs to the thread that opened it (Qt SQL's rule).
#pragma once

#include "closing/Closing.h"
#include "journal/ClosingNumber.h"
#include "journal/JournalError.h"
#include "journal/JournalQuery.h"
#include "journal/StoreLocation.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kassando::journal {

class JournalStore;

// A closing as the journal holds it: the whole closing as it was recorded
// (what the cashier entered; its totals, écart, float kept and bank deposit
// follow from it, and the journal checks on reading that they are still
// those it recorded), its number, and when and by which Kassando.
struct RecordedClosing
{
    ClosingNumber number;
    std::optional<ClosingNumber> corrects;    // the closing this one corrects
    std::optional<ClosingNumber> correctedBy; // the newest closing that corrects this one; none: current
    QDateTime recordedAt;                     // by the recording till's clock, with its offset from UTC
    QString programVersion;                   // of the Kassando that recorded it: "1.1"
    QString digest;                           // its digest in the journal's chain
    closing::Closing closing{closing::Entry{}};

    // The closing as its paper shows it again: made at the moment recorded.
    closing::Closing onPaper() const
    {
        closing::Entry entry = closing.entry();
        entry.moment = recordedAt;
        return closing::Closing(std::move(entry));
    }
};

class Journal
{
public:
    // Opens the journal the location names, creating the SQLite file (and
    // its folder) when there is none yet. A journal that fails its integrity
    // check but can still be read opens read-only; one written by a newer
    // Kassando, or that cannot be read at all, throws and is left untouched.
    static std::unique_ptr<Journal> open(const StoreLocation &location);
    ~Journal();

    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    const StoreLocation &location() const;

    // Read-only: the closings can be read, none recorded; the reason is a
    // French sentence naming the file ("Le journal « … » est endommagé …").
    // An existing SQLite file is checked (SQLite's quick_check, then every
    // closing's digest) on a thread of its own while the journal already
    // reads; until the check is in, these say what is known so far, and a
    // record waits for it. The file is opened for writing only once it has
    // passed, at the first record: a folder or file that cannot be written
    // is found then (the record throws Unwritable, the journal turns
    // read-only with that reason, and the next record tries again).
    bool isReadOnly() const;
    QString readOnlyReason() const;
    bool isChecked() const;
    // Waits for the check; throws the JournalError that kept it from
    // running (the file locked, unreadable), which a record would throw too.
    void waitForCheck();
    // Checks the journal again from its start (F5 in the journal window):
    // it opens afresh, and what it says from then on is what the new check
    // finds. Throws what keeps it from opening.
    void checkAgain();

    // Records a closing and returns its number once it is durable. The key
    // identifies this save: a retry of the same closing passes the same key,
    // so that a save whose answer was lost (the server stopped just after
    // the commit) is found again and not recorded twice. The same key with a
    // different closing is refused. A correction names the closing it
    // corrects, which must exist.
    ClosingNumber record(const QUuid &key, const closing::Closing &closing,
                         std::optional<ClosingNumber> corrects = std::nullopt);

    // One closing, whole; NotFound when no closing has that number.
    RecordedClosing read(const ClosingNumber &number) const;
    std::optional<RecordedClosing> find(const ClosingNumber &number) const;

    // The rows a filter selects, newest first, one page at a time.
    std::vector<JournalRow> rows(const JournalFilter &filter, const JournalPage &page = {}) const;
    // Every row a filter selects, newest first, streamed (for an export).
    void forEachRow(const JournalFilter &filter, const std::function<void(const JournalRow &)> &visit) const;
    JournalTotals totals(const JournalFilter &filter) const;

    // The names met in the journal, sorted, for the filters' choices.
    QStringList tills() const;
    QStringList shops() const;

    // The newest closing's number; none in an empty journal.
    std::optional<ClosingNumber> newest() const;

    // Tests only: the next record commits, then fails as though the answer
    // had been lost on its way back (the connection dropped just after the
    // COMMIT), with the error the database's own mapping gives such a loss.
    void loseNextAnswerForTesting();
    // Tests only: caps the SQLite file at this many pages, so that a full
    // disk can be met without filling one (PRAGMA max_page_count).
    void limitPagesForTesting(std::int64_t pages);
    // Benchmarks only: records many closings in one transaction, as record()
    // would one by one (numbers, digests, checks), to make a large journal
    // in seconds rather than one disk write per closing.
    std::vector<ClosingNumber>
    recordManyForTesting(const std::vector<std::pair<QUuid, closing::Closing>> &closings);

private:
    explicit Journal(std::unique_ptr<JournalStore> store);
    std::unique_ptr<JournalStore> m_store;
};

} // namespace kassando::journal
