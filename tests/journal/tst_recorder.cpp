// The rules of recording, headless, on a real SQLite journal: a fresh save,
// a retry after a failure (the same key, recorded once), a closing already
// recorded, one modified since (a correction), the day's current closing
// found before a first save (nothing recorded until the cashier chooses),
// a correction of a correction, and the moment recorded for the paper.
#include "journal/ClosingMarks.h"
#include "journal/Journal.h"
#include "journal/Recorder.h"
#include "tests/journal/JournalTestTools.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kassando;
using namespace kassando::journal;
using Outcome = Recorder::Outcome;
using Choice = Recorder::DayChoice;

namespace {

// Drives a Recorder through ten situations a save can meet and checks both what the save answered
// and what the SQLite file then holds. The data-driven rules() runs one scenario per row: it
// builds up earlier closings, leaves the outcome of the final save in one variable, and ends in
// checks common to all rows. Failures are provoked through the opener a Recorder is given, which
// can hand out a journal that runs out of pages or loses an answer. Checks open journals of their
// own on the same file, so they see what was committed rather than what the recorder remembers.
enum class Scenario
{
    Fresh,
    RetryAfterFailure,
    RetryAfterTheAnswerWasLost,
    AlreadyRecorded,
    ModifiedSince,
    DaysClosingCorrected,
    DaysClosingNewClosing,
    AnotherTillsClosing,
    CorrectionOfACorrection,
    RetryKeepsTheChoice,
};

// 4 × 20 € + 1 × 50 € + 2 × 2 € + 3 × 50 cents = 135,50 €.
closing::Closing aClosing(const QString &till, Cents expected)
{
    closing::Entry entry;
    entry.shop = QStringLiteral("Boulangerie du Port");
    entry.till = till;
    entry.day = QDate(2027, 1, 4);
    entry.moment = QDateTime(QDate(2027, 1, 4), QTime(20, 15));
    entry.counts[5] = 3;
    entry.counts[7] = 2;
    entry.counts[10] = 4;
    entry.counts[11] = 1;
    entry.floatToKeep = 4550;
    entry.expected = expected;
    entry.countedBy = QStringLiteral("Léa");
    return closing::Closing(entry);
}

// A journal opener whose first journal loses the answer of its first
// commit; the journals opened after it lose nothing.
Recorder::Opener losingOnce(std::function<std::unique_ptr<Journal>()> open)
{
    // The flag is on the heap because the lambda is copied into a std::function: copies share one
    // flag, so the loss is armed once however often the opener is copied.
    auto first = std::make_shared<bool>(true);
    return [open, first] {
        auto opened = open();
        if (*first)
            opened->loseNextAnswerForTesting();
        *first = false;
        // The flag falls only after open() has returned, so an opening that throws leaves the loss
        // armed for the next one.
        return opened;
    };
}

} // namespace

// Qt Test keeps the values of its data columns by meta type. The macro specialises a template of
// the global namespace, so these lines have to stay outside the namespace above.
Q_DECLARE_METATYPE(Scenario)
Q_DECLARE_METATYPE(kassando::journal::Recorder::Outcome::Kind)
Q_DECLARE_METATYPE(std::optional<kassando::journal::ClosingNumber>)

class TestRecorder : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    // The journal sits one folder down, and no test creates that folder: opening the journal has
    // to work from an empty directory.
    QString file() const { return folder->filePath(QStringLiteral("donnees/journal.sqlite")); }
    // A new journal at each call, on the same file. A check made through it is independent of the
    // journal a Recorder may be holding.
    std::unique_ptr<Journal> journal() const { return Journal::open(StoreLocation::sqlite(file())); }
    Recorder::Opener opener() const
    {
        // The lambda keeps a pointer to this suite, so a recorder made from it must not outlive
        // the suite or be used once cleanup() has removed the folder.
        return [this] { return journal(); };
    }
    // An empty filter counts corrected closings as well as current ones: after one correction this
    // gives 2.
    std::int64_t rowCount() const { return journal()->totals({}).closings; }

