// Suivi's figures, the month's and the year's recap and the cash entries
// for the accountant, on a real SQLite file whose closings include
// corrections (and a correction of a correction): every expected figure is
// worked out here from the closings the test recorded, the corrected ones
// left out by the test's own bookkeeping; the entries are read back by a
// parser of their own.
#include "journal/Journal.h"
#include "journal/browse/CashEntries.h"
#include "journal/browse/CashRecap.h"
#include "journal/browse/FollowUpFigures.h"
#include "journal/browse/FollowUpSettings.h"
#include "tests/FollowUpScript.h"
#include "tests/support/journal/JournalFiles.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <optional>
#include <set>

using namespace kassando;
using namespace kassando::journal;
using kassando::test::ClosingFigures;
using kassando::test::JournalFile;
using kassando::test::Recorded;
using kassando::test::recordScript;

namespace {

// Both ends belong to the period, and a null date leaves its side open. Two null dates therefore
// take in every day, which is how the rows for "everything" work.
bool inPeriod(QDate day, QDate from, QDate to)
{
    return (from.isNull() || day >= from) && (to.isNull() || day <= to);
}

// What one line of Suivi should say about a till or a cashier. The largest shortage is kept as a
// negative number and starts at 0, so it stays 0 for someone who was never short.
struct Expected
{
    std::int64_t closings = 0, shortages = 0, surpluses = 0, beyond = 0;
    Cents sum = 0, largestShortage = 0;
};

// The entries file as an accounting program reads it: a header, then lines
// of fields split at the separator, CRLF line ends.
struct EntriesFile
{
    QStringList header;
    QList<QStringList> lines;
};

// Reads the bytes without any help from the writer's code. Fields are split at each separator with
// no quoting, so a separator inside a name would shift the columns and show up in the check for 18
// fields. On a missing final CRLF it returns an empty header, which fails the caller's header
// comparison.
EntriesFile parseEntries(const QByteArray &bytes, QChar separator)
{
    EntriesFile file;
    const QString text = QString::fromUtf8(bytes);
    if (!text.endsWith(u"\r\n")) {
        qWarning("no CRLF at the end");
        return file;
    }
    QStringList records = text.split(QStringLiteral("\r\n"));
    // The text ends in CRLF, so the split leaves an empty piece at the end: "a\r\nb\r\n" gives
    // "a", "b" and "". Dropping it is right only because the ending was checked above.
    records.removeLast();
    file.header = records.takeFirst().split(separator);
    for (const QString &record : records)
        file.lines << record.split(separator);
    return file;
}

// "1413,76" as cents; -1 and a warning for anything else.
Cents fileAmount(const QString &text)
{
    // Accepts digits, a decimal comma and exactly two decimals. A sign is refused: the column,
    // debit or credit, gives the direction. "1413,76" becomes 1413 * 100 + 76 = 141376.
    static const QRegularExpression amount(QStringLiteral("^(\\d+),(\\d\\d)$"));
    const QRegularExpressionMatch m = amount.match(text);
    if (!m.hasMatch()) {
        qWarning("not an amount: %s", qPrintable(text));
        // The amounts expected in the file are zero or positive, so -1 matches none of them and
        // the comparison in the test fails.
        return -1;
    }
    return m.captured(1).toLongLong() * 100 + m.captured(2).toLongLong();
}

} // namespace

