// The journal of closings on a real SQLite file in a temporary folder:
// recording and reading back, the numbers, the pages and totals of a
// filter, the triggers that refuse any change, the schema's versions, and
// each fault a cashier may meet, with its French message and its retry.
#include "journal/Journal.h"
#include "tests/journal/JournalTestTools.h"
#include "tests/journal/SampleClosings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>

using namespace kassando;
using journal::ClosingNumber;
using journal::Journal;
using journal::JournalError;
using journal::StoreLocation;
using Kind = journal::JournalError::Kind;
using test::fileDigest;
using test::RawSqlite;

Q_DECLARE_METATYPE(Kind)

namespace {

const QString nnbsp = QString(QChar(0x202F));

// The journal's error of a call, checked for its kind and for naming what
// it must name.
template <typename Call> JournalError failureOf(Call &&call)
{
    try {
        call();
    } catch (const JournalError &error) {
        return error;
    }
    return JournalError(Kind::Other, QStringLiteral("(no error)"));
}

#define QVERIFY_FAILS(call, expectedKind, mustName)                                                          \
    do {                                                                                                     \
        const JournalError failure_ = failureOf([&] { call; });                                              \
        QVERIFY2(failure_.message() != u"(no error)", "the call went through");                              \
        QCOMPARE(failure_.kind(), expectedKind);                                                             \
        QVERIFY2(failure_.message().contains(mustName), qPrintable(failure_.message()));                     \
    } while (false)

// A journal opened on an existing file, its check in.
std::unique_ptr<Journal> checked(const QString &file)
{
    auto journal = Journal::open(StoreLocation::sqlite(file));
    journal->waitForCheck();
    return journal;
}

std::int64_t rowCount(const QString &file)
{
    RawSqlite raw(file, QStringLiteral("QSQLITE_OPEN_READONLY"));
    return raw.value(QStringLiteral("SELECT count(*) FROM closing")).toLongLong();
}

closing::Closing closingAt(const QString &till, QDate day, Cents expectedShift, int seed)
{
    closing::Entry entry = test::sampleClosing(7, seed).entry();
    entry.till = till;
    entry.day = day;
    entry.expected = closing::totals(entry.counts).all - expectedShift; // the écart is expectedShift
    return closing::Closing(entry);
}

// The pre-release layout, as it was written before the first release:
// today's columns but the save key, the number's year, the clock's offset
// and the digest, with no constraint and no trigger, user_version 0.
void writePreReleaseJournal(const QString &file, const QList<int> &serials)
{
    RawSqlite raw(file);
    QStringList columns = {QStringLiteral("serial INTEGER PRIMARY KEY"),
                           QStringLiteral("corrects INTEGER"),
                           QStringLiteral("recorded_at TEXT"),
                           QStringLiteral("program_version TEXT"),
                           QStringLiteral("shop TEXT"),
                           QStringLiteral("till TEXT"),
                           QStringLiteral("day TEXT"),
                           QStringLiteral("counted_by TEXT"),
                           QStringLiteral("verified_by TEXT"),
                           QStringLiteral("observations TEXT"),
                           QStringLiteral("float_to_keep INTEGER"),
                           QStringLiteral("expected INTEGER"),
                           QStringLiteral("counted_total INTEGER"),
                           QStringLiteral("kept_total INTEGER"),
                           QStringLiteral("bank_total INTEGER"),
                           QStringLiteral("ecart INTEGER"),
                           QStringLiteral("has_split INTEGER"),
                           QStringLiteral("near_below INTEGER"),
                           QStringLiteral("near_above INTEGER")};
    const QStringList suffixes = {u"1c"_qs,  u"2c"_qs,  u"5c"_qs,   u"10c"_qs,  u"20c"_qs,
                                  u"50c"_qs, u"1e"_qs,  u"2e"_qs,   u"5e"_qs,   u"10e"_qs,
                                  u"20e"_qs, u"50e"_qs, u"100e"_qs, u"200e"_qs, u"500e"_qs};
    for (const QString &suffix : suffixes)
        columns << u"c_" + suffix + u" INTEGER" << u"k_" + suffix + u" INTEGER"
                << u"b_" + suffix + u" INTEGER";
    QCOMPARE(raw.exec(u"CREATE TABLE closing (" + columns.join(u", ") + u')'), QString());
    for (const int i : serials) {
        const int closings = static_cast<int>(serials.last());
        // Counts: two 500-euro notes and i 1-cent coins; a float of i cents,
        // kept in 1-cent coins. Recorded over the new year.
        const QString stamp =
            i == closings ? u"2026-01-01T08:00:00.000Z"_qs : u"2025-12-%1T20:00:00.000Z"_qs.arg(29 + i);
        QStringList values = {QString::number(i),
                              i == 2 ? u"1"_qs : u"NULL"_qs,
                              u'\'' + stamp + u'\'',
                              u"'1.0'"_qs,
                              u"'Épicerie'"_qs,
                              u"'Caisse 1'"_qs,
                              u"'2025-12-2%1'"_qs.arg(i),
                              u"'Léa'"_qs,
                              u"''"_qs,
                              u"'note %1'"_qs.arg(i),
                              QString::number(i),
                              u"100000"_qs,
                              QString::number(100000 + i),
                              QString::number(i),
                              u"100000"_qs,
                              QString::number(i),
                              u"1"_qs,
                              u"NULL"_qs,
                              u"NULL"_qs};
        for (int row = 0; row < 15; ++row) {
            const int counted = row == 0 ? i : row == 14 ? 2 : 0;
            const int kept = row == 0 ? i : 0;
            values << QString::number(counted) << QString::number(kept) << QString::number(counted - kept);
        }
        QCOMPARE(raw.exec(u"INSERT INTO closing VALUES (" + values.join(u", ") + u')'), QString());
    }
}

} // namespace

class TestJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void numberTexts_data();
    void numberTexts();
    void settingsNameTheStore();
    void recordsAndReadsBackWhole();
    void numbersFollowOneSequence();
    void twoProcessesAtOnce();
    void retryWithTheSameKey();
    void correctionNamesAnExistingClosing();
    void pagesFiltersAndTotals();
    void triggersRefuseChanges_data();
    void triggersRefuseChanges();
    void newerVersionRefusedUntouched();
    void upgradeFromPreRelease();
    void upgradeFromVersion1();
    void foreignFilesRefusedUntouched_data();
    void foreignFilesRefusedUntouched();
    void folderThatCannotBeCreated();
    void unwritableFolder();
    void diskFull();
    void lockedByAnotherProcess_data();
    void lockedByAnotherProcess();
    void corruptedFile_data();
    void corruptedFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir; // a folder of its own for each test
    QString file(const QString &name = u"journal.sqlite"_qs) const { return m_dir->filePath(name); }
};

void TestJournal::numberTexts_data()
{
    QTest::addColumn<qint64>("serial");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("text");

    QTest::newRow("first") << qint64(1) << 2026 << u"2026-000001"_qs;
    QTest::newRow("forty-second") << qint64(42) << 2026 << u"2026-000042"_qs;
    QTest::newRow("six digits full") << qint64(999999) << 2027 << u"2027-999999"_qs;
    QTest::newRow("beyond six digits") << qint64(1234567) << 2030 << u"2030-1234567"_qs;
}

void TestJournal::numberTexts()
{
    QFETCH(qint64, serial);
    QFETCH(int, year);
    QFETCH(QString, text);
    const ClosingNumber number{serial, year};
    QCOMPARE(number.text(), text);
    QCOMPARE(number.label(), u"Clôture n°"_qs + QChar(0x00A0) + text);
    QCOMPARE(ClosingNumber::parse(text), number);
    QCOMPARE(ClosingNumber::parse(number.label()), number);
    QCOMPARE(ClosingNumber::parse(text + u'x'), std::nullopt);
    QCOMPARE(ClosingNumber::parse(u"2026-000000"_qs), std::nullopt);
    QCOMPARE(ClosingNumber::parse(u"2026-42"_qs), std::nullopt);
}

void TestJournal::settingsNameTheStore()
{
    QSettings settings(file(u"settings.ini"_qs), QSettings::IniFormat);
    QCOMPARE(StoreLocation::fromSettings(settings).kind, StoreLocation::Kind::SQLite);
    QCOMPARE(StoreLocation::fromSettings(settings).sqliteFile, StoreLocation::defaultFile());
    QVERIFY(StoreLocation::defaultFile().endsWith(u"/journal.sqlite"));

    settings.setValue(QLatin1String(StoreLocation::kFileKey), file(u"autre.sqlite"_qs));
    QCOMPARE(StoreLocation::fromSettings(settings).sqliteFile, file(u"autre.sqlite"_qs));

    settings.setValue(QLatin1String(StoreLocation::kPostgresKey),
                      u"postgresql://caissier@serveur:5433/caisse?sslmode=require"_qs);
    const StoreLocation shared = StoreLocation::fromSettings(settings);
    QCOMPARE(shared.kind, StoreLocation::Kind::PostgreSQL);
    QCOMPARE(shared.displayName(), u"caissier@serveur:5433/caisse"_qs);

    // A password in the settings is refused before any connection.
    settings.setValue(QLatin1String(StoreLocation::kPostgresKey),
                      u"postgresql://caissier:secret@serveur/caisse"_qs);
    QVERIFY_FAILS(Journal::open(StoreLocation::fromSettings(settings)), Kind::Settings, u"~/.pgpass"_qs);
    settings.setValue(QLatin1String(StoreLocation::kPostgresKey),
                      u"postgresql://serveur/caisse?password=secret"_qs);
    QVERIFY_FAILS(Journal::open(StoreLocation::fromSettings(settings)), Kind::Settings, u"PGPASSWORD"_qs);
}

