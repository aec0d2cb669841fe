// The rules of recording a closing from a window, headless: what a save
// does with the closing on screen, and what the journal already holds.
//
//   - A closing recorded as it stands is not recorded again (AlreadyRecorded).
//   - A closing changed after it was recorded is recorded as a correction of
//     the one recorded (modified since).
//   - Before a first save, the journal is searched for a current closing of
//     the same shop, till and day. When there is one, nothing is recorded
//     until the cashier chooses: correct that closing, or record a new
//     closing of the day (a change of cashier, say). Neither is assumed.
//   - A save keeps one key for one closing: a retry after a failure (the
//     journal unreachable, the answer lost after the commit) is the same
//     save, with the same key and the same choice, and is recorded once.
//
// The journal is opened at the first save, through the opener, and opened
// afresh after a failure. Every failure is the journal's JournalError.
#pragma once

#include "closing/Closing.h"
#include "journal/ClosingNumber.h"

#include <QDateTime>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace kassando::journal {

class Journal;

class Recorder
{
public:
    using Opener = std::function<std::unique_ptr<Journal>()>;
    explicit Recorder(Opener opener);
    ~Recorder();

    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;

    // The closing on screen against the last one recorded here.
    enum class Standing
    {
        NotRecorded,   // nothing recorded from here yet
        Recorded,      // the closing on screen is the one recorded
        ModifiedSince, // changed since: saving it records a correction
    };
    Standing standing(const closing::Entry &onScreen) const;

    // The cashier's answer when the day already has a current closing.
    struct DayChoice
    {
        enum class Kind
        {
            Correct,    // "Corriger la clôture n° …": a correction of that closing
            NewClosing, // "Nouvelle clôture de la journée": a closing of its own
        };
        Kind kind;
        ClosingNumber daysClosing; // the closing the choice was offered about
    };

    struct Outcome
    {
        enum class Kind
        {
            Recorded,        // recorded now (or found again: a retry of a save already committed)
            AlreadyRecorded, // nothing new: the closing stands as recorded
            ChoiceNeeded,    // the day has a current closing: nothing recorded, ask the cashier
        };
        Kind kind = Kind::Recorded;
        ClosingNumber number;                     // Recorded, AlreadyRecorded: the closing's number
        std::optional<ClosingNumber> corrects;    // Recorded, AlreadyRecorded: the closing it corrects
        std::optional<ClosingNumber> daysClosing; // ChoiceNeeded: the day's current closing
    };

    // Saves the closing by the rules above. choice answers a ChoiceNeeded
    // outcome; it is ignored when no question is asked (a retry keeps the
    // choice of its first try). Throws the journal's error; the save can
    // then be retried as it is.
    Outcome save(const closing::Closing &closing, std::optional<DayChoice> choice = std::nullopt);

    // The last closing recorded here: its number, what it corrects, and the
    // closing as the paper shows it, with the moment the journal recorded.
    std::optional<ClosingNumber> recorded() const { return m_recorded; }
    std::optional<ClosingNumber> recordedCorrects() const { return m_recordedCorrects; }
    std::optional<closing::Closing> recordedClosing() const;
    // The check code of the last closing recorded here, for its paper
    // (CheckCode); empty when it could not be read back.
    QString recordedCode() const;

    // The key of the save under way (a failed one waiting for its retry);
    // null when none.
    QUuid pendingKey() const { return m_pending ? m_pending->key : QUuid(); }

    // The journal as last opened; none before the first save or after a failure.
    Journal *journal() const { return m_journal.get(); }

private:
    struct Pending
    {
        closing::Entry entry;
        QUuid key;
        std::optional<ClosingNumber> corrects;
    };

    Journal &openJournal();
    std::optional<ClosingNumber> daysClosing(const closing::Entry &entry);

    Opener m_opener;
    std::unique_ptr<Journal> m_journal;
    std::optional<Pending> m_pending;
    std::optional<closing::Entry> m_recordedEntry;
    std::optional<ClosingNumber> m_recorded;
    std::optional<ClosingNumber> m_recordedCorrects;
    QDateTime m_recordedAt;
    QString m_recordedDigest;
};

} // namespace kassando::journal
