// Crash safety of the SQLite journal: a child program records 1 000
// closings into one file and is killed with SIGKILL at a random moment, run
// after run. After each kill the journal opens and passes its checks (the
// file's own, the closings' digest chain, and a full integrity check here),
// every closing the child reported recorded is there and whole, and nothing
// else is, but for the one closing the child was recording when it died,
// which is there whole or not at all.
#include "journal/Journal.h"
#include "tests/journal/JournalTestTools.h"
#include "tests/journal/SampleClosings.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <map>

#include <csignal>

using namespace kassando;
using journal::ClosingNumber;
using journal::Journal;
using journal::StoreLocation;

namespace {

constexpr int kClosingsPerRun = 1000;

// Sixty runs by default (about a minute and a quarter); fewer under the
// sanitizers, which look for other faults and make each run slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultRuns = 20;
#else
constexpr int kDefaultRuns = 60;
#endif

int runCount()
{
    const int fromEnvironment = qEnvironmentVariableIntValue("KASSANDO_CRASH_RUNS");
    return fromEnvironment > 0 ? fromEnvironment : kDefaultRuns;
}

} // namespace

class TestJournalCrash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedAtRandomMoments();
};

void TestJournalCrash::killedAtRandomMoments()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("journal.sqlite"));
    QRandomGenerator random(QRandomGenerator::global()->generate());

    // Where each closing of the journal came from: number → (run, index).
    std::map<std::int64_t, std::pair<int, int>> expected;
    int kills = 0;
    int completed = 0;
    int inFlightFound = 0;
    int inFlightAbsent = 0;
    qint64 longestRunMs = 0;
    // The first runs measure how long a whole run takes; the kills then
    // fall anywhere in it, the opening included.
    qint64 killWindowMs = 1500;

    for (int run = 1; run <= runCount(); ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer clock;
        clock.start();
        child.start(test::childProgram(),
                    {QStringLiteral("record"), file, QString::number(run), QString::number(kClosingsPerRun)});
        QVERIFY(child.waitForStarted(10000));
        const int delay = static_cast<int>(random.bounded(killWindowMs));
        const bool finished = child.waitForFinished(delay);
        if (!finished) {
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(10000));
            ++kills;
        } else {
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     child.readAllStandardError().constData());
            ++completed;
            longestRunMs = std::max(longestRunMs, clock.elapsed());
            killWindowMs = std::max<qint64>(longestRunMs * 11 / 10, 200);
        }

        // What the child reported recorded.
        int reported = 0;
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 3 || parts.at(0) != "recorded")
                continue;
            const std::int64_t serial = parts.at(1).toLongLong();
            const int index = parts.at(2).toInt();
            QCOMPARE(index, reported);
            QVERIFY2(!expected.count(serial), "a number given twice");
            expected[serial] = {run, index};
            ++reported;
        }

        // The journal opens, passes its checks, and can still record.
        const auto journal = Journal::open(StoreLocation::sqlite(file));
        journal->waitForCheck();
        QVERIFY2(!journal->isReadOnly(), qPrintable(journal->readOnlyReason()));
        {
            test::RawSqlite raw(file, QStringLiteral("QSQLITE_OPEN_READONLY"));
            QCOMPARE(raw.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        }

        // Every closing reported is there, whole; at most one more, the one
        // in flight when the child died, whole too.
        const journal::JournalTotals totals = journal->totals({});
        const std::int64_t extra = totals.closings - static_cast<std::int64_t>(expected.size());
        QVERIFY2(extra == 0 || (extra == 1 && !finished),
                 qPrintable(QStringLiteral("run %1: %2 closings, %3 reported")
                                .arg(run)
                                .arg(totals.closings)
                                .arg(expected.size())));
        if (extra == 1) {
            expected[totals.closings] = {run, reported};
            ++inFlightFound;
        } else if (!finished) {
            ++inFlightAbsent;
        }
        for (const auto &[serial, origin] : expected) {
            if (origin.first != run)
                continue; // earlier runs' closings: checked whole by the digest chain at open
            const std::optional<journal::RecordedClosing> found =
                journal->find(ClosingNumber{serial, journal->newest()->year});
            QVERIFY2(found.has_value(), qPrintable(QStringLiteral("closing %1 is missing").arg(serial)));
            QVERIFY2(found->closing == test::sampleClosing(origin.first, origin.second),
                     qPrintable(QStringLiteral("closing %1 is not whole").arg(serial)));
        }
        // The numbers run from 1 without a gap.
        QCOMPARE(expected.empty() ? 0 : expected.rbegin()->first, static_cast<std::int64_t>(expected.size()));
    }
    qInfo(
        "%d runs: %d killed, %d ran to the end; %lld closings in the journal, all whole; of the closings in "
        "flight at a kill, %d were there whole and %d not at all; longest whole run %lld ms",
        runCount(), kills, completed, static_cast<long long>(expected.size()), inFlightFound, inFlightAbsent,
        static_cast<long long>(longestRunMs));
    QVERIFY(kills > runCount() / 2);
}

QTEST_GUILESS_MAIN(TestJournalCrash)
#include "tst_journalcrash.moc"
