// The journal as its window reads it, on a real SQLite file: the table
// loaded a page at a time, the cells and the écart in words, the filters and
// their totals, and the CSV export read back by a parser of its own.
#include "journal/Journal.h"
#include "journal/browse/JournalCsv.h"
#include "journal/browse/JournalTableModel.h"
#include "journal/browse/JournalTexts.h"
#include "tests/support/journal/JournalFiles.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QColor>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>

#include <algorithm>
#include <set>

using namespace kassando;
using namespace kassando::journal;
using kassando::test::ClosingFigures;
using kassando::test::JournalFile;

namespace {

// These characters are given by code point because in an editor they look like a plain space or
// hyphen. In the expected texts U+202F groups thousands, stands before the colon and pads the
// inside of guillemets, while U+00A0 stands before the euro sign.
const QString nnbsp = QString(QChar(0x202F));
const QString nbsp = QString(QChar(0x00A0));
const QString minus = QString(QChar(0x2212));
// Built from nbsp, so it has to stay below it: objects at namespace scope in one source file are
// initialised in the order they are defined.
const QString euro = nbsp + QString(QChar(0x20AC));

// The weekday matters as well as the date: cases are named after days counted from here,
// addDays(4) being the Friday and addDays(5) the Saturday of the same week.
const QDate kMonday(2027, 1, 4);

// Three tills over a week: Nord and Sud in one shop, Centre in another;
// each closing's figures chosen so that shortages, surpluses and even
// closings mix. Index i is recorded i-th.
std::vector<ClosingFigures> week()
{
    std::vector<ClosingFigures> closings;
    const QStringList tills{QStringLiteral("Nord"), QStringLiteral("Sud"), QStringLiteral("Centre")};
    // Days run outside and tills inside, so a closing's index is day * 3 + t: 4 is Tuesday's Sud
    // and 14 is Friday's Centre. Tests pick closings by these indexes, so another loop order or a
    // fourth till would silently move them.
    for (int day = 0; day < 7; ++day) {
        for (int t = 0; t < 3; ++t) {
            ClosingFigures f;
            f.shop = t == 2 ? QStringLiteral("Épicerie du Marché") : QStringLiteral("Boulangerie Martin");
            f.till = tills.at(t);
            f.day = kMonday.addDays(day);
            // With 1234 cents a day and 77 a till, no two closings of the week share a counted
            // amount, so a row that carries another closing's figures is noticed.
            f.counted = 100000 + 1234 * day + 77 * t;
            // Raising the expected amount makes a shortage, lowering it a surplus. On Monday Nord
            // counts 100000 against 99950, 50 over; Sud is even; Centre counts 100154 against
            // 100304, 150 short. When not even, the three tills are off by 50, 100 and 150 cents,
            // which is below, at and above the tolerance of 100 that the CSV test expects.
            f.expected = f.counted + ((day + t) % 3 - 1) * (50 * (t + 1)); // −, 0 or + by turns
            f.floatKept = 15000;
            closings.push_back(f);
        }
    }
    return closings;
}

// A CSV file as a spreadsheet reads it: fields split at ";" outside quotes,
// "" inside quotes a quote, records ended by CRLF.
QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> records;
    QStringList fields;
    QString field;
    // The only state carried between characters besides the text gathered so far. While it is set,
    // ";" and line ends are plain data: "a;b";c gives the two fields a;b and c.
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // The doubled quote has to be tried before the single one, otherwise the first of the
            // pair would end the field. The second quote is skipped here, so """x""" reads as "x"
            // with its quotes.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            fields << field;
            // A CR counts as a record end only with an LF right after it; a lone CR or LF falls
            // through to the last branch and stays in the field, where a comparison will show it.
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            fields << field;
            records << fields;
            fields.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // After a final CRLF both are empty, so a well-ended file gains no blank record. Text ending
    // in "a;" still has the field a pending and gives a last record of a and an empty field.
    if (!field.isEmpty() || !fields.isEmpty())
        records << (fields << field); // an unterminated last record
    return records;
}

// "1413,76" or "-4,50" as cents; -1 and a failure for anything else.
Cents csvAmount(const QString &text)
{
    // Exactly two decimals, a comma and an ASCII hyphen are required. A grouping space, a euro
    // sign or the typographic minus of the window's texts makes the match fail, so this also
    // checks the export's number format.
    static const QRegularExpression amount(QStringLiteral("^(-?)(\\d+),(\\d\\d)$"));
    const QRegularExpressionMatch m = amount.match(text);
    if (!m.hasMatch()) {
        // QFAIL and QCOMPARE return without a value and do not fit in a function that returns one.
        // The log keeps the bad text, and the caller's comparison then fails on the −1, because no
        // amount compared through here is minus one cent: the écarts of week() are multiples of
        // 50.
        qWarning("not an amount: %s", qPrintable(text));
        return -1;
    }
    // The sign is applied to the whole amount at the end, since parsing "-0" as a number would
    // lose it: "-0,50" becomes 0 * 100 + 50 and then −50.
    const Cents value = m.captured(2).toLongLong() * 100 + m.captured(3).toLongLong();
    return m.captured(1).isEmpty() ? value : -value;
}

} // namespace

