// The journal on a real PostgreSQL server that the test run starts itself
// (postgres-server.sh: a cluster in a temporary folder, run as nobody, on
// a Unix socket there, passwords in a pgpass file): the same rules as the
// SQLite file, two tills recording at the same time, the server stopped in
// the middle of a save, a server that is not there and a wrong password.
#include "journal/Journal.h"
#include "tests/journal/JournalTestTools.h"
#include "tests/journal/SampleClosings.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <QSettings>
#include <QUuid>
#include <future>
#include <map>
#include <set>
#include <thread>

using namespace kassando;
using journal::ClosingNumber;
using journal::Journal;
using journal::JournalError;
using journal::StoreLocation;
using Kind = journal::JournalError::Kind;

namespace {

// Read from the environment at each call. An unset variable gives an empty string, which
// initTestCase turns into a failure before another test asks for a journal.
QString uri()
{
    return qEnvironmentVariable("KASSANDO_PG_URI");
}

// The role in this URI is the one the tills record under. roleThatMayOnlyRead swaps that role for
// another in the same URI, so the URI has to name it before the "@".
StoreLocation shared()
{
    return StoreLocation::postgres(uri());
}

// The server's own superuser, on a connection of the test's own.
class Admin
{
public:
    // Qt keeps connections in a table by name, and adding a name twice replaces the first one. The
    // counter keeps names apart, so a test can hold an Admin while rowCount opens a second one.
    Admin() : m_name(QStringLiteral("admin-%1").arg(++count()))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name());
        db.setHostName(qEnvironmentVariable("KASSANDO_PG_SOCKET"));
        db.setDatabaseName(QStringLiteral("caisse"));
        db.setUserName(qEnvironmentVariable("KASSANDO_PG_ADMIN"));
        // A failed open gives a warning but no exception. Afterwards exec returns an error text
        // and value an invalid QVariant, so a caller that must have the server asks isOpen.
        m_open = db.open();
        if (!m_open)
            qWarning("%s", qPrintable(db.lastError().text()));
    }
    // The handle is a temporary that is gone at the end of the close statement, so no copy is left
    // when removeDatabase runs. The false keeps the lookup from opening a closed connection again.
    ~Admin()
    {
        QSqlDatabase::database(name(), false).close();
        QSqlDatabase::removeDatabase(name());
    }
    bool isOpen() const { return m_open; }
    // Returns the database's error text, or a null string on success, which is why callers compare
    // the result with QString().
    QString exec(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(name(), false));
        return q.exec(sql) ? QString() : q.lastError().text();
    }
    // The first column of the first row. A failed query and an empty result both give an invalid
    // QVariant, which toInt and toLongLong turn into 0.
    QVariant value(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(name(), false));
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }

private:
    // The static sits in a function, so one counter serves all Admin objects without a definition
    // outside the class: the first is admin-1, the next admin-2.
    static int &count()
    {
        static int n = 0;
        return n;
    }
    QString name() const { return m_name; }
    QString m_name;
    bool m_open = false;
};

// Counts over a connection opened for this call alone, so it also works after the server has been
// stopped and started again, when an older connection would be dead.
std::int64_t rowCount()
{
    Admin admin;
    return admin.value(QStringLiteral("SELECT count(*) FROM closing")).toLongLong();
}

// The command word is appended to the variable's text and bash runs the whole line, so the
// variable may hold a program with arguments. Blocks until the command ends; a command that cannot
// start or exits with anything but 0 gives false.
bool control(const char *command)
{
    return QProcess::execute(QStringLiteral("bash"),
                             {QStringLiteral("-c"), qEnvironmentVariable("KASSANDO_PG_CONTROL") + u' ' +
                                                        QLatin1String(command)}) == 0;
}

// Hands back the JournalError a call throws, so a test can check its kind and words. When nothing
// is thrown the result is an error of kind Other saying "(no error)", which fails the callers'
// checks. Exceptions of another type pass through.
template <typename Call> JournalError failureOf(Call &&call)
{
    try {
        call();
    } catch (const JournalError &error) {
        return error;
    }
    return JournalError(Kind::Other, QStringLiteral("(no error)"));
}

} // namespace