void TestJournal::recordsAndReadsBackWhole()
{
    const auto journal = Journal::open(StoreLocation::sqlite(file()));
    QVERIFY(!journal->isReadOnly());
    QCOMPARE(journal->newest(), std::nullopt);

    // One closing whose float is made exactly, one whose float is not
    // (index 3: one cent with no 1-cent coin), one correction.
    const closing::Closing exact = test::sampleClosing(1, 0);
    const closing::Closing inexact = test::sampleClosing(1, 3);
    QVERIFY(exact.split().has_value());
    QVERIFY(!inexact.split().has_value() && inexact.near().has_value());
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    const ClosingNumber first = journal->record(test::sampleKey(1, 0), exact);
    const ClosingNumber second = journal->record(test::sampleKey(1, 3), inexact);
    const ClosingNumber third = journal->record(test::sampleKey(1, 4), exact, first);
    const QDateTime after = QDateTime::currentDateTime().addMSecs(1);

    QCOMPARE(first, (ClosingNumber{1, QDate::currentDate().year()}));
    QCOMPARE(second.serial, 2);
    QCOMPARE(third.serial, 3);
    QCOMPARE(journal->newest(), third);

    // Read back by another journal on the same file: the whole closing.
    const auto again = Journal::open(StoreLocation::sqlite(file()));
    const journal::RecordedClosing one = again->read(first);
    QCOMPARE(one.number, first);
    QVERIFY(one.closing == exact);
    QCOMPARE(one.closing.entry().observations, exact.entry().observations); // the line break kept
    QCOMPARE(one.corrects, std::nullopt);
    QCOMPARE(one.programVersion, u"" KASSANDO_VERSION ""_qs);
    QVERIFY(one.recordedAt >= before && one.recordedAt <= after);
    QCOMPARE(one.recordedAt.offsetFromUtc(), QDateTime::currentDateTime().offsetFromUtc());
    QVERIFY(again->read(second).closing == inexact);
    QCOMPARE(again->read(third).corrects, first);

    // A number that is not there, or not with that year.
    QCOMPARE(again->find(ClosingNumber{4, first.year}), std::nullopt);
    QCOMPARE(again->find(ClosingNumber{1, first.year - 1}), std::nullopt);
    QVERIFY_FAILS(again->read(ClosingNumber{4, first.year}), Kind::NotFound, u"n°"_qs);
}

void TestJournal::numbersFollowOneSequence()
{
    // Two journals open on one file, as two windows would be, and two
    // tills: one sequence.
    const auto a = Journal::open(StoreLocation::sqlite(file()));
    const auto b = Journal::open(StoreLocation::sqlite(file()));
    std::vector<std::int64_t> serials;
    for (int i = 0; i < 20; ++i) {
        Journal &journal = i % 3 == 0 ? *b : *a;
        serials.push_back(
            journal.record(test::sampleKey(2, i, 1 + i % 2), test::sampleClosing(2, i, 1 + i % 2)).serial);
    }
    for (std::size_t i = 0; i < serials.size(); ++i)
        QCOMPARE(serials.at(i), static_cast<std::int64_t>(i + 1));
    QCOMPARE(rowCount(file()), 20);
}

void TestJournal::twoProcessesAtOnce()
{
    // Two programs on one file at the same time (two windows of Kassando,
    // or two tills on a shared folder): each closing its own number.
    Journal::open(StoreLocation::sqlite(file()))->record(QUuid::createUuid(), test::sampleClosing(13, 999));
    QProcess children[2];
    for (int till = 1; till <= 2; ++till)
        children[till - 1].start(test::childProgram(),
                                 {u"record"_qs, file(), u"13"_qs, u"300"_qs, QString::number(till)});
    std::set<std::int64_t> numbers;
    for (QProcess &child : children) {
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            if (line.startsWith("recorded "))
                QVERIFY2(numbers.insert(line.split(' ').at(1).toLongLong()).second, "a number given twice");
        }
    }
    QCOMPARE(numbers.size(), 600u);
    QCOMPARE(*numbers.begin(), 2);
    QCOMPARE(*numbers.rbegin(), 601);
    QCOMPARE(rowCount(file()), 601);
    QVERIFY(!checked(file())->isReadOnly());
}

void TestJournal::retryWithTheSameKey()
{
    const auto journal = Journal::open(StoreLocation::sqlite(file()));
    const QUuid key = QUuid::createUuid();
    const ClosingNumber number = journal->record(key, test::sampleClosing(3, 1));
    // The same save again (its answer was lost): the same number, no second row.
    QCOMPARE(journal->record(key, test::sampleClosing(3, 1)), number);
    QCOMPARE(rowCount(file()), 1);
    // The same key for another closing is refused and nothing is written.
    QVERIFY_FAILS(journal->record(key, test::sampleClosing(3, 2)), Kind::Other, number.label());
    QCOMPARE(rowCount(file()), 1);
}