// Each slot builds its own JournalFile, records closings, opens the journal and reads it back
// through JournalTableModel or JournalCsv, so no test depends on what another one wrote. Expected
// results come from the ClosingFigures that were recorded and not from a second query. A slot with
// a _data twin runs once per row of that twin, and its QFETCH names must match the column names
// there.
class TestJournalBrowse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // ---- Loading a page at a time ----------------------------------------------

    void firstPageThenMoreAsTheListScrolls_data()
    {
        QTest::addColumn<bool>("currentOnly");
        QTest::newRow("every closing") << false;
        QTest::newRow("the current ones") << true;
    }

    // Loads 451 closings in pages of 200. The single correction targets the very first closing, so
    // the two scopes differ only in the last row of the last page: 451 rows with every closing,
    // 450 with the current ones.
    void firstPageThenMoreAsTheListScrolls()
    {
        QFETCH(bool, currentOnly);
        JournalFile file;
        std::vector<ClosingFigures> many;
        // Three closings share each day, so the day alone cannot decide the order of rows and a
        // page boundary can fall between closings of one day.
        for (int i = 0; i < 450; ++i)
            many.push_back({QStringLiteral("Boutique"), QStringLiteral("Caisse 1"), kMonday.addDays(i / 3),
                            10000 + i, 10000, 5000});
        std::vector<ClosingNumber> recorded = file.record(many);
        const auto journal = file.open();
        // The first closing corrected by a 451st: every page but the last
        // the same under both scopes.
        recorded.push_back(
            journal->record(QUuid::createUuid(), test::closingOf(many.front()), recorded.front()));
        // The recorded numbers reversed are the list from newest to oldest. The corrected closing
        // was recorded first, hence it is last here and pop_back is enough to drop it.
        std::vector<ClosingNumber> wanted(recorded.rbegin(), recorded.rend());
        if (currentOnly)
            wanted.pop_back();
        JournalTableModel model(*journal);
        // Attached before setFilter so that it follows the model through the reset and through
        // each fetchMore. It checks the signals and indexes against the rules for item models and
        // reports a breach as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        JournalFilter filter;
        filter.scope = currentOnly ? JournalFilter::Scope::Current : JournalFilter::Scope::All;
        model.setFilter(filter);

        QCOMPARE(model.rowCount(), 200);
        QCOMPARE(model.totals().closings, qint64(wanted.size())); // every closing, loaded or not
        QVERIFY(model.canFetchMore({}));
        // The view normally makes this call as it scrolls; here it is made by hand. Rows go 200,
        // 400, then 451 or 450, the last page being a partial one.
        model.fetchMore({});
        QCOMPARE(model.rowCount(), 400);
        model.fetchMore({});
        QCOMPARE(model.rowCount(), int(wanted.size()));
        QVERIFY(!model.canFetchMore({}));
        // A call after the end has to leave the rows as they are; a view may ask again, and rows
        // appended twice would show up in the count.
        model.fetchMore({});
        QCOMPARE(model.rowCount(), int(wanted.size()));

        // Newest first, each closing once: the recorded numbers backwards.
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(model.closingAt(row).number, wanted.at(std::size_t(row)));
    }

    // The smallest case of paging: one row leaves the first page far from full, and the model must
    // know from that load alone that nothing follows.
    void aJournalOfOnePageHasNothingMoreToFetch()
    {
        JournalFile file;
        file.record({{QStringLiteral("Boutique"), QStringLiteral("A"), kMonday, 100, 100, 0}});
        const auto journal = file.open();
        JournalTableModel model(*journal);
        model.setFilter({});
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(!model.canFetchMore({}));
    }

    // ---- What a row shows --------------------------------------------------------

    void cellsShowTheClosing_data()
    {
        // Test data is matched by exact type, so every number for these columns is wrapped in
        // qint64; a bare int literal would stop the test when the row is built.
        QTest::addColumn<qint64>("counted");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<qint64>("tolerance");
        QTest::addColumn<QString>("ecart");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<int>("colour"); // −1 red, 0 none, +1 green

        // Sight and speech join the remark differently: a middle dot in the cell, a comma in the
        // text for screen readers. The spoken text also drops the sign and says "de", as
        // "Manquant" already tells the direction.
        const QString beyond = u" · hors tolérance"_qs;
        const QString beyondSpoken = u", hors tolérance"_qs;
        QTest::newRow("shortage beyond 1 €") << qint64(141376) << qint64(141826) << qint64(100)
                                             << u"Manquant "_qs + minus + u"4,50"_qs + euro + beyond
                                             << u"Manquant de 4,50"_qs + euro + beyondSpoken << -1;
        // The same écart of 141376 − 141826 = −450 as the row above, under a wider tolerance. Only
        // the remark goes; the colour stays red, because it follows the sign of the écart and not
        // the tolerance.
        QTest::newRow("shortage within 5 €")
            << qint64(141376) << qint64(141826) << qint64(500) << u"Manquant "_qs + minus + u"4,50"_qs + euro
            << u"Manquant de 4,50"_qs + euro << -1;
        QTest::newRow("surplus beyond 1 €")
            << qint64(141376) << qint64(140146) << qint64(100) << u"Excédent +12,30"_qs + euro + beyond
            << u"Excédent de 12,30"_qs + euro + beyondSpoken << 1;
        // 141376 − 141276 is exactly the tolerance of 100, and no remark is expected: only an
        // écart strictly greater counts as beyond.
        QTest::newRow("surplus at the tolerance")
            << qint64(141376) << qint64(141276) << qint64(100) << u"Excédent +1,00"_qs + euro
            << u"Excédent de 1,00"_qs + euro << 1;
        // With a tolerance of zero, an écart of zero is still not beyond it, and the words carry
        // no amount at all.
        QTest::newRow("even, no tolerance")
            << qint64(141376) << qint64(141376) << qint64(0) << u"Caisse juste"_qs << u"Caisse juste"_qs << 0;
        QTest::newRow("one cent short, thousands")
            << qint64(123456789) << qint64(123456790) << qint64(100)
            << u"Manquant "_qs + minus + u"0,01"_qs + euro << u"Manquant de 0,01"_qs + euro << -1;
    }

    void cellsShowTheClosing()
    {
        QFETCH(qint64, counted);
        QFETCH(qint64, expected);
        QFETCH(qint64, tolerance);
        QFETCH(QString, ecart);
        QFETCH(QString, spoken);
        QFETCH(int, colour);

        // The shop's name holds ";" and "&" to show that the window prints names as they are;
        // quoting belongs to the export.
        JournalFile file;
        const auto numbers =
            file.record({{QStringLiteral("Boulangerie; Martin & fils"), QStringLiteral("Caisse 2"),
                          QDate(2027, 1, 2), counted, expected, 15000}});
        const auto journal = file.open();
        JournalTableModel model(*journal);
        model.setFilter({});
        // Set after the rows are loaded, so the remark on the écart must take up the new tolerance
        // without another setFilter.
        model.setTolerance(tolerance);
        QCOMPARE(model.rowCount(), 1);
        const auto cell = [&](int column, int role = Qt::DisplayRole) {
            return model.data(model.index(0, column), role);
        };
        QCOMPARE(cell(JournalTableModel::Number).toString(), numbers.front().text());
        QCOMPARE(cell(JournalTableModel::Day).toString(), u"02/01/2027"_qs);
        QCOMPARE(cell(JournalTableModel::Shop).toString(), u"Boulangerie; Martin & fils"_qs);
        QCOMPARE(cell(JournalTableModel::Till).toString(), u"Caisse 2"_qs);
        // Compared with formatMoney of the same figure, these amount cells check that each column
        // shows the right value. The format itself is checked by the literal texts of the écart
        // and the float.
        QCOMPARE(cell(JournalTableModel::Counted).toString(), formatMoney(counted));
        QCOMPARE(cell(JournalTableModel::Expected).toString(), formatMoney(expected));
        QCOMPARE(cell(JournalTableModel::Ecart).toString(), ecart);
        QCOMPARE(cell(JournalTableModel::Ecart, Qt::AccessibleTextRole).toString(), spoken);
        QCOMPARE(cell(JournalTableModel::FloatKept).toString(), u"150,00"_qs + euro);
        // The bank deposit is what was counted less the float kept: 141376 − 15000 = 126376 for
        // most rows of the data.
        QCOMPARE(cell(JournalTableModel::Bank).toString(), formatMoney(counted - 15000));
        QCOMPARE(cell(JournalTableModel::Corrects).toString(), QString());

        const QVariant ink = cell(JournalTableModel::Ecart, Qt::ForegroundRole);
        // An even till must give no colour, not black, so that the view keeps its own text colour.
        // Otherwise only the stronger of red and green is compared, which leaves the exact shade
        // free to change.
        if (colour == 0) {
            QVERIFY(!ink.isValid());
        } else {
            const QColor c = ink.value<QColor>();
            QVERIFY(colour < 0 ? c.red() > c.green() : c.green() > c.red());
        }
        // Amounts stand to the right, names to the left.
        QCOMPARE(cell(JournalTableModel::Counted, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                 int(Qt::AlignRight));
        QCOMPARE(cell(JournalTableModel::Shop, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                 int(Qt::AlignLeft));
    }

    // Runs on an empty journal: the headers must not depend on rows. The order of titles is the
    // order of the column enum, and the export has the same titles with three more among them.
    void headersNameTheColumns()
    {
        JournalFile file;
        const auto journal = file.open();
        JournalTableModel model(*journal);
        QStringList titles;
        for (int c = 0; c < model.columnCount(); ++c)
            titles << model.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{u"N°"_qs, u"Journée"_qs, u"Établissement"_qs, u"Caisse"_qs,
                                      u"Compté"_qs, u"Attendu"_qs, u"Écart"_qs, u"Fond conservé"_qs,
                                      u"Remise en banque"_qs, u"Corrige"_qs, u"Corrigée par"_qs}));
    }

    void aCorrectionNamesTheClosingItCorrects()
    {
        JournalFile file;
        const auto journal = file.open();
        const ClosingFigures first{QStringLiteral("Boutique"), QStringLiteral("A"), kMonday, 1000, 1200, 0};
        const ClosingNumber wrong = journal->record(QUuid::createUuid(), test::closingOf(first));
        ClosingFigures fixed = first;
        fixed.counted = 1200;
        // The third argument links the new closing to the one it corrects. Nothing is overwritten:
        // the wrong closing keeps its number and its row, below the newer one.
        const ClosingNumber right = journal->record(QUuid::createUuid(), test::closingOf(fixed), wrong);
        JournalTableModel model(*journal);
        model.setFilter({});
        QCOMPARE(model.rowCount(), 2); // both stay
        QCOMPARE(model.closingAt(0).number, right);
        QCOMPARE(model.data(model.index(0, JournalTableModel::Corrects)).toString(), wrong.text());
        QCOMPARE(model.data(model.index(0, JournalTableModel::Corrects), Qt::AccessibleTextRole).toString(),
                 u"corrige la clôture n°"_qs + nbsp + wrong.text());
        QCOMPARE(model.data(model.index(1, JournalTableModel::Corrects)).toString(), QString());
    }

    // ---- Filters and their totals ----------------------------------------------

    void filterSelectsAndTotalsWhatItShows_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("till");

        // An invalid date leaves that end of the period open, and an empty till name means every
        // till.
        QTest::newRow("everything") << QDate() << QDate() << QString();
        QTest::newRow("one till") << QDate() << QDate() << u"Sud"_qs;
        QTest::newRow("one day") << kMonday.addDays(2) << kMonday.addDays(2) << QString();
        QTest::newRow("till and period") << kMonday.addDays(1) << kMonday.addDays(4) << u"Centre"_qs;
        QTest::newRow("from a day on") << kMonday.addDays(5) << QDate() << QString();
        QTest::newRow("up to a day") << QDate() << kMonday.addDays(1) << u"Nord"_qs;
        QTest::newRow("before the first closing") << QDate(2026, 12, 1) << QDate(2026, 12, 31) << QString();
        QTest::newRow("a till never seen") << QDate() << QDate() << u"Ouest"_qs;
        // Monday + 4 to Monday + 1: no day is both on or after the first and on or before the
        // second, so the result is empty with zero totals, and the ends are not swapped.
        QTest::newRow("backwards period") << kMonday.addDays(4) << kMonday.addDays(1) << QString();
    }

    // Compares the model's rows and totals with a selection made directly on the figures of
    // week(). The 21 closings fit in the first page, so rowCount is the full result without
    // fetchMore.
    void filterSelectsAndTotalsWhatItShows()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, till);

        JournalFile file;
        const std::vector<ClosingFigures> closings = week();
        const std::vector<ClosingNumber> numbers = file.record(closings);
        const auto journal = file.open();
        JournalTableModel model(*journal);
        model.setFilter({from, to, till, {}});

        // What the filter must select, worked out from the figures written.
        std::set<std::int64_t> wanted;
        Cents ecartSum = 0;
        std::int64_t shortages = 0;
        for (std::size_t i = 0; i < closings.size(); ++i) {
            const ClosingFigures &f = closings[i];
            // The test's own version of the filter: both ends of the period are included and the
            // till must match the whole name. Friday to Friday would keep that day's three
            // closings.
            if ((from.isValid() && f.day < from) || (to.isValid() && f.day > to) ||
                (!till.isEmpty() && f.till != till))
                continue;
            wanted.insert(numbers[i].serial);
            ecartSum += f.ecart();
            shortages += f.ecart() < 0 ? 1 : 0;
        }
        // A set checks which closings are shown, whatever their order; the order is checked in
        // currentAndCorrectedUnderEveryFilter, which compares vectors.
        std::set<std::int64_t> shown;
        for (int row = 0; row < model.rowCount(); ++row) {
            const JournalRow &r = model.closingAt(row);
            shown.insert(r.number.serial);
            // Serials follow each other in recording order, so the distance from the first one is
            // the index in closings: the fifth serial belongs to closings[4].
            const ClosingFigures &f = closings.at(std::size_t(r.number.serial - numbers.front().serial));
            QCOMPARE(r.till, f.till);
            QCOMPARE(r.day, f.day);
            QCOMPARE(r.ecart, f.ecart());
        }
        QCOMPARE(shown, wanted);
        QCOMPARE(model.totals().closings, std::int64_t(wanted.size()));
        QCOMPARE(model.totals().ecartSum, ecartSum);
        QCOMPARE(model.totals().shortages, shortages);
    }

    // ---- Current and corrected closings ------------------------------------------

    // The week with corrections: Monday's Nord corrected on its own day;
    // Tuesday's Sud corrected, then that correction corrected again;
    // Friday's Centre corrected by a closing moved to Saturday (its day was
    // wrong). What each filter and scope must show is worked out here from
    // the figures, apart from the journal.
    void currentAndCorrectedUnderEveryFilter_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("till");
        QTest::addColumn<bool>("currentOnly");
        const struct
        {
            const char *name;
            QDate from, to;
            QString till;
        } filters[] = {
            {"everything", {}, {}, {}},
            {"one till", {}, {}, u"Sud"_qs},
            {"Monday", kMonday, kMonday, {}},
            {"Friday, whose correction moved to Saturday", kMonday.addDays(4), kMonday.addDays(4), {}},
            {"Centre from Saturday", kMonday.addDays(5), {}, u"Centre"_qs},
            {"Tuesday at Sud", kMonday.addDays(1), kMonday.addDays(1), u"Sud"_qs},
        };
        for (const auto &f : filters) {
            // addRow formats its name like printf, giving each filter two separately named rows.
            // The six filters thus become twelve runs.
            QTest::addRow("%s, current only", f.name) << f.from << f.to << f.till << true;
            QTest::addRow("%s, all", f.name) << f.from << f.to << f.till << false;
        }
    }

    // Builds the expected list and totals from three parallel vectors, closings, numbers and
    // corrects, and then holds the model, the journal's totals and the export against them.
    // Whether a closing is corrected is decided over the whole journal before the filter is
    // applied, so a corrector outside the filter still counts.
    void currentAndCorrectedUnderEveryFilter()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, till);
        QFETCH(bool, currentOnly);

        JournalFile file;
        std::vector<ClosingFigures> closings = week();
        std::vector<int> corrects(closings.size(), -1); // by index, the closing each one corrects
        std::vector<ClosingNumber> numbers = file.record(closings);
        const auto journal = file.open();
        // Appends to all three vectors together, which keeps one index valid in each of them. The
        // returned index lets a correction be corrected in its turn.
        const auto correct = [&](int which, ClosingFigures fixed) {
            numbers.push_back(
                journal->record(QUuid::createUuid(), test::closingOf(fixed), numbers.at(std::size_t(which))));
            closings.push_back(fixed);
            corrects.push_back(which);
            return int(closings.size()) - 1;
        };
        ClosingFigures monday = closings[0];
        monday.expected = monday.counted;
        // The four corrections get the indexes 21 to 24: 21 corrects 0, 22 corrects 4, 23 corrects
        // 22 and 24 corrects 14. Of 25 closings 4 are then corrected and 21 current.
        correct(0, monday);
        ClosingFigures tuesday = closings[4];
        tuesday.expected = tuesday.counted + 1000;
        const int first = correct(4, tuesday);
        tuesday.expected = tuesday.counted - 250;
        // Aimed at the first correction and not at closing 4. Closing 4 therefore stays corrected
        // by 22, and 22 by 23, so only the last of the three is current.
        correct(first, tuesday);
        ClosingFigures friday = closings[14];
        // The correction leaves the day it corrects. Filtered on Friday, the list has the old
        // closing but not its successor, and the old one must still be known as corrected.
        friday.day = kMonday.addDays(5);
        friday.expected = friday.counted;
        correct(14, friday);

        // The corrector of each closing: the newest closing that names it.
        std::vector<int> correctedBy(closings.size(), -1);
        // Runs forward through the closings and keeps the larger index, so the entry ends on the
        // newest corrector; −1 remains for a current closing.
        for (std::size_t i = 0; i < closings.size(); ++i)
            if (corrects[i] >= 0)
                correctedBy[std::size_t(corrects[i])] =
                    std::max(correctedBy[std::size_t(corrects[i])], int(i));

        JournalFilter filter{from, to, till, {}};
        filter.scope = currentOnly ? JournalFilter::Scope::Current : JournalFilter::Scope::All;
        std::vector<std::int64_t> wanted; // newest first
        std::int64_t corrected = 0, shortages = 0;
        Cents ecartSum = 0, counted = 0;
        // The test comes before the decrement, so the body sees the last index down to 0 and the
        // unsigned counter never wraps inside it. Going backwards yields the newest number first,
        // even where a correction is dated earlier: Centre from Saturday gives serials 25, 21, 18.
        for (std::size_t i = closings.size(); i-- > 0;) {
            const ClosingFigures &f = closings[i];
            if ((from.isValid() && f.day < from) || (to.isValid() && f.day > to) ||
                (!till.isEmpty() && f.till != till))
                continue;
            const bool current = correctedBy[i] < 0;
            if (currentOnly && !current)
                continue;
            wanted.push_back(numbers[i].serial);
            // A corrected closing is listed and counted as corrected but adds nothing to the sums.
            // Friday with every closing shows 3 rows, 1 of them corrected, and the écart is −100
            // from the other two. Under the current scope such a closing was dropped above, so the
            // expected corrected count is 0.
            if (!current) {
                ++corrected;
                continue;
            }
            ecartSum += f.ecart();
            counted += f.counted;
            shortages += f.ecart() < 0 ? 1 : 0;
        }

        JournalTableModel model(*journal);
        model.setFilter(filter);
        while (model.canFetchMore({}))
            model.fetchMore({});
        std::vector<std::int64_t> shown;
        for (int row = 0; row < model.rowCount(); ++row) {
            const JournalRow &r = model.closingAt(row);
            shown.push_back(r.number.serial);
            // The file is new, so serials start at 1 and serial − 1 is the index. The corrections
            // follow the week without a gap, which lets the same rule cover them.
            const int by = correctedBy.at(std::size_t(r.number.serial - 1));
            QCOMPARE(r.correctedBy,
                     by < 0 ? std::nullopt : std::optional<ClosingNumber>(numbers[std::size_t(by)]));
            QCOMPARE(model.data(model.index(row, JournalTableModel::CorrectedBy)).toString(),
                     by < 0 ? QString() : numbers[std::size_t(by)].text());
        }
        QCOMPARE(shown, wanted);
        const JournalTotals &totals = model.totals();
        QCOMPARE(totals.closings, std::int64_t(wanted.size()));
        QCOMPARE(totals.corrected, corrected);
        QCOMPARE(totals.current(), std::int64_t(wanted.size()) - corrected);
        QCOMPARE(totals.ecartSum, ecartSum);
        QCOMPARE(totals.counted, counted);
        QCOMPARE(totals.shortages, shortages);
        // The same figures whichever the scope: a corrected closing never counts.
        JournalFilter other = filter;
        other.scope = currentOnly ? JournalFilter::Scope::All : JournalFilter::Scope::Current;
        QCOMPARE(journal->totals(other).ecartSum, ecartSum);
        QCOMPARE(journal->totals(other).current(), totals.current());

        // The export has the list's rows, in its order, the corrector named.
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QCOMPARE(JournalCsv::write(*journal, filter, buffer, u"essai.csv"_qs), std::int64_t(wanted.size()));
        // The first three bytes are the UTF-8 byte order mark; left in, it would become part of
        // the first header.
        const QList<QStringList> records = parseCsv(QString::fromUtf8(buffer.data().mid(3)));
        QCOMPARE(records.size(), qsizetype(wanted.size()) + 1);
        // Column 11 in the export but 10 in the window, because the export puts "Constat" right
        // after the écart.
        QCOMPARE(records.front().at(11), u"Corrigée par"_qs);
        for (std::size_t r = 0; r < wanted.size(); ++r) {
            const QStringList &cells = records.at(qsizetype(r) + 1);
            QCOMPARE(cells.at(0), numbers.at(std::size_t(wanted[r] - 1)).text());
            const int by = correctedBy.at(std::size_t(wanted[r] - 1));
            QCOMPARE(cells.at(11), by < 0 ? QString() : numbers[std::size_t(by)].text());
        }
    }

    // Covers the wording of the line without a journal. Plurals begin at two, so 0 and 1 take the
    // singular, and the part about corrected closings is absent when there are none.
    void totalsLine_data()
    {
        QTest::addColumn<qint64>("closings");
        QTest::addColumn<qint64>("ecartSum");
        QTest::addColumn<qint64>("shortages");
        QTest::addColumn<qint64>("corrected");
        QTest::addColumn<QString>("line");

        const QString colon = nnbsp + u": "_qs;
        QTest::newRow("none") << qint64(0) << qint64(0) << qint64(0) << qint64(0) << u"Aucune clôture"_qs;
        QTest::newRow("one, even") << qint64(1) << qint64(0) << qint64(0) << qint64(0)
                                   << u"1 clôture · somme des écarts"_qs + colon + u"0,00"_qs + euro +
                                          u" · 0 manquant"_qs;
        QTest::newRow("several short")
            << qint64(3) << qint64(-450) << qint64(2) << qint64(0)
            << u"3 clôtures · somme des écarts"_qs + colon + minus + u"4,50"_qs + euro + u" · 2 manquants"_qs;
        QTest::newRow("thousands, surplus")
            << qint64(12345) << qint64(123456) << qint64(1) << qint64(0)
            << u"12"_qs + nnbsp + u"345 clôtures · somme des écarts"_qs + colon + u"+1"_qs + nnbsp +
                   u"234,56"_qs + euro + u" · 1 manquant"_qs;
        // Thirteen shown, one of them corrected: twelve counted.
        QTest::newRow("one corrected") << qint64(13) << qint64(-450) << qint64(3) << qint64(1)
                                       << u"12 clôtures · somme des écarts"_qs + colon + minus + u"4,50"_qs +
                                              euro + u" · 3 manquants · 1 corrigée"_qs;
        // Two closings listed and none current: the line says "0 clôture" and still gives the sum.
        // "Aucune clôture" is kept for an empty list, as in the first row.
        QTest::newRow("two corrected, none current")
            << qint64(2) << qint64(0) << qint64(0) << qint64(2)
            << u"0 clôture · somme des écarts"_qs + colon + u"0,00"_qs + euro +
                   u" · 0 manquant · 2 corrigées"_qs;
    }

    void totalsLine()
    {
        QFETCH(qint64, closings);
        QFETCH(qint64, ecartSum);
        QFETCH(qint64, shortages);
        QFETCH(qint64, corrected);
        QFETCH(QString, line);
        // Filled in by hand, with no query behind it. The line's first number is closings less
        // corrected, so 13 and 1 read as 12.
        JournalTotals totals;
        totals.closings = closings;
        totals.corrected = corrected;
        totals.ecartSum = ecartSum;
        totals.shortages = shortages;
        QCOMPARE(JournalTexts::totals(totals), line);
    }

    // ---- The CSV export ------------------------------------------------------------

    void csvReadsBackAsTheJournal()
    {
        JournalFile file;
        std::vector<ClosingFigures> closings = week();
        closings[0].shop = QStringLiteral("Martin; père & \"fils\"");
        // A cell beginning with "=" or "-" can be taken for a formula by a spreadsheet. These two
        // names check that the export puts an apostrophe in front, and the shop above checks ";"
        // and quotes inside one name.
        closings[1].till = QStringLiteral("=SOMME(A1:A9)");
        closings[2].till = QStringLiteral("-2");
        const std::vector<ClosingNumber> numbers = file.record(closings);
        const auto journal = file.open();

        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QCOMPARE(JournalCsv::write(*journal, {}, buffer, u"essai.csv"_qs), std::int64_t(closings.size()));
        const QByteArray bytes = buffer.data();

        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoder's call returns an object that converts only when it is turned into a
        // QString. Naming the type makes that happen in this statement, while the bytes from
        // mid(3) still exist and before hasError is asked; auto would break both.
        const QString text = utf8(bytes.mid(3));
        QVERIFY(!utf8.hasError());
        QVERIFY(text.endsWith(u"\r\n"_qs));
        QVERIFY(!text.contains(QChar(0x202F))); // no thousands separator a spreadsheet would stop at
        QVERIFY(!text.contains(QChar(0x20AC)));
        // Amounts stand in quotes, so that a comma taken for a separator too
        // does not cut them.
        QVERIFY2(text.contains(u";\"1000,00\";"_qs) || text.contains(u"\"150,00\""_qs),
                 qPrintable(text.left(400)));

        const QList<QStringList> records = parseCsv(text);
        QCOMPARE(records.size(), qsizetype(closings.size()) + 1);
        QCOMPARE(records.front(),
                 (QStringList{u"N°"_qs, u"Journée"_qs, u"Établissement"_qs, u"Caisse"_qs, u"Compté"_qs,
                              u"Attendu"_qs, u"Écart"_qs, u"Constat"_qs, u"Fond conservé"_qs,
                              u"Remise en banque"_qs, u"Corrige"_qs, u"Corrigée par"_qs, u"Enregistrée le"_qs,
                              u"Hors tolérance"_qs}));
        for (qsizetype r = 1; r < records.size(); ++r) {
            const QStringList &cells = records.at(r);
            QCOMPARE(cells.size(), 14);
            // Newest first: the last recorded is the first line.
            const std::size_t i = closings.size() - std::size_t(r);
            const ClosingFigures &f = closings[i];
            // Record 0 is the header, so with 21 closings record 1 belongs to closings[20] and
            // record 21 to closings[0].
            QCOMPARE(cells[0], numbers[i].text());
            QCOMPARE(cells[1], f.day.toString(u"yyyy-MM-dd"_qs));
            // The expected text is worked out from the raw name by the same rule as the export, so
            // only names with such a first character gain the apostrophe.
            const QString shop = f.shop.startsWith(u'=') || f.shop.startsWith(u'-') ? u'\'' + f.shop : f.shop;
            const QString till = f.till.startsWith(u'=') || f.till.startsWith(u'-') ? u'\'' + f.till : f.till;
            QCOMPARE(cells[2], shop);
            QCOMPARE(cells[3], till);
            QCOMPARE(csvAmount(cells[4]), f.counted);
            QCOMPARE(csvAmount(cells[5]), f.expected);
            QCOMPARE(csvAmount(cells[6]), f.ecart());
            QCOMPARE(cells[7], f.ecart() < 0   ? u"Manquant"_qs
                               : f.ecart() > 0 ? u"Excédent"_qs
                                               : u"Caisse juste"_qs);
            QCOMPARE(csvAmount(cells[8]), f.floatKept);
            QCOMPARE(csvAmount(cells[9]), f.bank());
            QCOMPARE(cells[10], QString());
            QCOMPARE(cells[11], QString());
            // The text carries no time zone and is read as local time, which is also what it is
            // compared with. Ten minutes of margin allow for a slow run.
            const QDateTime recorded = QDateTime::fromString(cells[12], u"yyyy-MM-dd HH:mm:ss"_qs);
            QVERIFY2(recorded.isValid(), qPrintable(cells[12]));
            QVERIFY(qAbs(recorded.secsTo(QDateTime::currentDateTime())) < 600); // recorded just now
            // Beyond the default 1,00 € either way, not at it.
            QCOMPARE(cells[13], qAbs(f.ecart()) > 100 ? u"oui"_qs : QString());
        }
    }

    void csvOfAFilterHasOnlyWhatIsShown()
    {
        JournalFile file;
        file.record(week());
        const auto journal = file.open();
        // Two days of one till: 5 and 6 January at Nord. The later day comes first, and the row
        // count returned leaves out the header, hence 2 against 3 records.
        const JournalFilter filter{kMonday.addDays(1), kMonday.addDays(2), u"Nord"_qs, {}};
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QCOMPARE(JournalCsv::write(*journal, filter, buffer, u"essai.csv"_qs), std::int64_t(2));
        const QList<QStringList> records = parseCsv(QString::fromUtf8(buffer.data().mid(3)));
        QCOMPARE(records.size(), 3);
        QCOMPARE(records.at(1).at(1), u"2027-01-06"_qs);
        QCOMPARE(records.at(2).at(1), u"2027-01-05"_qs);
        QCOMPARE(records.at(1).at(3), u"Nord"_qs);
        QCOMPARE(records.at(2).at(3), u"Nord"_qs);
    }

    // A name holding ";" and nothing else that needs quotes is quoted, and
    // reads back whole.
    void csvQuotesANameWithASemicolon()
    {
        JournalFile file;
        std::vector<ClosingFigures> closings = week();
        closings[0].shop = QStringLiteral("Martin;Fils");
        closings[0].till = QStringLiteral("Nord;Est");
        // Only the altered closing is recorded, so the file is one header and one line, and the
        // quoted names can be looked for in the raw text before the parser removes the quotes.
        file.record({closings[0]});
        const auto journal = file.open();
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        JournalCsv::write(*journal, {}, buffer, u"essai.csv"_qs);
        const QString text = QString::fromUtf8(buffer.data().mid(3));
        QVERIFY2(text.contains(u";\"Martin;Fils\";\"Nord;Est\";"_qs), qPrintable(text));
        const QList<QStringList> records = parseCsv(text);
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(1).size(), 14);
        QCOMPARE(records.at(1).at(2), u"Martin;Fils"_qs);
        QCOMPARE(records.at(1).at(3), u"Nord;Est"_qs);
    }

    // An export many times the writer's buffer (64 KiB): every closing once,
    // newest first, nothing lost or written twice between two flushes.
    void csvLargerThanTheBufferHasEveryRowOnceInOrder()
    {
        constexpr int kClosings = 1500;
        JournalFile file;
        std::vector<std::pair<QUuid, closing::Closing>> many;
        for (int i = 0; i < kClosings; ++i)
            many.emplace_back(QUuid::createUuid(),
                              test::closingOf({u"Boulangerie Martin"_qs, u"Nord"_qs, kMonday.addDays(i % 300),
                                               100000 + i, 100000, 15000}));
        const std::vector<ClosingNumber> numbers = file.open()->recordManyForTesting(many);
        const auto journal = file.open();
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QCOMPARE(JournalCsv::write(*journal, {}, buffer, u"essai.csv"_qs), std::int64_t(kClosings));
        // Guards the test itself: unless the output passes twice the buffer's size, it would not
        // be split often enough to say anything about rows on the seam between flushes. Shorter
        // lines or fewer closings would make this fail first.
        QVERIFY(buffer.data().size() > 2 * 65536);
        const QList<QStringList> records = parseCsv(QString::fromUtf8(buffer.data().mid(3)));
        QCOMPARE(records.size(), qsizetype(kClosings) + 1);
        for (int r = 1; r <= kClosings; ++r) {
            const std::size_t i = std::size_t(kClosings - r);
            QCOMPARE(records.at(r).size(), 14);
            QCOMPARE(records.at(r).at(0), numbers[i].text());
            QCOMPARE(csvAmount(records.at(r).at(4)), Cents(100000 + int(i)));
        }
    }

    void csvWriteFailureNamesTheFile()
    {
        JournalFile file;
        file.record(week());
        const auto journal = file.open();
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::ReadOnly)); // refuses every write
        try {
            JournalCsv::write(*journal, {}, buffer, u"/media/clé/journal.csv"_qs);
            // Reached only if write returns normally. A refused write must come out as an Error,
            // since a return value would pass for a finished export.
            QFAIL("the write was refused, yet the export said nothing");
        } catch (const Error &error) {
            // The name given to write is used for the message and need not be the device's own;
            // here it must appear whole, accents included, between guillemets with their narrow
            // spaces.
            QVERIFY2(
                error.message().contains(u"«"_qs + nnbsp + u"/media/clé/journal.csv"_qs + nnbsp + u"»"_qs),
                qPrintable(error.message()));
        }
    }
};

// Starts a core application without a window system, so the tests run where there is no display.
// The model and QColor need no more than that.
QTEST_GUILESS_MAIN(TestJournalBrowse)
#include "tst_journalbrowse.moc"