// The tests share one database and run in the order declared below, and closings pile up from one
// to the next. That is why they compare with a count taken beforehand rather than with fixed
// numbers.
class TestJournalPostgres : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void recordsReadsAndRefusesChanges();
    void twoTillsAtOnce();
    void serverStoppedDuringSave();
    void serverNotThere();
    void wrongPassword();
    void roleThatMayOnlyRead();
    void newestRemovedSeenByItsTill();
    void guardSwitchedOffFound_data();
    void guardSwitchedOffFound();
    void changeBehindTheTriggersFound(); // last: the journal stays read-only after it
};

// Two tills on one journal, each with its own settings: the owner removes
// the newest closing, recorded by the first till; that till sees it gone,
// by its number, and records nothing more there.
void TestJournalPostgres::newestRemovedSeenByItsTill()
{
    QTemporaryDir first, second;
    // Points user settings at the given folder. QSettings objects made earlier keep their old
    // path, so this has to come before the journal that is to act as that till is opened.
    const auto asTill = [](const QTemporaryDir &settings) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    };
    // Puts the settings path back however the test ends, since a failing QVERIFY returns at once.
    // Declared after the two folders, it is destroyed before them, so the path does not go on
    // naming a removed folder.
    struct Restore
    {
        ~Restore()
        {
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                               qEnvironmentVariable("XDG_CONFIG_HOME"));
        }
    } restore;
    // The closing about to be deleted is recorded under the first till's settings, not the suite's
    // usual ones, so later tests do not run as a till that misses a closing.
    asTill(first);
    const ClosingNumber recorded =
        Journal::open(shared())->record(QUuid::createUuid(), test::sampleClosing(24, 0));
    {
        // The trigger must be off for the DELETE to go through, and on again before the journal is
        // opened, or the journal would complain of a missing guard instead of the lost closing.
        Admin admin;
        for (const QString &statement :
             {u"ALTER TABLE closing DISABLE TRIGGER closing_never_changed"_qs,
              QString(u"DELETE FROM closing WHERE serial = "_qs + QString::number(recorded.serial)),
              u"ALTER TABLE closing ENABLE TRIGGER closing_never_changed"_qs})
            QCOMPARE(admin.exec(statement), QString());
    }
    const auto seenByItsTill = Journal::open(shared());
    QVERIFY(seenByItsTill->isReadOnly());
    // The expected text has a no-break space (U+00A0) between "n°" and the number; an ordinary
    // space would not match.
    const QString lost = u"la clôture n°"_qs + QChar(0x00A0) + recorded.text() +
                         u" que cette caisse a enregistrée manque au journal ou a changé"_qs;
    QVERIFY2(seenByItsTill->readOnlyReason().contains(lost), qPrintable(seenByItsTill->readOnlyReason()));
    const JournalError refused =
        failureOf([&] { seenByItsTill->record(QUuid::createUuid(), test::sampleClosing(24, 1)); });
    QCOMPARE(refused.kind(), Kind::ReadOnly);
    QVERIFY2(refused.message().contains(lost), qPrintable(refused.message()));
    // Checked again, it says the same.
    seenByItsTill->checkAgain();
    QVERIFY(seenByItsTill->readOnlyReason().contains(lost));

    // The other till never saw that closing: it reads the journal as sound.
    asTill(second);
    // Removing the newest row leaves the earlier digests still following one another, so nothing
    // in the database itself shows the loss. It takes the first till's own memory to notice it.
    QVERIFY(!Journal::open(shared())->isReadOnly());
}

// Each row gives the statement that tampers with a guard, the one that undoes it, and the guard's
// name as the journal should report it. "on" must undo "off" completely, because the following
// tests use the same database.
void TestJournalPostgres::guardSwitchedOffFound_data()
{
    QTest::addColumn<QString>("off");
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("guard");
    QTest::newRow("the no-truncate trigger switched off")
        << u"ALTER TABLE closing DISABLE TRIGGER closing_never_truncated"_qs
        << u"ALTER TABLE closing ENABLE TRIGGER closing_never_truncated"_qs << u"closing_never_truncated"_qs;
    // The original function is renamed rather than dropped, so it comes back unchanged and the
    // triggers bound to it stay bound. On the way back the replacement is dropped first, because
    // its name must be free for the rename.
    QTest::newRow("the no-change function made harmless")
        << u"ALTER FUNCTION closing_never_changed() RENAME TO closing_never_changed_kept; "
           "CREATE FUNCTION closing_never_changed() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN OLD; END $$"_qs
        << u"DROP FUNCTION closing_never_changed() CASCADE; "
           "ALTER FUNCTION closing_never_changed_kept() RENAME TO closing_never_changed"_qs
        << u"closing_never_changed"_qs;
}