void TestJournal::correctionNamesAnExistingClosing()
{
    const auto journal = Journal::open(StoreLocation::sqlite(file()));
    const ClosingNumber first = journal->record(QUuid::createUuid(), test::sampleClosing(4, 1));
    QVERIFY_FAILS(
        journal->record(QUuid::createUuid(), test::sampleClosing(4, 2), ClosingNumber{9, first.year}),
        Kind::NotFound, ClosingNumber({9, first.year}).label());
    QVERIFY_FAILS(
        journal->record(QUuid::createUuid(), test::sampleClosing(4, 2), ClosingNumber{1, first.year - 1}),
        Kind::NotFound, u"n°"_qs);
    QCOMPARE(rowCount(file()), 1);
    const ClosingNumber correction = journal->record(QUuid::createUuid(), test::sampleClosing(4, 2), first);
    // Both stay; the list shows which one the correction corrects.
    const std::vector<journal::JournalRow> rows = journal->rows({});
    QCOMPARE(rows.size(), 2u);
    QCOMPARE(rows.at(0).number, correction);
    QCOMPARE(rows.at(0).corrects, first);
    QCOMPARE(rows.at(1).corrects, std::nullopt);
}

void TestJournal::pagesFiltersAndTotals()
{
    const auto journal = Journal::open(StoreLocation::sqlite(file()));
    // Thirty closings over thirty days, tills A and B in turn, écarts of
    // −3, 0 and +5 euros in turn.
    const Cents shifts[] = {-300, 0, 500};
    for (int i = 0; i < 30; ++i) {
        const QString till = i % 2 == 0 ? u"A"_qs : u"B"_qs;
        journal->record(QUuid::createUuid(), closingAt(till, QDate(2026, 3, 1).addDays(i), shifts[i % 3], i));
    }
    QCOMPARE(journal->tills(), (QStringList{u"A"_qs, u"B"_qs}));
    QCOMPARE(journal->shops(), QStringList{u"Boulangerie Éloïse"_qs});

    // Pages of seven, newest first, each after the last of the one before.
    std::vector<std::int64_t> seen;
    journal::JournalPage page{std::nullopt, 7};
    for (;;) {
        const std::vector<journal::JournalRow> rows = journal->rows({}, page);
        if (rows.empty())
            break;
        QVERIFY(rows.size() <= 7u);
        for (const journal::JournalRow &row : rows)
            seen.push_back(row.number.serial);
        page.before = rows.back().number;
    }
    QCOMPARE(seen.size(), 30u);
    for (std::size_t i = 0; i < seen.size(); ++i)
        QCOMPARE(seen.at(i), static_cast<std::int64_t>(30 - i));

    // Till A from 5 to 20 March: days 5, 7, ... 19 (i = 4, 6, ..., 18).
    journal::JournalFilter filter;
    filter.till = u"A"_qs;
    filter.from = QDate(2026, 3, 5);
    filter.to = QDate(2026, 3, 20);
    std::vector<journal::JournalRow> rows;
    journal->forEachRow(filter, [&](const journal::JournalRow &row) { rows.push_back(row); });
    QCOMPARE(rows.size(), 8u);
    Cents ecarts = 0;
    int shortages = 0;
    for (int i = 18; i >= 4; i -= 2) {
        const journal::JournalRow &row = rows.at(static_cast<std::size_t>((18 - i) / 2));
        QCOMPARE(row.number.serial, i + 1);
        QCOMPARE(row.day, QDate(2026, 3, 1).addDays(i));
        QCOMPARE(row.till, u"A"_qs);
        QCOMPARE(row.ecart, shifts[i % 3]);
        QCOMPARE(row.counted - row.expected, row.ecart);
        ecarts += shifts[i % 3];
        shortages += shifts[i % 3] < 0 ? 1 : 0;
    }
    const journal::JournalTotals totals = journal->totals(filter);
    QCOMPARE(totals.closings, 8);
    QCOMPARE(totals.ecartSum, ecarts);
    QCOMPARE(totals.shortages, shortages);
    QCOMPARE(totals.shortageSum, -300 * shortages);
    QCOMPARE(journal->totals({}).closings, 30);
    QCOMPARE(journal->totals({}).ecartSum, 10 * (-300 + 0 + 500));
    filter.till = u"C"_qs;
    QCOMPARE(journal->totals(filter).closings, 0);
    QCOMPARE(journal->totals(filter).ecartSum, 0);
}

