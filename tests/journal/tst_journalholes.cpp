// Behaviours of the journal that no other suite held, on both databases: a
// save whose answer was lost after its commit, retried with the same key,
// is recorded once; a shared journal whose newest closing carries a later
// year than this till's clock takes the next closing in that year. The
// PostgreSQL rows run when the suite runs under postgres-server.sh.
#include "base/Version.h"
#include "journal/ClosingRow.h"
#include "journal/Journal.h"
#include "journal/PostgresUri.h"
#include "journal/Schema.h"
#include "tests/journal/JournalTestTools.h"
#include "tests/journal/SampleClosings.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace kassando;
using namespace kassando::journal;
using Kind = JournalError::Kind;

namespace {

QString postgresUri()
{
    return qEnvironmentVariable("KASSANDO_PG_URI");
}

// A connection of the test's own to the same store, beside the journal's.
class Beside
{
public:
    Beside(const StoreLocation &location) : m_name(QStringLiteral("beside-%1").arg(++count()))
    {
        if (location.kind == StoreLocation::Kind::SQLite) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
            db.setDatabaseName(location.sqliteFile);
            m_open = db.open();
        } else {
            // The server's superuser, on the server's socket.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
            db.setHostName(qEnvironmentVariable("KASSANDO_PG_SOCKET"));
            db.setDatabaseName(QStringLiteral("caisse"));
            db.setUserName(qEnvironmentVariable("KASSANDO_PG_ADMIN"));
            m_open = db.open();
        }
    }
    ~Beside()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    Beside(const Beside &) = delete;
    Beside &operator=(const Beside &) = delete;
    bool isOpen() const { return m_open; }

    std::int64_t closings()
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        return q.exec(QStringLiteral("SELECT count(*) FROM closing")) && q.next() ? q.value(0).toLongLong()
                                                                                  : -1;
    }

    // Writes a closing numbered in the given year after the newest, its
    // digest chained as the journal chains it: what another till whose
    // clock is a year ahead would have recorded. The error's text, empty
    // when it went through.
    // A column and its value, when given, replace the journal's own in the
    // row written (its digest made over the row as written), so that only
    // the database's own checks can refuse it.
    QString recordInYear(int year, const closing::Closing &closing, const QString &column = {},
                         const QVariant &replacement = {})
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        QSqlQuery last(db);
        if (!last.exec(QStringLiteral("SELECT serial, digest FROM closing ORDER BY serial DESC LIMIT 1")))
            return last.lastError().text();
        StoredClosing row;
        QString previous = ClosingRow::firstDigest();
        if (last.next()) {
            row.recorded.number.serial = last.value(0).toLongLong();
            previous = last.value(1).toString();
        }
        row.recorded.number.serial += 1;
        row.recorded.number.year = year;
        row.recorded.recordedAt =
            QDateTime(QDate(year, 1, 1), QTime(0, 0, 30), Qt::UTC).toOffsetFromUtc(3600);
        row.recorded.programVersion = versionLine().section(u' ', 1);
        row.recorded.closing = closing;
        row.saveKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QVariantList values = ClosingRow::values(row);
        values.removeLast();
        if (!column.isEmpty())
            values[Schema::columns().indexOf(column)] = replacement;
        values << ClosingRow::digest(values, previous);
        QSqlQuery insert(db);
        insert.prepare(u"INSERT INTO closing (" + Schema::columns().join(u',') + u") VALUES (" +
                       QStringList(Schema::columns().size(), QStringLiteral("?")).join(u',') + u')');
        for (const QVariant &value : values)
            insert.addBindValue(value);
        return insert.exec() ? QString() : insert.lastError().text();
    }

private:
    static int &count()
    {
        static int n = 0;
        return n;
    }
    QString m_name;
    bool m_open = false;
};

} // namespace

class TestJournalHoles : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;

    StoreLocation location(const QString &database)
    {
        if (database == u"PostgreSQL")
            return StoreLocation::postgres(postgresUri());
        return StoreLocation::sqlite(folder->filePath(QStringLiteral("journal.sqlite")));
    }

    void databases()
    {
        QTest::addColumn<QString>("database");
        QTest::newRow("SQLite") << u"SQLite"_qs;
        QTest::newRow("PostgreSQL") << u"PostgreSQL"_qs;
    }

    static bool noServerFor(const QString &database)
    {
        return database == u"PostgreSQL" && postgresUri().isEmpty();
    }