// A guard switched off or changed by the owner: the journal opens
// read-only and names it; put back, the journal is sound again.
void TestJournalPostgres::guardSwitchedOffFound()
{
    QFETCH(QString, off);
    QFETCH(QString, on);
    QFETCH(QString, guard);
    Admin admin;
    QCOMPARE(admin.exec(off), QString());
    const auto journal = Journal::open(shared());
    // The reason is copied while the guard is still off, and the guard is put back before the
    // reason is checked. A failing check leaves the function at once and would otherwise leave the
    // guard off for the tests that follow.
    const QString reason = journal->readOnlyReason();
    QCOMPARE(admin.exec(on), QString());
    QVERIFY(journal->isReadOnly());
    // U+202F is the narrow no-break space that follows the opening guillemet in the message.
    QVERIFY2(reason.contains(u"une de ses protections manque ou a été changée («"_qs + QChar(0x202F) + guard),
             qPrintable(reason));
    const auto again = Journal::open(shared());
    QVERIFY2(!again->isReadOnly(), qPrintable(again->readOnlyReason()));
}

// Qt Test runs this first, and a failure here keeps the other tests from running, so they can
// count on a URI and a superuser connection.
void TestJournalPostgres::initTestCase()
{
    QVERIFY2(!uri().isEmpty(), "run through postgres-server.sh, which starts the server");
    QVERIFY(Admin().isOpen());
}

void TestJournalPostgres::recordsReadsAndRefusesChanges()
{
    const auto journal = Journal::open(shared());
    QVERIFY2(!journal->isReadOnly(), qPrintable(journal->readOnlyReason()));
    const std::int64_t before = rowCount();
    const closing::Closing exact = test::sampleClosing(20, 0);
    const closing::Closing inexact = test::sampleClosing(20, 3);
    // A fixed key rather than a random one, so that the retry below can present the same key
    // again.
    const ClosingNumber first = journal->record(test::sampleKey(20, 0), exact);
    // The third argument names the closing this one corrects; it is read back below as corrects.
    const ClosingNumber second = journal->record(test::sampleKey(20, 3), inexact, first);
    // Numbers follow the row count without a gap: with 4 closings before, these two get 5 and 6.
    QCOMPARE(first.serial, before + 1);
    QCOMPARE(second.serial, before + 2);
    // A retry of the same save finds it.
    QCOMPARE(journal->record(test::sampleKey(20, 0), exact), first);

    const auto again = Journal::open(shared());
    QVERIFY(again->read(first).closing == exact);
    QVERIFY(again->read(second).closing == inexact);
    QCOMPARE(again->read(second).corrects, first);
    // An empty filter covers the whole journal. The total of before + 2 also shows that the retry
    // added no row.
    QCOMPARE(again->totals({}).closings, before + 2);

    // Not even the database's owner changes or removes a closing.
    Admin admin;
    // Run as the superuser, whom table permissions do not hold back, so the refusals have to come
    // from the triggers.
    for (const char *statement :
         {"UPDATE closing SET counted_by = 'X'", "DELETE FROM closing", "TRUNCATE closing"}) {
        const QString error = admin.exec(QString::fromLatin1(statement));
        QVERIFY2(!error.isEmpty(), statement);
    }
    QCOMPARE(rowCount(), before + 2);
    // If the table or its row were missing, value would give an invalid QVariant, read as 0, and
    // the comparison would fail.
    QCOMPARE(admin.value(QStringLiteral("SELECT max(version) FROM journal_schema")).toInt(), 2);
    QCOMPARE(admin.value(QStringLiteral("SELECT length(id) FROM journal_identity")).toInt(), 36);
}