void TestJournal::triggersRefuseChanges_data()
{
    QTest::addColumn<QString>("statement");
    QTest::newRow("change a count")
        << u"UPDATE closing SET c_1c = c_1c + 1, k_1c = k_1c + 1 WHERE serial = 2"_qs;
    QTest::newRow("change a name") << u"UPDATE closing SET counted_by = 'X' WHERE serial = 1"_qs;
    QTest::newRow("delete one") << u"DELETE FROM closing WHERE serial = 1"_qs;
    QTest::newRow("delete all") << u"DELETE FROM closing"_qs;
    QTest::newRow("reuse a number") << u"INSERT INTO closing SELECT * FROM closing WHERE serial = 1"_qs;
    QTest::newRow("skip a number")
        << u"INSERT INTO closing SELECT 5, number_year, 'aaaaaaaa-aaaa-aaaa-aaaa-aaaaaaaaaaaa', corrects, "
           "recorded_at, recorded_offset, program_version, shop, till, day, counted_by, verified_by, "
           "observations, "
           "float_to_keep, expected, counted_total, kept_total, bank_total, ecart, has_split, near_below, "
           "near_above, c_1c, k_1c, b_1c, c_2c, k_2c, b_2c, c_5c, k_5c, b_5c, c_10c, k_10c, b_10c, c_20c, "
           "k_20c, "
           "b_20c, c_50c, k_50c, b_50c, c_1e, k_1e, b_1e, c_2e, k_2e, b_2e, c_5e, k_5e, b_5e, c_10e, k_10e, "
           "b_10e, "
           "c_20e, k_20e, b_20e, c_50e, k_50e, b_50e, c_100e, k_100e, b_100e, c_200e, k_200e, b_200e, "
           "c_500e, "
           "k_500e, b_500e, digest FROM closing WHERE serial = 2"_qs;
    QTest::newRow("year going back")
        << u"INSERT INTO closing SELECT 3, number_year - 1, 'aaaaaaaa-aaaa-aaaa-aaaa-aaaaaaaaaaaa', "
           u"corrects, "
           "recorded_at, recorded_offset, program_version, shop, till, day, counted_by, verified_by, "
           "observations, "
           "float_to_keep, expected, counted_total, kept_total, bank_total, ecart, has_split, near_below, "
           "near_above, c_1c, k_1c, b_1c, c_2c, k_2c, b_2c, c_5c, k_5c, b_5c, c_10c, k_10c, b_10c, c_20c, "
           "k_20c, "
           "b_20c, c_50c, k_50c, b_50c, c_1e, k_1e, b_1e, c_2e, k_2e, b_2e, c_5e, k_5e, b_5e, c_10e, k_10e, "
           "b_10e, "
           "c_20e, k_20e, b_20e, c_50e, k_50e, b_50e, c_100e, k_100e, b_100e, c_200e, k_200e, b_200e, "
           "c_500e, "
           "k_500e, b_500e, digest FROM closing WHERE serial = 2"_qs;
    QTest::newRow("total that is not the counts' sum")
        << u"INSERT INTO closing SELECT 3, number_year, 'aaaaaaaa-aaaa-aaaa-aaaa-aaaaaaaaaaaa', corrects, "
           "recorded_at, recorded_offset, program_version, shop, till, day, counted_by, verified_by, "
           "observations, "
           "float_to_keep, expected, counted_total + 1, kept_total, bank_total, ecart + 1, has_split, "
           "near_below, "
           "near_above, c_1c, k_1c, b_1c, c_2c, k_2c, b_2c, c_5c, k_5c, b_5c, c_10c, k_10c, b_10c, c_20c, "
           "k_20c, "
           "b_20c, c_50c, k_50c, b_50c, c_1e, k_1e, b_1e, c_2e, k_2e, b_2e, c_5e, k_5e, b_5e, c_10e, k_10e, "
           "b_10e, "
           "c_20e, k_20e, b_20e, c_50e, k_50e, b_50e, c_100e, k_100e, b_100e, c_200e, k_200e, b_200e, "
           "c_500e, "
           "k_500e, b_500e, digest FROM closing WHERE serial = 2"_qs;
}

void TestJournal::triggersRefuseChanges()
{
    QFETCH(QString, statement);
    {
        const auto journal = Journal::open(StoreLocation::sqlite(file()));
        journal->record(QUuid::createUuid(), test::sampleClosing(5, 0));
        journal->record(QUuid::createUuid(), test::sampleClosing(5, 1));
    }
    {
        RawSqlite raw(file());
        QVERIFY(raw.isOpen());
        const QString error = raw.exec(statement);
        QVERIFY2(!error.isEmpty(), "the statement went through");
    }
    QCOMPARE(rowCount(file()), 2);
    const auto journal = checked(file());
    QVERIFY2(!journal->isReadOnly(), qPrintable(journal->readOnlyReason()));
    QVERIFY(journal->read(ClosingNumber{2, journal->newest()->year}).closing == test::sampleClosing(5, 1));
}