private Q_SLOTS:
    // Runs before each data row, so each scenario starts with an empty folder and its first
    // closing gets serial 1.
    void init() { folder = std::make_unique<QTemporaryDir>(); }
    void cleanup() { folder.reset(); }

    // The last two columns separate a correction from an addition. A correction adds a row and
    // retires the one it corrects, giving 2 rows and 1 current; a new closing beside the first
    // gives 2 and 2. The corrects column is an index into the list rules() builds, not a closing
    // number.
    void rules_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<Outcome::Kind>("kind");        // of the last save
        QTest::addColumn<int>("corrects");              // which earlier closing it corrects, -1 none
        QTest::addColumn<std::int64_t>("rows");         // the journal's closings at the end
        QTest::addColumn<std::int64_t>("currentOfDay"); // the day's current closings at that till

        QTest::newRow("fresh") << Scenario::Fresh << Outcome::Kind::Recorded << -1 << std::int64_t(1)
                               << std::int64_t(1);
        QTest::newRow("retry after failure") << Scenario::RetryAfterFailure << Outcome::Kind::Recorded << -1
                                             << std::int64_t(1) << std::int64_t(1);
        QTest::newRow("retry after the answer was lost")
            << Scenario::RetryAfterTheAnswerWasLost << Outcome::Kind::Recorded << -1 << std::int64_t(1)
            << std::int64_t(1);
        QTest::newRow("already recorded") << Scenario::AlreadyRecorded << Outcome::Kind::AlreadyRecorded << -1
                                          << std::int64_t(1) << std::int64_t(1);
        QTest::newRow("modified since")
            << Scenario::ModifiedSince << Outcome::Kind::Recorded << 0 << std::int64_t(2) << std::int64_t(1);
        QTest::newRow("the day's closing, corrected")
            << Scenario::DaysClosingCorrected << Outcome::Kind::Recorded << 0 << std::int64_t(2)
            << std::int64_t(1);
        QTest::newRow("the day's closing, a new one beside it")
            << Scenario::DaysClosingNewClosing << Outcome::Kind::Recorded << -1 << std::int64_t(2)
            << std::int64_t(2);
        // Two closings in the journal but one current, because the final count looks at Caisse 2
        // alone and the other belongs to Caisse 1.
        QTest::newRow("another till's closing of the day")
            << Scenario::AnotherTillsClosing << Outcome::Kind::Recorded << -1 << std::int64_t(2)
            << std::int64_t(1);
        // Index 1 is the second closing, itself a correction of index 0. Of the three rows only
        // the last is still current.
        QTest::newRow("correction of a correction")
            << Scenario::CorrectionOfACorrection << Outcome::Kind::Recorded << 1 << std::int64_t(3)
            << std::int64_t(1);
        QTest::newRow("a retry keeps the choice") << Scenario::RetryKeepsTheChoice << Outcome::Kind::Recorded
                                                  << 0 << std::int64_t(2) << std::int64_t(1);
    }

    // Each case fills the list of earlier closings and leaves its final outcome for the checks
    // after the switch. A case that returns early has already failed.
    void rules()
    {
        QFETCH(Scenario, scenario);
        QFETCH(Outcome::Kind, kind);
        QFETCH(int, corrects);
        QFETCH(std::int64_t, rows);
        QFETCH(std::int64_t, currentOfDay);

        const closing::Closing wrong = aClosing(QStringLiteral("Caisse 2"), 14000); // 4,50 € short
        // Same count, shop, till and day as the other closing; only the expected amount differs,
        // and here it equals the 135,50 € counted, so the difference is zero.
        const closing::Closing right = aClosing(QStringLiteral("Caisse 2"), 13550);
        std::vector<ClosingNumber> earlier; // closings recorded before the last save, in order
        Outcome last;

        // A closing of the day recorded from another window, and what this
        // window's first save is told about it.
        const auto recordedElsewhere = [&](const closing::Closing &closing) {
            // A separate recorder that dies with this lambda: the recorder under test can learn of
            // the closing only from the file.
            Recorder other(opener());
            earlier.push_back(other.save(closing).number);
        };
        // A failed QCOMPARE returns from this lambda, not from the test. That is why each caller
        // asks QTest::currentTestFailed() before going on. The list of earlier closings must not
        // be empty, since its last element is the one expected in the question.
        const auto mustAsk = [&](Recorder &recorder, const closing::Closing &closing) {
            const Outcome asked = recorder.save(closing);
            QCOMPARE(asked.kind, Outcome::Kind::ChoiceNeeded);
            QCOMPARE(asked.daysClosing, std::optional<ClosingNumber>(earlier.back()));
            QCOMPARE(rowCount(), std::int64_t(earlier.size())); // nothing recorded yet
        };

        Recorder recorder(opener());
        switch (scenario) {
        case Scenario::Fresh:
            last = recorder.save(wrong);
            break;
        case Scenario::RetryAfterFailure: {
            // The disk full at the first two tries, for a closing with long
            // observations that need pages of their own.
            closing::Entry entry = wrong.entry();
            entry.observations = QString(20000, u'x');
            const closing::Closing big(entry);
            // Shared between this scope and the opener's copy inside the recorder, so that
            // clearing it below reaches the recorder.
            auto full = std::make_shared<bool>(true);
            // The limit is set when a journal is opened, not when a closing is saved. Clearing the
            // flag therefore helps only if the recorder opens a new journal after a failure, which
            // the last save relies on.
            Recorder failing([this, full] {
                auto opened = journal();
                if (*full)
                    opened->limitPagesForTesting(1);
                return opened;
            });
            QVERIFY_THROWS_EXCEPTION(JournalError, failing.save(big));
            const QUuid key = failing.pendingKey();
            QVERIFY(!key.isNull());
            QVERIFY_THROWS_EXCEPTION(JournalError, failing.save(big));
            QCOMPARE(failing.pendingKey(), key); // a retry is the same save
            // Counted through a journal without the page limit: the two failed tries left no
            // partial row behind.
            QCOMPARE(rowCount(), std::int64_t(0));
            *full = false;
            last = failing.save(big);
            // The key lives until the save succeeds. Were it kept, the next closing would pass for
            // a retry of this one.
            QCOMPARE(failing.pendingKey(), QUuid());
            // Reads the table directly, read-only, because the stored key is compared with the one
            // noted after the first failure: two failures and a success used a single key.
            test::RawSqlite raw(file(), QStringLiteral("QSQLITE_OPEN_READONLY"));
            QCOMPARE(raw.value(QStringLiteral("SELECT save_key FROM closing")).toString(),
                     key.toString(QUuid::WithoutBraces));
            break;
        }
        case Scenario::RetryAfterTheAnswerWasLost: {
            Recorder losing(losingOnce([this] { return journal(); }));
            // Written as a try block rather than with the throwing macro because the error itself
            // is examined: it has to tell the caller that trying again makes sense.
            try {
                losing.save(wrong);
                QFAIL("the answer was lost, yet the save said it went through");
            } catch (const JournalError &error) {
                QVERIFY(error.retryable());
            }
            // rowCount() uses the plain opener, so it neither loses an answer nor uses up the loss
            // meant for the recorder.
            QCOMPARE(rowCount(), std::int64_t(1)); // committed all the same
            const QUuid key = losing.pendingKey();
            QVERIFY(!key.isNull());
            // The retry's journal is opened afresh and loses nothing this time.
            last = losing.save(wrong);
            // Serial 1 again: the retry found the row its key had already written and returned
            // that number. Its outcome is still Recorded, unlike a second save of a closing known
            // to be recorded.
            QCOMPARE(last.number.serial, std::int64_t(1));
            break;
        }
        case Scenario::AlreadyRecorded:
            earlier.push_back(recorder.save(wrong).number);
            earlier.pop_back();
            last = recorder.save(wrong);
            QCOMPARE(last.number.serial, std::int64_t(1));
            break;
        case Scenario::ModifiedSince:
            earlier.push_back(recorder.save(wrong).number);
            // The recorder compares the entry with the closing it recorded itself. That is why the
            // save below becomes a correction without a question, whereas a closing recorded by
            // another window needs a choice.
            QCOMPARE(recorder.standing(right.entry()), Recorder::Standing::ModifiedSince);
            last = recorder.save(right);
            break;
        case Scenario::DaysClosingCorrected:
            recordedElsewhere(wrong);
            mustAsk(recorder, right);
            if (QTest::currentTestFailed())
                return;
            last = recorder.save(right, Choice{Choice::Kind::Correct, earlier.back()});
            break;
        case Scenario::DaysClosingNewClosing:
            recordedElsewhere(wrong);
            mustAsk(recorder, right);
            if (QTest::currentTestFailed())
                return;
            // The choice names the closing the question was about even though nothing gets
            // corrected; the outcome then has no link.
            last = recorder.save(right, Choice{Choice::Kind::NewClosing, earlier.back()});
            break;
        case Scenario::AnotherTillsClosing:
            // Same shop and day, another till. The save that follows carries no choice and must go
            // through at once, so the day's closing is looked up per till.
            recordedElsewhere(aClosing(QStringLiteral("Caisse 1"), 13550));
            last = recorder.save(right);
            break;
        case Scenario::CorrectionOfACorrection: {
            recordedElsewhere(wrong);
            {
                Recorder second(opener());
                mustAsk(second, aClosing(QStringLiteral("Caisse 2"), 13600));
                if (QTest::currentTestFailed())
                    return;
                // The argument reads the last number before push_back adds the new one: the
                // correction points at index 0 and becomes index 1 itself.
                earlier.push_back(second
                                      .save(aClosing(QStringLiteral("Caisse 2"), 13600),
                                            Choice{Choice::Kind::Correct, earlier.back()})
                                      .number);
            }
            // Only the last correction is current: it is the one offered.
            mustAsk(recorder, right);
            if (QTest::currentTestFailed())
                return;
            last = recorder.save(right, Choice{Choice::Kind::Correct, earlier.back()});
            break;
        }
        case Scenario::RetryKeepsTheChoice: {
            recordedElsewhere(wrong);
            // The question commits nothing, so the loss armed on the first journal is still
            // waiting when the save with the choice comes. This needs the recorder to keep that
            // journal open between the two calls.
            Recorder losing(losingOnce([this] { return journal(); }));
            mustAsk(losing, right);
            if (QTest::currentTestFailed())
                return;
            QVERIFY_THROWS_EXCEPTION(JournalError,
                                     losing.save(right, Choice{Choice::Kind::Correct, earlier.back()}));
            // The retry asks nothing again and corrects what was chosen.
            last = losing.save(right);
            break;
        }
        }

        QCOMPARE(last.kind, kind);
        // Minus one means no link; otherwise at() turns the index into the number the journal
        // gave, and throws if a scenario recorded fewer closings than its row claims.
        const std::optional<ClosingNumber> expected =
            corrects < 0 ? std::nullopt : std::optional<ClosingNumber>(earlier.at(std::size_t(corrects)));
        QCOMPARE(last.corrects, expected);
        // The link and the counts are read back from the file, since the outcome alone would not
        // show that the correction was stored.
        const auto recorded = journal();
        QCOMPARE(recorded->totals({}).closings, rows);
        QCOMPARE(recorded->read(last.number).corrects, expected);
        // Restricted to one day, one till and the closings not corrected since, which is what the
        // currentOfDay column counts.
        JournalFilter day;
        day.from = day.to = QDate(2027, 1, 4);
        day.till = QStringLiteral("Caisse 2");
        day.scope = JournalFilter::Scope::Current;
        QCOMPARE(std::int64_t(recorded->rows(day).size()), currentOfDay);
        QCOMPARE(recorder.pendingKey(), QUuid());
    }

    // What the paper says once the closing is recorded: the moment the
    // journal recorded, not the one the window stamped.
    void theRecordedClosingCarriesTheRecordedMoment()
    {
        Recorder recorder(opener());
        const closing::Closing closing = aClosing(QStringLiteral("Caisse 2"), 14000);
        QCOMPARE(recorder.recordedClosing(), std::nullopt);
        const Outcome outcome = recorder.save(closing);
        const RecordedClosing recorded = journal()->read(outcome.number);
        QVERIFY(recorded.recordedAt.isValid());
        // The entry's moment is a fixed evening in January 2027, so a journal that copied it
        // instead of reading the clock would be caught here.
        QVERIFY(recorded.recordedAt != closing.entry().moment);
        QCOMPARE(recorder.recordedClosing()->entry().moment, recorded.recordedAt);
        QCOMPARE(recorded.onPaper().entry().moment, recorded.recordedAt);
        // Only the moment is replaced: the counted amount must come through unchanged.
        QCOMPARE(recorder.recordedClosing()->counted(), closing.counted());
    }

    void marksNameTheLinks_data()
    {
        QTest::addColumn<std::optional<ClosingNumber>>("corrects");
        QTest::addColumn<std::optional<ClosingNumber>>("correctedBy");
        QTest::addColumn<QStringList>("lines");
        const QString nbsp(QChar(0x00A0));
        // A number prints as the year, a hyphen and the serial padded to six digits, so serial 41
        // of 2027 reads 2027-000041.
        const ClosingNumber a{41, 2027};
        const ClosingNumber b{43, 2027};
        QTest::newRow("neither") << std::optional<ClosingNumber>() << std::optional<ClosingNumber>()
                                 << QStringList();
        QTest::newRow("a correction") << std::optional<ClosingNumber>(a) << std::optional<ClosingNumber>()
                                      << QStringList{u"Corrige la clôture n°"_qs + nbsp + u"2027-000041"_qs};
        QTest::newRow("corrected") << std::optional<ClosingNumber>() << std::optional<ClosingNumber>(b)
                                   << QStringList{u"Corrigée par la clôture n°"_qs + nbsp +
                                                  u"2027-000043"_qs};
        // With both links, the closing corrected comes first and the one correcting it second; the
        // lists are compared in order.
        QTest::newRow("both") << std::optional<ClosingNumber>(a) << std::optional<ClosingNumber>(b)
                              << QStringList{u"Corrige la clôture n°"_qs + nbsp + u"2027-000041"_qs,
                                             u"Corrigée par la clôture n°"_qs + nbsp + u"2027-000043"_qs};
    }

    void marksNameTheLinks()
    {
        QFETCH(std::optional<ClosingNumber>, corrects);
        QFETCH(std::optional<ClosingNumber>, correctedBy);
        QFETCH(QStringList, lines);
        QCOMPARE(ClosingMarks::links(corrects, correctedBy), lines);
    }
};

// Builds a QCoreApplication, so the suite runs without a display. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRecorder)
#include "tst_recorder.moc"