void TestJournalPostgres::twoTillsAtOnce()
{
    const std::int64_t before = rowCount();
    // Both processes are started before either is waited for, so that they record at the same
    // time. The last argument is the till's number, 1 or 2, which ends up in the closings it
    // makes.
    QProcess tills[2];
    for (int till = 1; till <= 2; ++till)
        tills[till - 1].start(test::childProgram(), {QStringLiteral("record"), uri(), QStringLiteral("21"),
                                                     QStringLiteral("500"), QString::number(till)});
    std::map<std::int64_t, std::pair<int, int>> origins; // number → (till, index)
    for (int till = 1; till <= 2; ++till) {
        QProcess &child = tills[till - 1];
        QVERIFY(child.waitForFinished(120000));
        QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        int reported = 0;
        for (const QByteArray &line : lines) {
            // A report has three fields separated by spaces, the second being the closing's number
            // and the third its index at that till. Lines of another shape are skipped, among them
            // the empty piece after the last line break.
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 3)
                continue;
            QVERIFY2(
                origins.emplace(parts.at(1).toLongLong(), std::make_pair(till, parts.at(2).toInt())).second,
                "one number given twice");
            ++reported;
        }
        QCOMPARE(reported, 500);
    }
    QCOMPARE(rowCount(), before + 1000);
    QCOMPARE(origins.size(), 1000u);
    // A thousand different numbers whose lowest is before + 1 and highest before + 1000 leave no
    // room for a gap: with 10 rows before, they are exactly 11 to 1010.
    QCOMPARE(origins.begin()->first, before + 1);
    QCOMPARE(origins.rbegin()->first, before + 1000);
    // Each whole, and both tills' closings interleaved in the one sequence.
    const auto journal = Journal::open(shared());
    QVERIFY2(!journal->isReadOnly(), qPrintable(journal->readOnlyReason()));
    int switches = 0;
    int last = 0;
    for (const auto &[serial, origin] : origins) {
        // The map holds serials without years, so the newest closing's year is used for them all;
        // this holds as long as the run stays within one year.
        const journal::RecordedClosing recorded =
            journal->read(ClosingNumber{serial, journal->newest()->year});
        QVERIFY(recorded.closing == test::sampleClosing(21, origin.second, origin.first));
        // Counts the places where the next number comes from the other till. last is 0 before the
        // first closing, which therefore does not count: origins 1, 1, 2, 1 give 2 switches.
        switches += last != 0 && last != origin.first ? 1 : 0;
        last = origin.first;
    }
    qInfo("two tills, 500 closings each at once: 1000 rows, numbers %lld to %lld, the till changing %d times",
          static_cast<long long>(before + 1), static_cast<long long>(before + 1000), switches);
}