void TestJournal::newerVersionRefusedUntouched()
{
    Journal::open(StoreLocation::sqlite(file()))->record(QUuid::createUuid(), test::sampleClosing(6, 0));
    {
        RawSqlite raw(file());
        QCOMPARE(raw.exec(u"PRAGMA user_version = 3"_qs), QString());
    }
    const QByteArray before = fileDigest(file());
    const qint64 size = QFileInfo(file()).size();
    QVERIFY_FAILS(Journal::open(StoreLocation::sqlite(file())), Kind::NewerVersion, file());
    const JournalError error = failureOf([&] { Journal::open(StoreLocation::sqlite(file())); });
    QVERIFY(error.message().contains(u"version plus récente de Kassando"));
    QVERIFY(error.message().contains(u"«" + nnbsp + file() + nnbsp + u"»"));
    QCOMPARE(fileDigest(file()), before);
    QCOMPARE(QFileInfo(file()).size(), size);
}

void TestJournal::upgradeFromPreRelease()
{
    // Closing 3 was taken out before the first release: the numbers stay
    // those of the slips.
    writePreReleaseJournal(file(), {1, 2, 4});
    const auto journal = Journal::open(StoreLocation::sqlite(file()));
    QVERIFY2(!journal->isReadOnly(), qPrintable(journal->readOnlyReason()));
    {
        RawSqlite raw(file(), QStringLiteral("QSQLITE_OPEN_READONLY"));
        QCOMPARE(raw.value(u"PRAGMA user_version"_qs).toInt(), 2);
        // The closing's three triggers, and the two that keep the journal's identity.
        QCOMPARE(raw.value(u"SELECT count(*) FROM sqlite_master WHERE type = 'trigger'"_qs).toInt(), 5);
        QCOMPARE(raw.value(u"SELECT length(id) FROM journal_identity"_qs).toInt(), 36);
        QCOMPARE(raw.value(u"SELECT count(*) FROM sqlite_master WHERE name = 'closing_v0'"_qs).toInt(), 0);
    }
    // The rows as they were, numbered in the years they were recorded.
    const std::vector<journal::JournalRow> rows = journal->rows({});
    QCOMPARE(rows.size(), 3u);
    QCOMPARE(rows.at(0).number, (ClosingNumber{4, 2026}));
    QCOMPARE(rows.at(1).number, (ClosingNumber{2, 2025}));
    QCOMPARE(rows.at(2).number, (ClosingNumber{1, 2025}));
    const journal::RecordedClosing second = journal->read(ClosingNumber{2, 2025});
    QCOMPARE(second.corrects, (ClosingNumber{1, 2025}));
    QCOMPARE(second.closing.entry().observations, u"note 2"_qs);
    QCOMPARE(second.closing.counted(), 100002);
    QCOMPARE(second.closing.keptAmount(), 2);
    QCOMPARE(second.closing.difference(), 2);
    QCOMPARE(second.recordedAt, QDateTime(QDate(2025, 12, 31), QTime(20, 0), Qt::UTC));
    // And the journal goes on from there.
    const ClosingNumber next = journal->record(QUuid::createUuid(), test::sampleClosing(8, 0));
    QCOMPARE(next.serial, 5);
    QVERIFY(next.year >= 2026);
    QVERIFY(!checked(file())->isReadOnly());
    QVERIFY(checked(file())->read(next).closing == test::sampleClosing(8, 0));
}

// A journal of version 1 (no identity) reads as it is, is given its
// identity at its first save, and every closing it held keeps its digest.
void TestJournal::upgradeFromVersion1()
{
    std::vector<ClosingNumber> numbers;
    {
        const auto journal = Journal::open(StoreLocation::sqlite(file()));
        for (int i = 0; i < 3; ++i)
            numbers.push_back(journal->record(QUuid::createUuid(), test::sampleClosing(14, i)));
    }
    QStringList digests;
    {
        RawSqlite raw(file());
        for (const char *statement :
             {"DROP TRIGGER journal_identity_never_changed", "DROP TRIGGER journal_identity_never_deleted",
              "DROP TABLE journal_identity", "PRAGMA user_version = 1"})
            QCOMPARE(raw.exec(QString::fromLatin1(statement)), QString());
        for (int serial = 1; serial <= 3; ++serial)
            digests << raw.value(u"SELECT digest FROM closing WHERE serial = "_qs + QString::number(serial))
                           .toString();
    }
    {
        // Read as it is, checked sound, left as it was.
        const QByteArray before = fileDigest(file());
        const auto journal = checked(file());
        QVERIFY2(!journal->isReadOnly(), qPrintable(journal->readOnlyReason()));
        QCOMPARE(journal->rows({}).size(), 3u);
        QCOMPARE(fileDigest(file()), before);
        // Its first save brings it up to date.
        QCOMPARE(journal->record(QUuid::createUuid(), test::sampleClosing(14, 3)).serial, 4);
    }
    RawSqlite raw(file(), QStringLiteral("QSQLITE_OPEN_READONLY"));
    QCOMPARE(raw.value(u"PRAGMA user_version"_qs).toInt(), 2);
    QCOMPARE(raw.value(u"SELECT length(id) FROM journal_identity"_qs).toInt(), 36);
    for (int serial = 1; serial <= 3; ++serial)
        QCOMPARE(
            raw.value(u"SELECT digest FROM closing WHERE serial = "_qs + QString::number(serial)).toString(),
            digests.at(serial - 1));
    const auto journal = checked(file());
    QVERIFY2(!journal->isReadOnly(), qPrintable(journal->readOnlyReason()));
    QVERIFY(journal->read(numbers.back()).closing == test::sampleClosing(14, 2));
}