// Each test that needs closings records the same script into a fresh journal and then opens that
// file to compute from it. Recorded keeps three lists with a common index: the figures of a step,
// whether it is still current, and its number. The expected values come from walking these lists,
// with the corrected steps skipped, and the "written out" tests check that walk against literal
// numbers.
class TestFollowUp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // ---- Suivi -----------------------------------------------------------------

    void figuresPerTillAndCashier_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("tills");
        QTest::addColumn<qint64>("tolerance");
        QTest::newRow("everything") << QDate() << QDate() << QStringList() << qint64(100);
        QTest::newRow("February") << QDate(2027, 2, 1) << QDate(2027, 2, 28) << QStringList() << qint64(100);
        QTest::newRow("Nord and Centre")
            << QDate() << QDate() << QStringList{u"Nord"_qs, u"Centre"_qs} << qint64(100);
        QTest::newRow("Sud alone") << QDate() << QDate() << QStringList{u"Sud"_qs} << qint64(100);
        // With a tolerance of 0, an écart of a single cent already counts as beyond it, and only
        // an exact count does not.
        QTest::newRow("no tolerance") << QDate() << QDate() << QStringList() << qint64(0);
        QTest::newRow("5 € tolerated") << QDate() << QDate() << QStringList() << qint64(500);
        // No closing falls on this day, so there must be no lines at all, not lines filled with
        // zeros.
        QTest::newRow("a day without closings")
            << QDate(2027, 1, 5) << QDate(2027, 1, 5) << QStringList() << qint64(100);
    }

    void figuresPerTillAndCashier()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, tills);
        QFETCH(qint64, tolerance);
        JournalFile file;
        const Recorded r = recordScript(file);

        // Ordered maps, because the lines are compared in order: by name, with "(" before the
        // letters, so the cashiers left blank come first.
        std::map<QString, Expected> byTill, byCashier;
        for (std::size_t i = 0; i < r.steps.size(); ++i) {
            const ClosingFigures &f = r.steps[i].figures;
            // A corrected step is skipped whole, and the correction that replaced it counts under
            // its own till, day and cashier. An empty till list means all tills.
            if (!r.current[i] || !inPeriod(f.day, from, to) || (!tills.isEmpty() && !tills.contains(f.till)))
                continue;
            const QString cashier = f.countedBy.isEmpty() ? u"(non renseigné)"_qs : f.countedBy;
            // The same closing goes into one till line and one cashier line. Entries are created
            // here and nowhere else, so each one has at least one closing, and the mean below
            // never divides by zero.
            for (Expected *e : {&byTill[f.till], &byCashier[cashier]}) {
                ++e->closings;
                e->sum += f.ecart();
                // The comparison adds 1 or 0. An écart of exactly 0 is neither a shortage nor a
                // surplus, so the two counts need not add up to the closings.
                e->shortages += f.ecart() < 0;
                e->surpluses += f.ecart() > 0;
                // Strictly greater: with a tolerance of 100, an écart of -100 is not counted and
                // one of -101 is.
                e->beyond += qAbs(f.ecart()) > tolerance;
                e->largestShortage = std::min(e->largestShortage, f.ecart());
            }
        }

        FollowUpSettings settings;
        settings.tolerance = tolerance;
        const auto journal = file.open();
        const FollowUpFigures got = FollowUpFigures::compute(*journal, {from, to, tills}, settings);
        const auto check = [](const std::vector<FollowUpLine> &lines,
                              const std::map<QString, Expected> &wanted, FollowUpLine::Kind kind) {
            // Must come before the loop, which moves w along with the lines. With equal sizes w
            // cannot run past the end of the map.
            QCOMPARE(lines.size(), wanted.size());
            auto w = wanted.begin();
            for (const FollowUpLine &line : lines) {
                QCOMPARE(line.kind, kind);
                QCOMPARE(line.name, w->first);
                QCOMPARE(line.closings, w->second.closings);
                QCOMPARE(line.ecartSum, w->second.sum);
                QCOMPARE(line.shortages, w->second.shortages);
                QCOMPARE(line.surpluses, w->second.surpluses);
                QCOMPARE(line.largestShortage, w->second.largestShortage);
                QCOMPARE(line.beyondTolerance, w->second.beyond);
                // The mean to the cent, halves away from zero, from the sum.
                const double mean = double(w->second.sum) / double(w->second.closings);
                // llround takes halves away from zero, so a sum of -451 over 2 closings, -225.5,
                // gives -226. Rounding upwards would give -225.
                QCOMPARE(line.meanEcart(), Cents(std::llround(mean)));
                ++w;
            }
        };
        check(got.tills, byTill, FollowUpLine::Kind::Till);
        check(got.cashiers, byCashier, FollowUpLine::Kind::Cashier);
    }

    // The figures of the script written out once, so that the bookkeeping
    // above is itself checked.
    void figuresOfEverythingWrittenOut()
    {
        JournalFile file;
        recordScript(file);
        const auto journal = file.open();
        // Empty braces leave both dates null and the till list empty, so the whole journal is
        // taken.
        const FollowUpFigures got = FollowUpFigures::compute(*journal, {}, FollowUpSettings{});
        QCOMPARE(got.tills.size(), std::size_t(3));
        const FollowUpLine &centre = got.tills[0];
        QCOMPARE(centre.name, u"Centre"_qs);
        QCOMPARE(centre.closings, 2);          // 6 and 11
        // That is -451 cents. Had the two corrected écarts stayed in, the sum would be 1100 cents
        // higher.
        QCOMPARE(centre.ecartSum, -101 - 350); // not the corrected +10,00 and +1,00
        QCOMPARE(centre.largestShortage, -350);
        QCOMPARE(centre.beyondTolerance, 2);
        QCOMPARE(centre.meanEcart(), -226); // −225,5 away from zero
        const FollowUpLine &nord = got.tills[1];
        QCOMPARE(nord.closings, 5); // 0, 3, 8, 10, 13
        QCOMPARE(nord.ecartSum, -250 - 100 - 2000 + 10);
        QCOMPARE(nord.shortages, 3);
        QCOMPARE(nord.surpluses, 1);
        QCOMPARE(nord.largestShortage, -2000);
        QCOMPARE(nord.beyondTolerance, 2); // −2,50 and −20,00; −1,00 is at the tolerance
        const FollowUpLine &sud = got.tills[2];
        QCOMPARE(sud.closings, 3); // 2, 7, 12
        QCOMPARE(sud.ecartSum, 40 - 5);
        QCOMPARE(sud.beyondTolerance, 0);
        // The cashiers' closings, 1 + 5 + 4, make 10, as do the tills' 2 + 5 + 3: both groupings
        // share out the same closings.
        QCOMPARE(got.cashiers.size(), std::size_t(3));
        QCOMPARE(got.cashiers[0].name, u"(non renseigné)"_qs);
        QCOMPARE(got.cashiers[0].closings, 1);
        QCOMPARE(got.cashiers[1].name, u"Léa"_qs);
        QCOMPARE(got.cashiers[1].closings, 5); // 0, 3, 8, 11, 13
        QCOMPARE(got.cashiers[2].name, u"Marc"_qs);
        QCOMPARE(got.cashiers[2].closings, 4); // 2, 6, 10, 12
    }

    void settingsKeepTheirDefaultsAndWhatIsSet()
    {
        QTemporaryDir folder;
        QSettings ini(folder.filePath(u"k.ini"_qs), QSettings::IniFormat);
        // Read from a file that does not exist yet, so each value comes from the defaults.
        const FollowUpSettings defaults = FollowUpSettings::load(ini);
        QCOMPARE(defaults.tolerance, Cents(100));
        QCOMPARE(defaults.cashAccount, u"530"_qs);
        QCOMPARE(defaults.transferAccount, u"580"_qs);
        QCOMPARE(defaults.shortageAccount, u"658"_qs);
        QCOMPARE(defaults.surplusAccount, u"758"_qs);
        QVERIFY(!defaults.barSeparator);
        FollowUpSettings set;
        set.tolerance = 250;
        set.cashAccount = u"53000000"_qs;
        set.journalCode = u"CAI"_qs;
        set.barSeparator = true;
        set.save(ini);
        const FollowUpSettings read = FollowUpSettings::load(ini);
        QCOMPARE(read.tolerance, Cents(250));
        QCOMPARE(read.cashAccount, u"53000000"_qs);
        QCOMPARE(read.journalCode, u"CAI"_qs);
        QVERIFY(read.barSeparator);
        // Values spoilt by hand: a word where a number belongs, and an account made only of
        // blanks. Each must fall back to its default instead of giving a tolerance of 0 or entries
        // without an account.
        ini.setValue(u"suivi/tolerance_cents"_qs, u"beaucoup"_qs);
        ini.setValue(u"suivi/account_cash"_qs, u"  "_qs);
        const FollowUpSettings spoilt = FollowUpSettings::load(ini);
        QCOMPARE(spoilt.tolerance, Cents(100));
        QCOMPARE(spoilt.cashAccount, u"530"_qs);
    }

    // ---- The recaps --------------------------------------------------------------

    void recapOfAMonthAndOfAYear_data()
    {
        QTest::addColumn<bool>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("tills");
        QTest::addColumn<QString>("title");
        QTest::newRow("February") << false << 2 << QStringList()
                                  << u"Récapitulatif du mois de février 2027"_qs;
        QTest::newRow("January, Centre")
            << false << 1 << QStringList{u"Centre"_qs} << u"Récapitulatif du mois de janvier 2027"_qs;
        // Two things at once: "de" becomes "d’" before a vowel, and a month without closings still
        // gets a recap, with no lines but with its running totals.
        QTest::newRow("April, nothing")
            << false << 4 << QStringList() << u"Récapitulatif du mois d’avril 2027"_qs;
        // The month is not used for a year, hence the 0.
        QTest::newRow("the year") << true << 0 << QStringList() << u"Récapitulatif de l’année 2027"_qs;
        QTest::newRow("the year, Nord and Sud")
            << true << 0 << QStringList{u"Nord"_qs, u"Sud"_qs} << u"Récapitulatif de l’année 2027"_qs;
    }

    void recapOfAMonthAndOfAYear()
    {
        QFETCH(bool, year);
        QFETCH(int, month);
        QFETCH(QStringList, tills);
        QFETCH(QString, title);
        JournalFile file;
        const Recorded r = recordScript(file);
        const QDate from = year ? QDate(2027, 1, 1) : QDate(2027, month, 1);
        // The month's last day is found by going one month on and one day back: 1 February gives 1
        // March, then 28 February. This needs no table of month lengths.
        const QDate to = year ? QDate(2027, 12, 31) : from.addMonths(1).addDays(-1);

        // Worked out from the script: the lines by day and till, the sums.
        struct Sums
        {
            std::int64_t closings = 0;
            Cents counted = 0, expected = 0, ecart = 0, floatKept = 0, bank = 0;
            void add(const ClosingFigures &f)
            {
                ++closings;
                counted += f.counted;
                expected += f.expected;
                ecart += f.ecart();
                floatKept += f.floatKept;
                bank += f.bank();
            }
        };
        // The key sorts by day first and then by till, the order the recap's lines must have.
        // Several closings of one till on one day add up in one line.
        std::map<std::pair<QDate, QString>, Sums> lines;
        // Three sums that contain one another, all ending at the period's last day: the period
        // itself, the year so far, and everything since the journal began. For a whole year the
        // first two are equal.
        Sums total, sinceJanuary, perpetual;
        std::optional<std::size_t> first, last;
        for (std::size_t i = 0; i < r.steps.size(); ++i) {
            const ClosingFigures &f = r.steps[i].figures;
            // Later closings are left out here, before any sum is touched, so a recap of February
            // must not change once March has been recorded.
            if (!r.current[i] || (!tills.isEmpty() && !tills.contains(f.till)) || f.day > to)
                continue;
            perpetual.add(f);
            if (f.day >= QDate(2027, 1, 1))
                sinceJanuary.add(f);
            if (f.day >= from) {
                total.add(f);
                lines[{f.day, f.till}].add(f);
                if (!first)
                    first = i;
                last = i;
            }
        }
        const auto same = [](const RecapSums &got, const Sums &want) {
            return got.closings == want.closings && got.counted == want.counted &&
                   got.expected == want.expected && got.ecart == want.ecart &&
                   got.floatKept == want.floatKept && got.bank == want.bank;
        };

        const auto journal = file.open();
        const CashRecap recap =
            year ? CashRecap::year(*journal, 2027, tills) : CashRecap::month(*journal, 2027, month, tills);
        QCOMPARE(recap.title(), title);
        QCOMPARE(recap.from, from);
        QCOMPARE(recap.to, to);
        QCOMPARE(recap.lines.size(), lines.size());
        auto w = lines.begin();
        // The year's running sum, over all the chosen tills together and not per till. It starts
        // with what was closed between 1 January and the period, which for January or a whole year
        // is nothing.
        Sums running;
        for (std::size_t i = 0; i < r.steps.size(); ++i) // before the period, since 1 January
            if (r.current[i] && r.steps[i].figures.day >= QDate(2027, 1, 1) &&
                r.steps[i].figures.day < from && (tills.isEmpty() || tills.contains(r.steps[i].figures.till)))
                running.add(r.steps[i].figures);
        for (const RecapLine &line : recap.lines) {
            QCOMPARE(line.day, w->first.first);
            QCOMPARE(line.till, w->first.second);
            QVERIFY2(same(line.sums, w->second), qPrintable(line.day.toString() + u' ' + line.till));
            // Added before the comparison, because a line's sinceJanuary includes the line itself.
            // In February the écart starts at -201 from January, and the three lines take it to
            // -2191, -2196 and -2546.
            running.closings += w->second.closings;
            running.counted += w->second.counted;
            running.expected += w->second.expected;
            running.ecart += w->second.ecart;
            running.floatKept += w->second.floatKept;
            running.bank += w->second.bank;
            QVERIFY(same(line.sinceJanuary, running));
            ++w;
        }
        QVERIFY(same(recap.total, total));
        QVERIFY(same(recap.sinceJanuary, sinceJanuary));
        QVERIFY(same(recap.perpetual, perpetual));
        // A period without closings has no numbers to give, so both sides must be empty together.
        QCOMPARE(recap.first.has_value(), first.has_value());
        if (first) {
            // The lowest and highest numbers, which need not be the first
            // and last day's: a correction is numbered when recorded.
            ClosingNumber low = r.numbers[*first], high = r.numbers[*first];
            // Goes through the period again for the extremes, starting from one number known to be
            // in it. A correction of an early day can carry the highest number of the month.
            for (std::size_t i = 0; i < r.steps.size(); ++i) {
                const ClosingFigures &f = r.steps[i].figures;
                if (r.current[i] && f.day >= from && f.day <= to &&
                    (tills.isEmpty() || tills.contains(f.till))) {
                    low = std::min(low, r.numbers[i]);
                    high = std::max(high, r.numbers[i]);
                }
            }
            QCOMPARE(recap.first->text(), low.text());
            QCOMPARE(recap.last->text(), high.text());
        }
    }

    // February written out: the corrected Sud +10,00 replaced by −0,05.
    void februaryWrittenOut()
    {
        JournalFile file;
        recordScript(file);
        const auto journal = file.open();
        const CashRecap recap = CashRecap::month(*journal, 2027, 2);
        QCOMPARE(recap.lines.size(), std::size_t(3)); // 1 Nord (two closings), 1 Sud, 26 Centre
        QCOMPARE(recap.lines[0].till, u"Nord"_qs);
        QCOMPARE(recap.lines[0].sums.closings, 2);
        QCOMPARE(recap.lines[0].sums.ecart, -2000 + 10);
        QCOMPARE(recap.lines[1].till, u"Sud"_qs);
        QCOMPARE(recap.lines[1].sums.ecart, -5);
        QCOMPARE(recap.total.ecart, -2000 + 10 - 5 - 350);
        // January's three écarts come first, the 0 standing for a closing that was exact, and
        // February's four follow: -2546 in all.
        QCOMPARE(recap.sinceJanuary.ecart, -100 - 101 + 0 - 2000 + 10 - 5 - 350);
        // Adds the two closings made before 2027, -250 and +40, which gives -2756.
        QCOMPARE(recap.perpetual.ecart, -250 + 40 - 100 - 101 + 0 - 2000 + 10 - 5 - 350);
        QCOMPARE(recap.perpetual.closings, 9); // 0, 2, 3, 6, 7, 8, 10, 11, 12
    }

    // ---- The cash entries ----------------------------------------------------------

    void entriesReadBackBalanced_data()
    {
        QTest::addColumn<bool>("bar");
        QTest::addColumn<bool>("ownAccounts");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("tills");
        QTest::newRow("tab, the default accounts, everything")
            << false << false << QDate() << QDate() << QStringList();
        QTest::newRow("bar, own accounts, the year 2027")
            << true << true << QDate(2027, 1, 1) << QDate(2027, 12, 31) << QStringList();
        QTest::newRow("tab, February, Sud")
            << false << false << QDate(2027, 2, 1) << QDate(2027, 2, 28) << QStringList{u"Sud"_qs};
        // The file must then hold its header and nothing more, which is still a complete file
        // ending in CRLF.
        QTest::newRow("bar, a day without closings")
            << true << false << QDate(2027, 1, 5) << QDate(2027, 1, 5) << QStringList();
    }

    void entriesReadBackBalanced()
    {
        QFETCH(bool, bar);
        QFETCH(bool, ownAccounts);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, tills);
        JournalFile file;
        const Recorded r = recordScript(file);
        FollowUpSettings settings;
        if (ownAccounts) {
            // Each value differs from its default, so an account fixed in the writer, or two
            // swapped ones, would be noticed.
            settings.journalCode = u"CAI"_qs;
            settings.cashAccount = u"53100000"_qs;
            settings.transferAccount = u"58100000"_qs;
            settings.shortageAccount = u"65800000"_qs;
            settings.surplusAccount = u"75800000"_qs;
        }
        const QChar sep = bar ? u'|' : u'\t';

        const auto journal = file.open();
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        // The separator is passed as an argument, while barSeparator in the settings keeps its
        // default even in the bar rows, so the argument is what must decide.
        const CashEntries::Written written = CashEntries::write(
            *journal, from, to, tills, settings,
            bar ? CashEntries::Separator::Bar : CashEntries::Separator::Tab, buffer, u"e.txt"_qs);
        const EntriesFile got = parseEntries(buffer.data(), sep);
        QCOMPARE(
            got.header,
            (QStringList{u"JournalCode"_qs, u"JournalLib"_qs, u"EcritureNum"_qs, u"EcritureDate"_qs,
                         u"CompteNum"_qs, u"CompteLib"_qs, u"CompAuxNum"_qs, u"CompAuxLib"_qs, u"PieceRef"_qs,
                         u"PieceDate"_qs, u"EcritureLib"_qs, u"Debit"_qs, u"Credit"_qs, u"EcritureLet"_qs,
                         u"DateLet"_qs, u"ValidDate"_qs, u"Montantdevise"_qs, u"Idevise"_qs}));

        // What the entries must be: per current closing in the period, the
        // deposit, then the shortage or the surplus, each debit and credit.
        struct Want
        {
            // One balanced entry, which becomes two lines in the file. The amount is positive, and
            // the choice of accounts says which way the money went.
            QString piece;
            QDate day;
            QString debit, credit;
            Cents amount;
        };
        std::vector<std::pair<QDate, std::size_t>> order;
        for (std::size_t i = 0; i < r.steps.size(); ++i) {
            const ClosingFigures &f = r.steps[i].figures;
            if (r.current[i] && inPeriod(f.day, from, to) && (tills.isEmpty() || tills.contains(f.till)))
                order.push_back({f.day, i});
        }
        // The pairs compare by day and then by index. A correction recorded weeks later therefore
        // stands among the closings of the day it corrects.
        std::sort(order.begin(), order.end()); // by day, then as recorded
        std::vector<Want> wanted;
        for (const auto &[day, i] : order) {
            const ClosingFigures &f = r.steps[i].figures;
            const QString piece = r.numbers[i].text();
            // A deposit moves money from the cash account to the transfer account. With nothing
            // banked there is no entry, since one of 0,00 would say nothing.
            if (f.bank() > 0)
                wanted.push_back({piece, day, settings.transferAccount, settings.cashAccount, f.bank()});
            // The sign is turned for the file: an écart of -5 cents becomes 0,05 debited to the
            // shortage account and credited to cash. A surplus goes the other way, with cash
            // debited.
            if (f.ecart() < 0)
                wanted.push_back({piece, day, settings.shortageAccount, settings.cashAccount, -f.ecart()});
            if (f.ecart() > 0)
                wanted.push_back({piece, day, settings.cashAccount, settings.surplusAccount, f.ecart()});
        }
        // Counts closings, not entries: one with no deposit and no écart is counted here although
        // it writes no line.
        QCOMPARE(written.closings, std::int64_t(order.size()));
        QCOMPARE(written.entries, std::int64_t(wanted.size()));
        // Keeps the loop below within bounds, because it reads two lines for each wanted entry.
        QCOMPARE(got.lines.size(), qsizetype(2 * wanted.size()));

        static const QRegularExpression date(QStringLiteral("^\\d{8}$"));
        const std::set<QString> accounts{settings.cashAccount, settings.transferAccount,
                                         settings.shortageAccount, settings.surplusAccount};
        std::set<QString> piecesDone;
        QString previousPiece;
        for (qsizetype l = 0; l < got.lines.size(); l += 2) {
            const Want &want = wanted[std::size_t(l / 2)];
            const QStringList &debit = got.lines[l];
            const QStringList &credit = got.lines[l + 1];
            for (const QStringList *line : {&debit, &credit}) {
                QCOMPARE(line->size(), 18);
                QCOMPARE(line->at(0), settings.journalCode);
                QCOMPARE(line->at(2), QString::number(l / 2 + 1)); // numbered in order, from 1
                // The entry's date, the piece's date and the validation date. The pattern fixes
                // the eight digits, and the parse after it refuses a day that does not exist, such
                // as 20270230.
                for (int column : {3, 9, 15}) {
                    QVERIFY2(date.match(line->at(column)).hasMatch(), qPrintable(line->at(column)));
                    QVERIFY(QDate::fromString(line->at(column), u"yyyyMMdd"_qs).isValid());
                }
                QCOMPARE(line->at(3), want.day.toString(u"yyyyMMdd"_qs));
                QCOMPARE(line->at(8), want.piece);
                QVERIFY(accounts.count(line->at(4)));
                // The two currency columns stay empty but must be present, or the line would not
                // have its 18 fields.
                QCOMPARE(line->at(16), QString());
                QCOMPARE(line->at(17), QString());
            }
            QCOMPARE(debit.at(4), want.debit);
            QCOMPARE(credit.at(4), want.credit);
            // Balanced: what the one line debits the other credits.
            QCOMPARE(fileAmount(debit.at(11)), want.amount);
            QCOMPARE(fileAmount(debit.at(12)), Cents(0));
            QCOMPARE(fileAmount(credit.at(11)), Cents(0));
            QCOMPARE(fileAmount(credit.at(12)), want.amount);
            // A closing's entries follow one another: its piece never
            // comes back once another began.
            if (debit.at(8) != previousPiece) {
                // A deposit and a shortage of one closing follow each other with the same piece,
                // which the condition above lets pass. The order A, A, B, A would fail at the last
                // A.
                QVERIFY2(!piecesDone.count(debit.at(8)), qPrintable(debit.at(8)));
                piecesDone.insert(debit.at(8));
                previousPiece = debit.at(8);
            }
        }
    }

    void entriesWriteFailureNamesTheFile()
    {
        JournalFile file;
        recordScript(file);
        const auto journal = file.open();
        QBuffer readOnly;
        // A buffer opened for reading refuses each write, which stands in for a full or removed
        // disk without needing one.
        QVERIFY(readOnly.open(QIODevice::ReadOnly));
        try {
            CashEntries::write(*journal, {}, {}, {}, FollowUpSettings{}, CashEntries::Separator::Tab,
                               readOnly, u"/media/clé/écritures.txt"_qs);
            // Reached only if the write reported nothing. Without this line a silent failure, and
            // so a missing file for the accountant, would pass.
            QFAIL("no error");
        } catch (const Error &error) {
            QVERIFY2(error.message().contains(u"/media/clé/écritures.txt"_qs), qPrintable(error.message()));
        }
    }
};

// Starts a QCoreApplication only: these tests use no window and can run without a display.
QTEST_GUILESS_MAIN(TestFollowUp)
#include "tst_followup.moc"