void TestJournalPostgres::serverStoppedDuringSave()
{
    const std::int64_t before = rowCount();
    const QUuid key = test::sampleKey(22, 0);
    const closing::Closing closing = test::sampleClosing(22, 0);

    // The save runs on a thread of its own, with its own journal, while
    // this one holds the lock that puts saves one after another, so that
    // the save is in the middle of its transaction when the server stops.
    std::promise<void> opened, retry;
    // The promises carry the two threads through their steps: the till says its journal is open,
    // then hands over its first failure, waits for leave to retry, and at last gives the retried
    // closing's number.
    std::promise<QString> failed;
    std::promise<std::int64_t> retried;
    std::thread till([&] {
        try {
            // Opened inside the thread because a Qt SQL connection may be used only by the thread
            // that made it.
            auto journal = Journal::open(shared());
            opened.set_value();
            const JournalError error = failureOf([&] { journal->record(key, closing); });
            // Kind and message travel as one string, "kind|message". The reader splits at the
            // first bar, so a message with bars of its own stays whole.
            failed.set_value(QString::number(static_cast<int>(error.kind())) + u'|' + error.message());
            retry.get_future().wait();
            // The same journal object is used after the server's restart, so it has to find its
            // way back to the server by itself.
            retried.set_value(journal->record(key, closing).serial);
        } catch (...) {
            // An exception leaving a thread's function would end the program; stored here, it is
            // thrown again by get() in the test.
            retried.set_exception(std::current_exception());
        }
    });
    // Whatever fails here, the thread is let go before it is joined.
    bool retrySent = false;
    // Destroying a thread that was not joined ends the program, and a failing QVERIFY returns
    // early. So the destructor first releases a till still waiting for its retry, then joins. The
    // flag matters because setting a promise twice throws.
    struct Joiner
    {
        std::thread &thread;
        std::promise<void> &retry;
        bool &sent;
        ~Joiner()
        {
            if (!sent)
                retry.set_value();
            thread.join();
        }
    } joiner{till, retry, retrySent};

    auto failure = failed.get_future();
    {
        // An advisory lock taken this way belongs to the session, so it is held for as long as
        // this connection lives. Its number must be the one the save itself locks, or the wait
        // below would find nobody waiting.
        Admin admin;
        QVERIFY(
            admin.value(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(0x4B617373616E646FLL)).isValid());
        opened.get_future().wait();
        // Until the save waits for that lock.
        QTRY_VERIFY_WITH_TIMEOUT(
            admin.value(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'advisory'"))
                    .toInt() == 1,
            10000);
        // Stopped inside the block, while admin still holds the lock. Once the block ends the
        // connection closes, and a live server would then give the lock to the save and let it
        // finish.
        QVERIFY(control("stop"));
    }
    QVERIFY(failure.wait_for(std::chrono::seconds(20)) == std::future_status::ready);
    const QString text = failure.get();
    const Kind kind = static_cast<Kind>(text.section(u'|', 0, 0).toInt());
    const QString message = text.section(u'|', 1);
    QVERIFY2(kind == Kind::Interrupted || kind == Kind::Unreachable, qPrintable(message));
    QVERIFY2(message.startsWith(u"La clôture n\u2019a pas été enregistrée"), qPrintable(message));
    QVERIFY2(message.contains(shared().displayName()), qPrintable(message));

    QVERIFY(control("start"));
    QCOMPARE(rowCount(), before); // nothing half-written
    // Set before the promise, so that Joiner does not set it a second time.
    retrySent = true;
    retry.set_value();
    auto number = retried.get_future();
    QVERIFY(number.wait_for(std::chrono::seconds(20)) == std::future_status::ready);
    // The interrupted save used up no number: the retry gets the one directly after the rows
    // counted at the start.
    QCOMPARE(number.get(), before + 1);
    QCOMPARE(rowCount(), before + 1);
    const auto journal = Journal::open(shared());
    QVERIFY(!journal->isReadOnly());
    QVERIFY(journal->read(*journal->newest()).closing == closing);
}

void TestJournalPostgres::serverNotThere()
{
    QTemporaryDir nowhere;
    // In a URI a plain slash would end the host and begin the database name, so the folder's
    // slashes are written %2F: /tmp/x becomes %2Ftmp%2Fx. libpq takes a host that begins with a
    // slash as the folder of a Unix socket, and no server listens in this one.
    const QString empty = QString(nowhere.path()).replace(u'/', QStringLiteral("%2F"));
    const StoreLocation location = StoreLocation::postgres(u"postgresql://caisse@" + empty + u"/caisse");
    const JournalError error = failureOf([&] { Journal::open(location); });
    QCOMPARE(error.kind(), Kind::Unreachable);
    QVERIFY2(error.message().contains(u"le serveur ne répond pas"), qPrintable(error.message()));
    // The message must show the folder readably, with its slashes, not in the escaped form of the
    // URI.
    QVERIFY2(error.message().contains(nowhere.path()), qPrintable(error.message()));
    // libpq's own words come on one line, as a box shows them: no tab, no
    // line break, no run of spaces.
    QVERIFY2(!error.message().contains(u'\t') && !error.message().contains(u'\n') &&
                 !error.message().contains(u"  "),
             qPrintable(error.message()));
}

void TestJournalPostgres::wrongPassword()
{
    const std::int64_t before = rowCount();
    const QByteArray passfile = qgetenv("PGPASSFILE");
    QTemporaryDir dir;
    const QString wrong = dir.filePath(QStringLiteral("pgpass"));
    {
        QFile file(wrong);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(qEnvironmentVariable("KASSANDO_PG_SOCKET").toUtf8() + ":*:*:caisse:pas-le-bon\n");
        // libpq ignores a password file that group or others can read. Without these permissions
        // this would become the case of no password, which is tried separately below.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    qputenv("PGPASSFILE", wrong.toLocal8Bit());
    const JournalError wrongOne =
        failureOf([&] { Journal::open(shared())->record(QUuid::createUuid(), test::sampleClosing(23, 0)); });
    // With no password file to read, the server is offered no password at all, instead of a wrong
    // one.
    qputenv("PGPASSFILE", "/nonexistent");
    const JournalError none = failureOf([&] { Journal::open(shared()); });
    // Put back before the checks, because a failing one returns at once and the later tests still
    // need the real file.
    qputenv("PGPASSFILE", passfile);

    for (const JournalError &error : {wrongOne, none}) {
        QCOMPARE(error.kind(), Kind::Credentials);
        QVERIFY2(error.message().contains(u"refuse l\u2019identification"), qPrintable(error.message()));
        QVERIFY2(error.message().contains(u"~/.pgpass"), qPrintable(error.message()));
        QVERIFY2(error.message().contains(shared().displayName()), qPrintable(error.message()));
    }
    QCOMPARE(rowCount(), before);
}

void TestJournalPostgres::roleThatMayOnlyRead()
{
    Journal::open(shared())->record(QUuid::createUuid(), test::sampleClosing(24, 0));
    const std::int64_t before = rowCount();
    // The "@" in the pattern limits the change to the role, leaving a database of the same name
    // alone: caisse@host/caisse becomes lecteur@host/caisse.
    const StoreLocation reader =
        StoreLocation::postgres(QString(uri()).replace(u"caisse@"_qs, u"lecteur@"_qs));
    {
        // Before it may read anything, the refusal says it was a read.
        const JournalError refused = failureOf([&] { Journal::open(reader); });
        // The login itself is accepted here; a missing right to read is reported under the same
        // kind as a refused login.
        QCOMPARE(refused.kind(), Kind::Credentials);
        QVERIFY2(refused.message().contains(u"n\u2019a pas le droit de lire le journal"),
                 qPrintable(refused.message()));
    }
    {
        // The grant covers reading alone and is not revoked, so the role keeps it for the rest of
        // the run.
        Admin admin;
        QCOMPARE(admin.exec(
                     QStringLiteral("GRANT SELECT ON closing, journal_schema, journal_identity TO lecteur")),
                 QString());
    }
    // With reading allowed and writing not, opening no longer throws: it gives a read-only journal
    // whose totals still work.
    const auto journal = Journal::open(reader);
    QVERIFY(journal->isReadOnly());
    QVERIFY2(journal->readOnlyReason().contains(u"n\u2019a pas le droit"),
             qPrintable(journal->readOnlyReason()));
    QVERIFY2(journal->readOnlyReason().contains(reader.displayName()), qPrintable(journal->readOnlyReason()));
    QCOMPARE(journal->totals({}).closings, before);
    const JournalError error =
        failureOf([&] { journal->record(QUuid::createUuid(), test::sampleClosing(24, 1)); });
    QVERIFY2(error.message().startsWith(u"La clôture n\u2019a pas été enregistrée"),
             qPrintable(error.message()));
    QCOMPARE(rowCount(), before);
}

void TestJournalPostgres::changeBehindTheTriggersFound()
{
    // The server's superuser may set the triggers aside; the digests still
    // see the change, and the journal opens read-only, naming the closing.
    const ClosingNumber number =
        Journal::open(shared())->record(QUuid::createUuid(), test::sampleClosing(25, 0));
    {
        Admin admin;
        // Off for the UPDATE, which the trigger would refuse, then on again below, so that the
        // guards look intact and the digest is what betrays the change.
        QCOMPARE(admin.exec(QStringLiteral("ALTER TABLE closing DISABLE TRIGGER closing_never_changed")),
                 QString());
        // Changes one column and leaves the stored digest as it was, so the digest no longer
        // agrees with its row.
        QCOMPARE(
            admin.exec(QStringLiteral("UPDATE closing SET observations = 'Tout va bien.' WHERE serial = %1")
                           .arg(number.serial)),
            QString());
        QCOMPARE(admin.exec(QStringLiteral("ALTER TABLE closing ENABLE TRIGGER closing_never_changed")),
                 QString());
    }
    const std::int64_t before = rowCount();
    const auto journal = Journal::open(shared());
    QVERIFY(journal->isReadOnly());
    QVERIFY2(journal->readOnlyReason().contains(number.label()), qPrintable(journal->readOnlyReason()));
    // A read-only journal can still be listed. An unfiltered listing stops at 200 rows: 1010
    // closings give 200, while 50 would give 50.
    QCOMPARE(journal->rows({}).size(), static_cast<std::size_t>(std::min<std::int64_t>(before, 200)));
    const JournalError error =
        failureOf([&] { journal->record(QUuid::createUuid(), test::sampleClosing(25, 1)); });
    QCOMPARE(error.kind(), Kind::ReadOnly);
    QCOMPARE(rowCount(), before);
}

QTEST_GUILESS_MAIN(TestJournalPostgres)
#include "tst_journalpostgres.moc"