void TestJournal::foreignFilesRefusedUntouched_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("database");
    QTest::addColumn<Kind>("kind");
    QTest::newRow("another program's database")
        << QByteArray("CREATE TABLE recettes (nom TEXT)") << true << Kind::NotAJournal;
    QTest::newRow("a text file") << QByteArray("Ceci n'est pas un journal.\n").repeated(300) << false
                                 << Kind::Corrupted;
}

void TestJournal::foreignFilesRefusedUntouched()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, database);
    QFETCH(Kind, kind);
    if (database) {
        RawSqlite raw(file());
        QCOMPARE(raw.exec(QString::fromUtf8(content)), QString());
    } else {
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const QByteArray before = fileDigest(file());
    QVERIFY_FAILS(Journal::open(StoreLocation::sqlite(file())), kind, file());
    QCOMPARE(fileDigest(file()), before);
}

void TestJournal::folderThatCannotBeCreated()
{
    // The folder's parent is a file.
    QFile blocker(file(u"fichier"_qs));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString where = file(u"fichier/kassando/journal.sqlite"_qs);
    QVERIFY_FAILS(Journal::open(StoreLocation::sqlite(where)), Kind::Unwritable,
                  file(u"fichier/kassando"_qs));
}

void TestJournal::unwritableFolder()
{
    const QString folder = file(u"donnees"_qs);
    QVERIFY(QDir().mkpath(folder));
    const QString journalFile = folder + u"/journal.sqlite";
    Journal::open(StoreLocation::sqlite(journalFile))->record(QUuid::createUuid(), test::sampleClosing(9, 0));
    const QByteArray before = fileDigest(journalFile);

    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(journalFile, QFileDevice::ReadOwner);
    {
        const test::WithoutFileCapabilities plainUser;
        // A new journal cannot be made there.
        QVERIFY_FAILS(Journal::open(StoreLocation::sqlite(folder + u"/nouveau.sqlite")), Kind::Unwritable,
                      folder);
        // The journal there still reads; a save says why it cannot record,
        // and the journal is read-only from then on, for that reason.
        const auto journal = checked(journalFile);
        QVERIFY(!journal->isReadOnly());
        QCOMPARE(journal->rows({}).size(), 1u);
        const QUuid key = QUuid::createUuid();
        QVERIFY_FAILS(journal->record(key, test::sampleClosing(9, 1)), Kind::Unwritable, folder);
        QVERIFY(journal->isReadOnly());
        QVERIFY2(journal->readOnlyReason().contains(folder), qPrintable(journal->readOnlyReason()));
        QCOMPARE(journal->rows({}).size(), 1u);
        QVERIFY_FAILS(journal->record(key, test::sampleClosing(9, 1)), Kind::Unwritable, u"réessayez"_qs);
        QCOMPARE(fileDigest(journalFile), before);

        // Once the folder is writable again, the same save goes through.
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(journalFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(journal->record(key, test::sampleClosing(9, 1)).serial, 2);
        QVERIFY(!journal->isReadOnly());
    }
    QCOMPARE(rowCount(journalFile), 2);
}

void TestJournal::diskFull()
{
    const auto journal = Journal::open(StoreLocation::sqlite(file()));
    journal->record(QUuid::createUuid(), test::sampleClosing(10, 0));
    std::int64_t pages = 0;
    {
        RawSqlite raw(file(), QStringLiteral("QSQLITE_OPEN_READONLY"));
        pages = raw.value(u"PRAGMA page_count"_qs).toLongLong();
    }
    journal->limitPagesForTesting(pages);
    // A closing with long observations needs pages the file may not grow to.
    closing::Entry entry = test::sampleClosing(10, 1).entry();
    entry.observations = QString(20000, u'é');
    const closing::Closing big(entry);
    const QUuid key = QUuid::createUuid();
    QVERIFY_FAILS(journal->record(key, big), Kind::DiskFull, QFileInfo(file()).absolutePath());
    QVERIFY_FAILS(journal->record(key, big), Kind::DiskFull, u"plein"_qs);
    QCOMPARE(rowCount(file()), 1);
    QCOMPARE(journal->rows({}).size(), 1u);
    {
        RawSqlite raw(file(), QStringLiteral("QSQLITE_OPEN_READONLY"));
        QCOMPARE(raw.value(u"PRAGMA integrity_check"_qs).toString(), u"ok"_qs);
    }
    // Room again: the same save goes through, once.
    journal->limitPagesForTesting(1 << 30);
    const ClosingNumber number = journal->record(key, big);
    QCOMPARE(number.serial, 2);
    QCOMPARE(journal->read(number).closing.entry().observations, entry.observations);
    QVERIFY(!checked(file())->isReadOnly());
}

void TestJournal::lockedByAnotherProcess_data()
{
    QTest::addColumn<QString>("hold");
    QTest::newRow("a writer holds the file") << u"hold-write"_qs;
    QTest::newRow("exclusive locking mode") << u"hold-exclusive"_qs;
}

void TestJournal::lockedByAnotherProcess()
{
    QFETCH(QString, hold);
    const bool exclusive = hold == u"hold-exclusive";
    auto journal = Journal::open(StoreLocation::sqlite(file()));
    journal->record(QUuid::createUuid(), test::sampleClosing(11, 0));
    // A program in exclusive locking mode takes the file only when no
    // other has it open, and then keeps every other out, readers too.
    if (exclusive)
        journal.reset();

    QProcess holder;
    holder.start(test::childProgram(), {hold, file()});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine(), QByteArray("holding\n"));

    const QUuid key = QUuid::createUuid();
    if (exclusive) {
        QVERIFY_FAILS(Journal::open(StoreLocation::sqlite(file())), Kind::Locked, file());
    } else {
        QVERIFY_FAILS(journal->record(key, test::sampleClosing(11, 1)), Kind::Locked, file());
        QVERIFY_FAILS(Journal::open(StoreLocation::sqlite(file()))->record(key, test::sampleClosing(11, 1)),
                      Kind::Locked, u"un autre programme"_qs);
    }
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));
    QCOMPARE(holder.exitCode(), 0);
    if (exclusive)
        journal = Journal::open(StoreLocation::sqlite(file()));
    QCOMPARE(journal->record(key, test::sampleClosing(11, 1)).serial, 2);
    QCOMPARE(rowCount(file()), 2);
}

