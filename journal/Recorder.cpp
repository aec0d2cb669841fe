#include "journal/Recorder.h"

#include "journal/CheckCode.h"

#include "journal/Journal.h"

namespace kassando::journal {

namespace {

// Two entries are the same closing whatever moment they were made at.
bool sameClosing(closing::Entry a, const closing::Entry &b)
{
    a.moment = b.moment;
    return a == b;
}

} // namespace

Recorder::Recorder(Opener opener) : m_opener(std::move(opener)) {}

Recorder::~Recorder() = default;

Recorder::Standing Recorder::standing(const closing::Entry &onScreen) const
{
    if (!m_recorded)
        return Standing::NotRecorded;
    return sameClosing(onScreen, *m_recordedEntry) ? Standing::Recorded : Standing::ModifiedSince;
}

Journal &Recorder::openJournal()
{
    if (!m_journal)
        m_journal = m_opener();
    return *m_journal;
}

std::optional<ClosingNumber> Recorder::daysClosing(const closing::Entry &entry)
{
    JournalFilter filter;
    filter.from = entry.day;
    filter.to = entry.day;
    filter.shop = entry.shop;
    filter.till = entry.till;
    filter.scope = JournalFilter::Scope::Current;
    // An empty shop or till names every shop or till to the filter: the
    // closing of the day is the one with exactly the same names.
    for (const JournalRow &row : openJournal().rows(filter, {std::nullopt, 50}))
        if (row.shop == entry.shop && row.till == entry.till)
            return row.number;
    return std::nullopt;
}

Recorder::Outcome Recorder::save(const closing::Closing &closing, std::optional<DayChoice> choice)
{
    const closing::Entry &entry = closing.entry();
    if (standing(entry) == Standing::Recorded)
        return {Outcome::Kind::AlreadyRecorded, *m_recorded, m_recordedCorrects, std::nullopt};
    try {
        // A retry of the save that failed keeps its key and its choice.
        if (!m_pending || !sameClosing(entry, m_pending->entry)) {
            Pending next{entry, QUuid::createUuid(), std::nullopt};
            if (m_recorded) {
                next.corrects = m_recorded; // modified since: a correction of what was recorded
            } else if (choice) {
                if (choice->kind == DayChoice::Kind::Correct)
                    next.corrects = choice->daysClosing;
            } else if (const std::optional<ClosingNumber> found = daysClosing(entry)) {
                return {Outcome::Kind::ChoiceNeeded, {}, std::nullopt, found};
            }
            m_pending = std::move(next);
        }
        Journal &journal = openJournal();
        // The closing saved is the one the key was made for, moment included.
        const ClosingNumber number =
            journal.record(m_pending->key, closing::Closing(m_pending->entry), m_pending->corrects);
        m_recorded = number;
        m_recordedCorrects = m_pending->corrects;
        m_recordedEntry = m_pending->entry;
        m_pending.reset();
        // The moment the journal recorded, for the paper; the save is done
        // even when it cannot be read back now.
        m_recordedAt = QDateTime();
        m_recordedDigest.clear();
        try {
            const RecordedClosing recorded = journal.read(number);
            m_recordedAt = recorded.recordedAt;
            m_recordedDigest = recorded.digest;
        } catch (const JournalError &) {
            m_journal.reset();
        }
        return {Outcome::Kind::Recorded, number, m_recordedCorrects, std::nullopt};
    } catch (...) {
        // A journal that failed is opened afresh at the next try.
        m_journal.reset();
        throw;
    }
}

QString Recorder::recordedCode() const
{
    return m_recorded ? CheckCode::of(m_recordedDigest) : QString();
}

std::optional<closing::Closing> Recorder::recordedClosing() const
{
    if (!m_recordedEntry)
        return std::nullopt;
    closing::Entry entry = *m_recordedEntry;
    if (m_recordedAt.isValid())
        entry.moment = m_recordedAt;
    return closing::Closing(std::move(entry));
}

} // namespace kassando::journal