private Q_SLOTS:
    void init() { folder = std::make_unique<QTemporaryDir>(); }
    void cleanup() { folder.reset(); }

    void theAnswerLostAfterTheCommit_data() { databases(); }
    void theAnswerLostAfterTheCommit()
    {
        QFETCH(QString, database);
        if (noServerFor(database))
            QSKIP("no PostgreSQL server: the run under postgres-server.sh has these rows");
        const auto journal = Journal::open(location(database));
        QVERIFY2(!journal->isReadOnly(), qPrintable(journal->readOnlyReason()));
        journal->record(QUuid::createUuid(), test::sampleClosing(40, 0));
        Beside beside(location(database));
        QVERIFY(beside.isOpen());
        const std::int64_t before = beside.closings();

        const QUuid key = QUuid::createUuid();
        const closing::Closing closing = test::sampleClosing(40, 1);
        journal->loseNextAnswerForTesting();
        try {
            journal->record(key, closing);
            QFAIL("the answer was lost, yet the save said it went through");
        } catch (const JournalError &error) {
            QVERIFY2(error.retryable(), qPrintable(error.message()));
            QCOMPARE(error.kind(), database == u"SQLite" ? Kind::Other : Kind::Interrupted);
            QVERIFY2(
                error.message().startsWith(u"La clôture n\u2019a pas été enregistrée dans le journal"_qs),
                qPrintable(error.message()));
        }
        QCOMPARE(beside.closings(), before + 1); // it was committed all the same

        // The retry, with the save's key, finds the closing and records nothing more.
        const ClosingNumber number = journal->record(key, closing);
        QCOMPARE(number.serial, before + 1);
        QCOMPARE(beside.closings(), before + 1);
        QVERIFY(Journal::open(location(database))->read(number).closing == closing);
        // A save of its own takes the next number.
        QCOMPARE(journal->record(QUuid::createUuid(), test::sampleClosing(40, 2)).serial, before + 2);
    }

    // Two tills either side of midnight on New Year's Eve, or a clock set
    // back: the newest closing carries next year; the save goes through,
    // numbered in that year, never back in this one.
    // The écart's own check, alone: a row whose totals all agree with its
    // counts, its écart one cent off the counted total minus the expected
    // amount, is refused by the database; the same row with its écart right
    // goes through.
    void theEcartCheckAlone_data() { databases(); }
    void theEcartCheckAlone()
    {
        QFETCH(QString, database);
        if (noServerFor(database))
            QSKIP("no PostgreSQL server: the run under postgres-server.sh has these rows");
        const int year = QDate::currentDate().year();
        Journal::open(location(database))->record(QUuid::createUuid(), test::sampleClosing(43, 0));
        const closing::Closing closing = test::sampleClosing(43, 1);
        const Cents ecart = closing.counted() - closing.entry().expected; // worked out apart
        Beside beside(location(database));
        QVERIFY(beside.isOpen());
        const std::int64_t before = beside.closings();
        const QString refused =
            beside.recordInYear(year, closing, u"ecart"_qs, QVariant::fromValue<qint64>(ecart + 1));
        QVERIFY2(!refused.isEmpty(),
                 "an écart that is not the counted total minus the expected amount went in");
        QVERIFY2(refused.contains(u"check"_qs, Qt::CaseInsensitive) || refused.contains(u"contrainte"_qs),
                 qPrintable(refused));
        QCOMPARE(beside.closings(), before);
        const QString accepted =
            beside.recordInYear(year, closing, u"ecart"_qs, QVariant::fromValue<qint64>(ecart));
        QVERIFY2(accepted.isEmpty(), qPrintable(accepted));
        QCOMPARE(beside.closings(), before + 1);
    }

    // A closing whose year goes back after the newest's is refused, on
    // both databases, whoever writes it.
    void aYearThatGoesBack_data() { databases(); }
    void aYearThatGoesBack()
    {
        QFETCH(QString, database);
        if (noServerFor(database))
            QSKIP("no PostgreSQL server: the run under postgres-server.sh has these rows");
        const int year = QDate::currentDate().year();
        Journal::open(location(database))->record(QUuid::createUuid(), test::sampleClosing(44, 0));
        Beside beside(location(database));
        QVERIFY(beside.isOpen());
        const QString ahead = beside.recordInYear(year + 1, test::sampleClosing(44, 1));
        QVERIFY2(ahead.isEmpty(), qPrintable(ahead));
        const std::int64_t before = beside.closings();
        const QString back = beside.recordInYear(year, test::sampleClosing(44, 2));
        QVERIFY2(!back.isEmpty(), "a closing whose year goes back went in");
        QVERIFY2(back.contains(u"hors de la séquence"_qs), qPrintable(back));
        QCOMPARE(beside.closings(), before);
    }

    void aLaterYearOnTheSharedJournal_data() { databases(); }
    void aLaterYearOnTheSharedJournal()
    {
        QFETCH(QString, database);
        if (noServerFor(database))
            QSKIP("no PostgreSQL server: the run under postgres-server.sh has these rows");
        const int thisYear = QDate::currentDate().year();
        {
            const auto journal = Journal::open(location(database));
            journal->record(QUuid::createUuid(), test::sampleClosing(41, 0));
        }
        std::int64_t written = 0;
        {
            Beside beside(location(database));
            QVERIFY(beside.isOpen());
            const QString refused = beside.recordInYear(thisYear + 1, test::sampleClosing(41, 1));
            QVERIFY2(refused.isEmpty(), qPrintable(refused));
            written = beside.closings();
        }
        const auto journal = Journal::open(location(database));
        journal->waitForCheck();
        QVERIFY2(!journal->isReadOnly(), qPrintable(journal->readOnlyReason()));
        QCOMPARE(journal->newest(), (ClosingNumber{written, thisYear + 1}));
        const ClosingNumber number = journal->record(QUuid::createUuid(), test::sampleClosing(41, 2));
        QCOMPARE(number, (ClosingNumber{written + 1, thisYear + 1}));
        QCOMPARE(Journal::open(location(database))->read(number).closing, test::sampleClosing(41, 2));
    }
};

QTEST_GUILESS_MAIN(TestJournalHoles)
#include "tst_journalholes.moc"