void TestJournal::corruptedFile_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("readable");
    QTest::newRow("a page of the table overwritten") << u"page"_qs << true;
    QTest::newRow("one letter of an observation changed") << u"letter"_qs << true;
    QTest::newRow("the file's header overwritten") << u"header"_qs << false;
}

void TestJournal::corruptedFile()
{
    QFETCH(QString, damage);
    QFETCH(bool, readable);
    {
        const auto journal = Journal::open(StoreLocation::sqlite(file()));
        for (int i = 0; i < 200; ++i)
            journal->record(QUuid::createUuid(), test::sampleClosing(12, i));
    }
    {
        // Everything into the file itself, no write-ahead log left beside it.
        RawSqlite raw(file());
        raw.exec(u"PRAGMA wal_checkpoint(TRUNCATE)"_qs);
        raw.exec(u"PRAGMA journal_mode = DELETE"_qs);
    }
    QFile f(file());
    QVERIFY(f.open(QIODevice::ReadWrite));
    const QByteArray content = f.readAll();
    if (damage == u"page") {
        f.seek(content.size() / 2 + 123);
        f.write(QByteArray(300, '\xA5'));
    } else if (damage == u"letter") {
        const qsizetype at = content.indexOf("clôture 57");
        QVERIFY(at > 0);
        f.seek(at);
        f.write("C");
    } else {
        f.seek(0);
        f.write(QByteArray(100, 'X'));
    }
    f.close();
    const QByteArray before = fileDigest(file());

    if (!readable) {
        QVERIFY_FAILS(Journal::open(StoreLocation::sqlite(file())), Kind::Corrupted, file());
        QCOMPARE(fileDigest(file()), before);
        return;
    }
    const auto journal = Journal::open(StoreLocation::sqlite(file()));
    // It reads at once, and its check finds the damage.
    QVERIFY(!journal->rows({}, {std::nullopt, 5}).empty());
    journal->waitForCheck();
    QVERIFY(journal->isChecked());
    QVERIFY(journal->isReadOnly());
    QVERIFY2(journal->readOnlyReason().contains(u"endommagé"), qPrintable(journal->readOnlyReason()));
    QVERIFY2(journal->readOnlyReason().contains(file()), qPrintable(journal->readOnlyReason()));
    if (damage == u"letter")
        QVERIFY2(journal->readOnlyReason().contains(u"n°"_qs + QChar(0x00A0)),
                 qPrintable(journal->readOnlyReason()));
    // What can still be read reads: the newest closings at least.
    QVERIFY(!journal->rows({}, {std::nullopt, 5}).empty());
    QVERIFY_FAILS(journal->record(QUuid::createUuid(), test::sampleClosing(12, 500)), Kind::ReadOnly, file());
    QCOMPARE(fileDigest(file()), before);
    QCOMPARE(QFileInfo::exists(file()), true);
}

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
