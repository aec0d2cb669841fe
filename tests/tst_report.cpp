// The count leaving the window: the report read from the fields, the copy
// onto the clipboard (plain text and HTML), the printed page and the print
// preview, driven through the counting window's two menu commands.
#include "TestMain.h"
#include "base/Version.h"
#include "tests/support/PdfPages.h"
#include "ui/sheet/SheetRows.h"

#include "numbers/Denominations.h"
#include "numbers/Money.h"
#include "numbers/NumberText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Edit.h"
#include "print/preview/PrintPreview.h"
#include "report/Report.h"
#include "report/ReportDocument.h"
#include "report/ReportPage.h"
#include "report/ReportText.h"
#include "ui/sheet/TfrmKassando.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextTable>
#include <QTranslator>

#include <array>
#include <memory>
#include <optional>

using namespace kassando;
using namespace kassando::platform;
using print::PrintableDocument;
using print::PrintPreview;
using report::Report;
using report::ReportDocument;
using report::ReportPage;
using report::ReportText;

namespace {

// An unknown name ends the whole test program, so a misspelt field in a data row cannot quietly
// put its count into another row. It is also why nothing is returned after the loop.
std::size_t rowOf(const QString &countName)
{
    for (std::size_t i = 0; i < kRowCount; ++i)
        if (countName == QLatin1String(kSheetRows[i].countName))
            return i;
    qFatal("no row %s", qPrintable(countName));
}

// "ed001=12;edB10=$1F>31": count fields, the text typed into each and,
// after ">", the count it stands for when that is not the text itself.
struct Entry
{
    // Index into kSheetRows, which is also the index of the window's count field and of the
    // report's count.
    std::size_t row;
    QString text;
    QString count;
};
// Cuts the list at ";" and each part at "=" and ">". From "edB10=$1F>31" come the row of edB10,
// the typed text "$1F" and the count "31"; "ed001=12" has no ">", so the text serves as the count
// too. An empty string gives an empty list, which the all-zero case uses.
QList<Entry> entries(const QString &counts)
{
    QList<Entry> out;
    for (const QString &p : counts.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        const qsizetype gt = p.indexOf(QLatin1Char('>'));
        const QString text = p.mid(eq + 1, gt < 0 ? -1 : gt - eq - 1);
        out.append({rowOf(p.left(eq)), text, gt < 0 ? text : p.mid(gt + 1)});
    }
    return out;
}

// Builds the list in the form entries() reads, the same text for each row. The semicolon left at
// the end is harmless, as entries() skips empty parts.
QString everyRow(const QString &text)
{
    QString counts;
    for (const SheetRow &d : kSheetRows)
        counts += QLatin1String(d.countName) + QLatin1Char('=') + text + QLatin1Char(';');
    return counts;
}

// The cells of the first table of an HTML text, row by row.
QList<QStringList> htmlTable(const QString &html)
{
    // Lets Qt read the HTML and looks for a table among the top-level frames only. A text without
    // one gives an empty list, so the callers' comparison of row counts fails before any cell is
    // looked up.
    QTextDocument document;
    document.setHtml(html);
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            QList<QStringList> rows;
            for (int r = 0; r < table->rows(); ++r) {
                QStringList cells;
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    QTextCursor cursor = cell.firstCursorPosition();
                    // Moving the cursor with the anchor kept selects the cell from start to end;
                    // selectedText() then returns its content without the table around it.
                    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                    cells << cursor.selectedText();
                }
                rows << cells;
            }
            return rows;
        }
    return {};
}

// The fifteen names as the report words them, in screen order.
const QStringList kNames = {"Pièce de 1 centime",   "Pièce de 2 centimes",  "Pièce de 5 centimes",
                            "Pièce de 10 centimes", "Pièce de 20 centimes", "Pièce de 50 centimes",
                            "Pièce de 1 euro",      "Pièce de 2 euros",     "Billet de 5 euros",
                            "Billet de 10 euros",   "Billet de 20 euros",   "Billet de 50 euros",
                            "Billet de 100 euros",  "Billet de 200 euros",  "Billet de 500 euros"};
// Their face values in cents.
constexpr std::array<qint64, 15> kFaceCents = {1,   2,    5,    10,   20,    50,    100,  200,
                                               500, 1000, 2000, 5000, 10000, 20000, 50000};

// The narrow space parts the thousands and the ordinary no-break one stands before the currency,
// as in "1 150,00 €". The two look alike in an editor, so expected texts are put together from
// these names.
const QString nnbsp = QString(QChar(0x202F));
const QString nbsp = QString(QChar(0x00A0));
const QString euro = nbsp + QChar(0x20AC);

// A report's table as texts: label, count, amount in cents ("" where the
// line has none).
QList<QStringList> typedTable(const Report &report)
{
    // An absent count or amount becomes an empty string, never "0". A total line that wrongly
    // gained a zero count would therefore differ from the expected table.
    QList<QStringList> table;
    for (const Report::Line &line : report.lines())
        table << QStringList{line.label, line.count ? QString::number(*line.count) : QString(),
                             line.amount ? QString::number(*line.amount) : QString()};
    return table;
}

// The attributes of every cell of an HTML table, row by row, read with a
// parser of our own rather than Qt's.
QList<QStringList> cellAttributes(const QString &html)
{
    // The lazy match stops at the first closing tag, so rows are not run together, and the dot
    // must match line ends for a row written over several lines. The cell pattern takes td and th
    // alike, but an attribute holding ">" would be cut short there.
    static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<t[dh]([^>]*)>"));
    QList<QStringList> rows;
    for (const QRegularExpressionMatch &r : row.globalMatch(html)) {
        QStringList cells;
        for (const QRegularExpressionMatch &c : cell.globalMatch(r.captured(1)))
            cells << c.captured(1);
        rows << cells;
    }
    return rows;
}

// The value each cell carries for LibreOffice (sdval), checked against the
// one it carries for Excel (x:num); "" for a cell that carries none.
QList<QStringList> carriedValues(const QString &html)
{
    // The word boundary keeps each pattern from matching the tail of a longer attribute name. A
    // cell with neither attribute gives two empty captures, which are equal, and so an empty
    // value.
    static const QRegularExpression sdval(QStringLiteral("\\bsdval=\"([^\"]*)\""));
    static const QRegularExpression xnum(QStringLiteral("\\bx:num=\"([^\"]*)\""));
    QList<QStringList> rows;
    for (const QStringList &cells : cellAttributes(html)) {
        QStringList values;
        for (const QString &attributes : cells) {
            const QString value = sdval.match(attributes).captured(1);
            // On a difference the whole result becomes one cell holding a message. The callers
            // compare sizes or contents, so the test then fails.
            if (value != xnum.match(attributes).captured(1))
                return {{QStringLiteral("sdval and x:num differ: ") + attributes}};
            values << value;
        }
        rows << values;
    }
    return rows;
}

// A valid input with nothing counted and a fixed date, Tuesday 4 June 2024 at 14:05. Tests that
// call Report::build() directly start from it and change the one field they are about, so any
// error raised comes from that field.
Report::Input plainInput()
{
    Report::Input input;
    input.counts.fill(QStringLiteral("0"));
    input.lineTotals.fill(QStringLiteral("0"));
    input.grandTotal = QStringLiteral("0");
    input.when = QDateTime(QDate(2024, 6, 4), QTime(14, 5));
    input.program = kassando::programTitle();
    return input;
}

} // namespace

// Tests type counts into a real counting window, trigger its copy or print command, and look at
// what came out: the clipboard, the dialogs gathered in shown, or the report caught in printed. No
// preview opens in most tests, because setUp() puts an answerer in its place.
class TestReport : public kassando::test::Fixture
{
    Q_OBJECT

    std::unique_ptr<TfrmKassando> w;
    // Dialogs the program asked for since the last clear, in order. An empty list after a command
    // means that it ran without an error message.
    QList<DialogRequest> shown;
    std::optional<Report> printed; // what the print command would have previewed

    // The old text is selected first so that the insertion replaces it, the way typing over a
    // field does. The comparison catches a field that refused or altered the text; when it fails
    // it leaves only this helper, and the calling test carries on.
    void enterCount(std::size_t row, const QString &text)
    {
        Edit *field = w->countField(row);
        field->selectAll();
        field->insert(text);
        QCOMPARE(field->text(), text);
    }

    // Needed by tests that send keys or ask whether a widget is visible: shortcuts need an active
    // window, and a child of a hidden window never counts as visible. Other tests trigger the
    // actions directly and leave the window hidden.
    void showWindow()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->countField(0)->setFocus(Qt::TabFocusReason);
    }

    QAction *fileItem(const char *name) const { return w->findChild<QAction *>(QLatin1String(name)); }

    // The clipboard's plain text, cut into lines and cells.
    static QList<QStringList> clipboardCells()
    {
        // The copied text ends with a line break, so the split yields one more row at the end,
        // holding a single empty cell. Callers drop it or count one row less.
        QList<QStringList> rows;
        for (const QString &line : QGuiApplication::clipboard()->text().split(QLatin1Char('\n')))
            rows << line.split(QLatin1Char('\t'));
        return rows;
    }

    // The report's table for these counts: each line's value from the
    // face values above, the subtotals and the total given.
    static QList<QStringList> expectedTable(const QStringList &counts, const QList<qint64> &subtotals,
                                            qint64 total, qint64 francs)
    {
        // The four subtotals come in the order coins' number, coins' cents, notes' number, notes'
        // cents. Line values are worked out here in 64 bits, since 2147483647 notes of 500 euros
        // make over 107 000 000 000 000 cents.
        QList<QStringList> rows{{QStringLiteral("Coupure"), QString(), QString()}};
        for (std::size_t i = 0; i < kRowCount; ++i) {
            const qint64 count = counts.at(qsizetype(i)).toLongLong();
            rows << QStringList{kNames.at(qsizetype(i)), QString::number(count),
                                QString::number(count * kFaceCents[i])};
            // The coins' subtotal goes in right after the last coin, when i + 1 reaches
            // kCoinCount, and before the first note. The notes' subtotal follows the loop.
            if (i + 1 == kCoinCount)
                rows << QStringList{QStringLiteral("Total des pièces"), QString::number(subtotals.at(0)),
                                    QString::number(subtotals.at(1))};
        }
        rows << QStringList{QStringLiteral("Total des billets"), QString::number(subtotals.at(2)),
                            QString::number(subtotals.at(3))};
        rows << QStringList{QStringLiteral("Total en euros"), QString(), QString::number(total)};
        rows << QStringList{QStringLiteral("Valeur en francs (contre-valeur indicative)"), QString(),
                            QString::number(francs)};
        return rows;
    }

protected:
    void setUp() override
    {
        // Cleared before each test, so that a report or dialog left by the previous one cannot
        // satisfy a check.
        shown.clear();
        printed.reset();
        DialogSeam::setAnswerer([this](const DialogRequest &r) {
            shown.append(r);
            return int(mrOk);
        });
        // Takes the place of the preview and keeps a copy of the report handed to it. A document
        // of another type fails the check and leaves printed empty, so the test's own
        // QVERIFY(printed) fails as well.
        PrintPreview::setAnswerer([this](const PrintableDocument &d) {
            const auto *count = dynamic_cast<const ReportDocument *>(&d);
            QVERIFY(count);
            printed = count->report();
        });
        // A known text to start from: the tests of a refused copy expect to find exactly this word
        // again afterwards.
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        w = std::make_unique<TfrmKassando>();
    }
    void tearDown() override { w.reset(); }

private Q_SLOTS:
    // ---- The two commands in the menu ------------------------------------------

    void commandsSitBetweenClearAndTheSeparator()
    {
        QStringList names;
        for (const QAction *a : w->findChild<QMenu *>(QStringLiteral("Fichier1"))->actions())
            names << a->objectName();
        // Compared by object name and as a whole list, so an item added, removed or moved anywhere
        // in the menu fails here. N1 is the separator, in the same sixth place where the spoken
        // names below have "-".
        QCOMPARE(names, (QStringList{"Effacer1", "Copierlecomptage1", "Imprimer1", "Cloturedecaisse1",
                                     "Journaldesclotures1", "N1", "Quitter1"}));
        QCOMPARE(fileItem("Copierlecomptage1")->text(), QStringLiteral("&Copier le comptage"));
        QCOMPARE(fileItem("Imprimer1")->text(), QStringLiteral("&Imprimer..."));
        QCOMPARE(fileItem("Copierlecomptage1")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        QCOMPARE(fileItem("Imprimer1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    }

    void commandsHaveFrenchAccessibleNames()
    {
        // Reads the menu as a screen reader would. The names carry no "&", although the actions'
        // own texts do.
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(w->findChild<QMenu *>("Fichier1"));
        QVERIFY(menu);
        QStringList spoken;
        for (int i = 0; i < menu->childCount(); ++i)
            spoken << (menu->child(i)->role() == QAccessible::Separator
                           ? QStringLiteral("-")
                           : menu->child(i)->text(QAccessible::Name));
        QCOMPARE(spoken, (QStringList{"Effacer", "Copier le comptage", "Imprimer...", "Clôture de caisse…",
                                      "Journal des clôtures…", "-", "Quitter"}));
        QCOMPARE(menu->child(1)->text(QAccessible::Accelerator),
                 QKeySequence(QStringLiteral("Ctrl+Shift+C")).toString());
    }

    // ---- The report, against the figures the window shows -----------------

    void reportFollowsTheWindow_data()
    {
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QList<qint64>>("subtotals"); // coins: number, cents; notes: number, cents
        QTest::addColumn<QString>("shownTotal");      // as the window shows it
        QTest::addColumn<qint64>("total");            // in cents
        QTest::addColumn<qint64>("francs");           // in centimes
        QTest::newRow("all zero") << QChar(u'.') << QString() << QList<qint64>{0, 0, 0, 0} << "0" << qint64(0)
                                  << qint64(0);
        // Each face value once: 1 + 2 + 5 + 10 + 20 + 50 + 100 + 200 = 388 cents of coins and
        // 88500 cents of notes, together 888,88 euros.
        QTest::newRow("one of each") << QChar(u'.') << everyRow(QStringLiteral("1"))
                                     << QList<qint64>{8, 388, 7, 88500} << "888.88" << qint64(88888)
                                     << qint64(583067);
        // The field takes "$1F" as a hexadecimal number, and the report must show 31. The notes
        // make 31 × 1000 + 8 × 2000 + 2 × 5000 = 57000 cents, the coins 37 + 60 + 400 + 3000 =
        // 3497.
        QTest::newRow("typical till, hexadecimal count")
            << QChar(u'.') << "ed001=37;ed005=12;ed10=40;ed2=15;edB10=$1F>31;edB20=8;edB50=2"
            << QList<qint64>{104, 3497, 41, 57000} << "604.97" << qint64(60497) << qint64(396834);
        // The highest 32-bit count on every row. The coins' number alone, 8 × 2147483647, no
        // longer fits in 32 bits, so the sums must be made in 64. The total times 655957 would
        // pass even 64 bits, which makes the francs a test of the conversion as well.
        QTest::newRow("largest counts")
            << QChar(u'.') << everyRow(QStringLiteral("2147483647"))
            << QList<qint64>{17179869176, 833223655036, 15032385529, 190052302759500} << "1908855264145.36"
            << qint64(190885526414536) << qint64(1252126972502997);
        // The window's sums carry a float error; the report's are exact.
        QTest::newRow("negative counts") << QChar(u'.') << "ed001=-99;ed1=2147483647;ed2=-1073741823;edB5=-2"
                                         << QList<qint64>{1073741725, 1, -2, -1000} << "-9.98999999999069"
                                         << qint64(-999) << qint64(-6553);
        // The lowest 32-bit count times 200 cents gives −429496729600. Converted at 6,55957 that
        // is −2817313862582,27 centimes, and the expected figure drops the fraction towards zero.
        QTest::newRow("lowest count")
            << QChar(u'.') << "ed2=-2147483648" << QList<qint64>{-2147483648, -429496729600, 0, 0}
            << "-4294967296" << qint64(-429496729600) << qint64(-2817313862582);
        // 3 × 10 + 7 × 5 = 65 cents of coins and 2 × 2000 of notes make 40,65 euros. The francs
        // come to 26664,65 centimes and are expected as 26664: the fraction is cut off, not
        // rounded.
        QTest::newRow("\",\" locale")
            << QChar(u',') << "ed10=3;edB20=2;ed005=7" << QList<qint64>{10, 65, 2, 4000} << "40,65"
            << qint64(4065) << qint64(26664);
    }
    void reportFollowsTheWindow()
    {
        QFETCH(QChar, decimal);
        QFETCH(QString, counts);
        QFETCH(QList<qint64>, subtotals);
        QFETCH(QString, shownTotal);
        QFETCH(qint64, total);
        QFETCH(qint64, francs);
        // Set before any count is typed, because the window writes its totals with the separators
        // in force at that moment. The other of the two characters becomes the thousands
        // separator.
        setSeparators({decimal, decimal == u',' ? QChar(u'.') : QChar(u',')});
        // Rows that the case does not mention keep the "0" a new window shows, and the report must
        // give them as zero.
        QStringList shownCounts(qsizetype(kRowCount), QStringLiteral("0"));
        for (const Entry &e : entries(counts)) {
            enterCount(e.row, e.text);
            shownCounts[qsizetype(e.row)] = e.count;
        }
        QCOMPARE(w->edTotal()->text(), shownTotal);

        // Triggering the action runs the program's own path from the fields to the report; the
        // answerer set in setUp() receives the result before trigger() returns.
        w->form().Imprimer1->trigger();
        QVERIFY(printed);
        QCOMPARE(shown.size(), 0);
        QCOMPARE(typedTable(*printed), expectedTable(shownCounts, subtotals, total, francs));
        for (std::size_t i = 0; i < kRowCount; ++i)
            QCOMPARE(QString::number(printed->count(i)), shownCounts.at(qsizetype(i)));
        QCOMPARE(printed->grandTotal(), total);
        QCOMPARE(printed->francs(), francs);
        QCOMPARE(printed->program(), kassando::programTitle());
    }

    // The names are the report's own, in French centimes: "2 cents" would
    // read as two hundred.
    void denominationsAreNamedInCentimesAndEuros()
    {
        const Report report = Report::build(plainInput());
        QStringList names;
        // Headings, subtotals and totals are lines of the same list and are left out by their
        // kind, which leaves the fifteen names in report order.
        for (const Report::Line &line : report.lines())
            if (line.kind == Report::Line::Kind::Denomination)
                names << line.label;
        QCOMPARE(names, kNames);
    }

    void dateIsWrittenInFrench_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("line");
        // Together the cases cover an hour without a leading zero, minutes that keep theirs ("9 h
        // 00"), the first of the month written "1er" and a month with an accent. Narrow no-break
        // spaces stand on both sides of the "h".
        QTest::newRow("afternoon") << QDateTime(QDate(2024, 6, 4), QTime(14, 5))
                                   << QStringLiteral("Le mardi 4 juin 2024 à 14\u202Fh\u202F05");
        QTest::newRow("first of the month") << QDateTime(QDate(2025, 3, 1), QTime(9, 0))
                                            << QStringLiteral("Le samedi 1er mars 2025 à 9\u202Fh\u202F00");
        QTest::newRow("accented month") << QDateTime(QDate(2023, 12, 31), QTime(23, 59))
                                        << QStringLiteral("Le dimanche 31 décembre 2023 à 23\u202Fh\u202F59");
    }
    void dateIsWrittenInFrench()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, line);
        Report::Input input = plainInput();
        input.when = when;
        QCOMPARE(Report::build(input).dateLine(), line);
    }

    // A text the number rules reject stops the report with their error:
    // counts first, then line totals, then the grand total.
    void rejectedTextStopsTheReport_data()
    {
        QTest::addColumn<int>("count");     // -1: none
        QTest::addColumn<int>("lineTotal"); // -1: none
        QTest::addColumn<bool>("grandTotal");
        QTest::addColumn<QString>("message");
        QTest::newRow("count") << 3 << -1 << false << "'x' n'est pas une valeur entière correcte";
        QTest::newRow("line total") << -1 << 9 << false
                                    << "'x' n'est pas une valeur en virgule flottante correcte";
        QTest::newRow("grand total") << -1 << -1 << true
                                     << "'x' n'est pas une valeur en virgule flottante correcte";
        QTest::newRow("count before line total")
            << 14 << 0 << true << "'x' n'est pas une valeur entière correcte";
    }
    void rejectedTextStopsTheReport()
    {
        QFETCH(int, count);
        QFETCH(int, lineTotal);
        QFETCH(bool, grandTotal);
        QFETCH(QString, message);
        Report::Input input = plainInput();
        if (count >= 0)
            input.counts[std::size_t(count)] = QStringLiteral("x");
        if (lineTotal >= 0)
            input.lineTotals[std::size_t(lineTotal)] = QStringLiteral("x");
        if (grandTotal)
            input.grandTotal = QStringLiteral("x");
        // An exception is the expected way out. The message compared here has no full stop at the
        // end; the dialog that shows the same error to the user does.
        try {
            Report::build(input);
            QFAIL("the report was built");
        } catch (const EConvertError &error) {
            QCOMPARE(error.message(), message);
        }
    }

    // ---- Copy ---------------------------------------------------------------------------

    // Both forms hold the same cells in the same rows and columns: the
    // title and the date first, then the column titles, then the table,
    // whose value column holds the fifteen line values alone.
    void copyPutsBothFormsOnTheClipboard()
    {
        enterCount(rowOf(QStringLiteral("ed20")), QStringLiteral("4"));
        enterCount(rowOf(QStringLiteral("edB50")), QStringLiteral("3"));
        enterCount(rowOf(QStringLiteral("edB500")), QStringLiteral("2"));
        w->form().Copierlecomptage1->trigger();
        QCOMPARE(shown.size(), 0);

        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasText() && data->hasHtml());
        // The window dates its report with the current time, so only the opening "Le " and the " à
        // " before the hour can be expected.
        const QString date = Report::build(plainInput()).dateLine().left(3); // "Le "

        // Plain text, numbers as the program writes them (here with ".").
        QList<QStringList> text = clipboardCells();
        QCOMPARE(text.takeLast(), QStringList{QString()}); // the last line ends too
        // Twenty-two rows: title and date, the column titles, fifteen denominations with two
        // subtotals, then euros and francs. Coins therefore stand in rows 3 to 10 with their
        // subtotal in 11, notes in 12 to 18 with theirs in 19, the totals in 20 and 21.
        QCOMPARE(text.size(), 2 + 1 + 17 + 2);
        QCOMPARE(text.at(0), QStringList{"Comptage de caisse"});
        QCOMPARE(text.at(1).size(), 1);
        QVERIFY2(text.at(1).at(0).startsWith(date) && text.at(1).at(0).contains(QStringLiteral(" à ")),
                 qPrintable(text.at(1).at(0)));
        QCOMPARE(text.at(2), (QStringList{"Coupure", "Nombre", "Valeur", "Nombre total", "Valeur totale"}));
        QCOMPARE(text.at(3), (QStringList{"Pièce de 1 centime", "0", "0.00"}));
        QCOMPARE(text.at(7), (QStringList{"Pièce de 20 centimes", "4", "0.80"}));
        // Subtotals sit in the fourth and fifth columns, leaving the second and third empty. A
        // user who sums the value column in a spreadsheet thus gets the till's total and not twice
        // that amount.
        QCOMPARE(text.at(11), (QStringList{"Total des pièces", "", "", "4", "0.80"}));
        QCOMPARE(text.at(15), (QStringList{"Billet de 50 euros", "3", "150.00"}));
        QCOMPARE(text.at(18), (QStringList{"Billet de 500 euros", "2", "1000.00"}));
        QCOMPARE(text.at(19), (QStringList{"Total des billets", "", "", "5", "1150.00"}));
        QCOMPARE(text.at(20), (QStringList{"Total en euros", "", "", "", "1150.80"}));
        QCOMPARE(text.at(21),
                 (QStringList{"Valeur en francs (contre-valeur indicative)", "", "", "", "7548.75"}));

        // HTML, read by Qt's HTML reader: the same rows and columns, each
        // figure written as money ("1 000,00 €") or as a count.
        // Qt's reader gives the spaces of a cell that must not wrap as
        // no-break spaces; the raw HTML keeps the narrow ones.
        QList<QStringList> html = htmlTable(data->html());
        QCOMPARE(html.size(), text.size());
        for (QStringList &row : html) {
            // An HTML table has as many cells in each row, while the title's line of plain text
            // has just one. Dropping the empty cells at the end makes the two forms comparable.
            while (!row.isEmpty() && row.last().isEmpty())
                row.removeLast();
            for (QString &cell : row)
                cell.replace(QChar(0x00A0), QLatin1Char(' '));
        }
        const QString spacedEuro = QStringLiteral(" €");
        QCOMPARE(html.at(0), text.at(0));
        // Qt's reader folds the narrow no-break spaces of "5 h 56" too.
        QCOMPARE(html.at(1), QStringList{QString(text.at(1).at(0)).replace(QChar(0x202F), u' ')});
        QCOMPARE(html.at(2), text.at(2));
        QCOMPARE(html.at(7), (QStringList{"Pièce de 20 centimes", "4", "0,80" + spacedEuro}));
        QCOMPARE(html.at(18), (QStringList{"Billet de 500 euros", "2", "1 000,00" + spacedEuro}));
        QCOMPARE(html.at(19), (QStringList{"Total des billets", "", "", "5", "1 150,00" + spacedEuro}));
        QCOMPARE(html.at(21),
                 (QStringList{"Valeur en francs (contre-valeur indicative)", "", "", "", "7 548,75 F"}));
        // Looked for in the raw HTML, because Qt's reader no longer tells the narrow no-break
        // space from the ordinary one.
        QVERIFY(data->html().contains(">1" + nnbsp + "150,00" + euro + "<"));
        QVERIFY(data->html().contains(">7" + nnbsp + "548,75" + nbsp + "F<"));
        for (qsizetype r = 3; r < text.size(); ++r) {
            QCOMPARE(html.at(r).size(), text.at(r).size());
            QCOMPARE(html.at(r).at(0), text.at(r).at(0));
        }

        // The value column sums to the till, the count column to the
        // pieces and notes counted, in both forms.
        qint64 values = 0;
        qint64 counts = 0;
        // Starts after the title, date and column titles. An empty cell converts to 0, so the
        // subtotal rows add nothing: 0,80 + 150,00 + 1000,00 gives 115080 cents, and 4 + 3 + 2
        // gives 9 pieces and notes. Rounding to whole cents removes the binary error of each
        // product.
        for (qsizetype r = 3; r < text.size(); ++r) {
            values += qRound64(text.at(r).value(2).toDouble() * 100);
            counts += text.at(r).value(1).toLongLong();
        }
        QCOMPARE(values, qint64(115080));
        QCOMPARE(counts, qint64(9));
        const QList<QStringList> carried = carriedValues(data->html());
        QCOMPARE(carried.size(), text.size());
        values = 0;
        for (const QStringList &row : carried)
            values += qRound64(row.value(2).toDouble() * 100);
        QCOMPARE(values, qint64(115080));
    }

    // Every figure of the HTML form carries its value for LibreOffice and
    // for Excel, as the plain text writes it under "."; labels carry none.
    void htmlCellsCarryTheirValues()
    {
        for (const Entry &e : entries(QStringLiteral("ed001=12;ed2=7;edB10=$1F>31;edB500=1999")))
            enterCount(e.row, e.text);
        w->form().Copierlecomptage1->trigger();
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        const QList<QStringList> text = clipboardCells();
        const QList<QStringList> carried = carriedValues(data->html());
        const QList<QStringList> attributes = cellAttributes(data->html());
        // One row less than the plain text, whose closing line break makes an extra empty row.
        QCOMPARE(carried.size(), text.size() - 1);
        int figures = 0;
        for (qsizetype r = 0; r < carried.size(); ++r)
            for (qsizetype c = 0; c < carried.at(r).size(); ++c) {
                const QString cell = text.at(r).value(c);
                bool number = false;
                cell.toDouble(&number);
                const QString where = QStringLiteral("row %1, column %2: ").arg(r).arg(c) + attributes[r][c];
                // A cell is a figure when its plain text reads as a number under ".". The first
                // three rows are labels whatever they hold, and an empty or worded cell must carry
                // no value.
                if (!number || r < 3) {
                    QVERIFY2(carried[r][c].isEmpty(), qPrintable(where));
                    continue;
                }
                ++figures;
                QVERIFY2(carried[r][c] == cell, qPrintable(where + QStringLiteral(" vs ") + cell));
                QVERIFY2(attributes[r][c].contains(QStringLiteral("x:num=\"") + cell + QLatin1Char('"')),
                         qPrintable(where));
                QVERIFY2(attributes[r][c].contains(QStringLiteral("sdnum=\"1033;0;#,##0")),
                         qPrintable(where));
                QVERIFY2(attributes[r][c].contains(QStringLiteral("mso-number-format")), qPrintable(where));
            }
        // Two figures on each of the fifteen denominations, two on each subtotal, one each for
        // euros and francs: 36. The count keeps the loop from passing when it took every cell for
        // a label.
        QCOMPARE(figures, 15 * 2 + 2 * 2 + 1 + 1);
        QCOMPARE(carried.at(18).value(2), QStringLiteral("999500.00"));
        QCOMPARE(carried.at(20).value(4), QStringLiteral("999824.12")); // 0.12 + 14 + 310 + 999500
        // Qt's reader sees the money as the reader should.
        QCOMPARE(htmlTable(data->html()).at(20).at(4), QStringLiteral("999\u00A0824,12\u00A0€"));
        QVERIFY(data->html().contains(">999" + nnbsp + "824,12" + euro + "<"));
    }

    // Under a C locale the program writes its text form with ".", under
    // French settings with ","; the values the HTML cells carry are the same.
    void valuesDoNotDependOnTheLocale()
    {
        // The window is built anew after the locale and separators are set, so that its first
        // texts are already written under them. The pair holds the values carried by the HTML
        // cells and the plain text, taken before the next copy replaces the clipboard.
        const auto copyUnder = [this](QLocale locale, Separators separators) {
            QLocale::setDefault(locale);
            setSeparators(separators);
            w = std::make_unique<TfrmKassando>();
            enterCount(rowOf(QStringLiteral("ed50")), QStringLiteral("3"));
            enterCount(rowOf(QStringLiteral("ed005")), QStringLiteral("1234"));
            w->form().Copierlecomptage1->trigger();
            const QMimeData *data = QGuiApplication::clipboard()->mimeData();
            return std::pair{carriedValues(data->html()), data->text()};
        };
        const auto [cValues, cText] = copyUnder(QLocale::c(), {QChar(u'.'), QChar(u',')});
        const auto [frValues, frText] =
            copyUnder(QLocale(QLocale::French, QLocale::France), {QChar(u','), QChar(0x202F)});
        // Put back before the comparisons, because a failed one returns from the test at once and
        // would leave the French locale to the tests after it.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(frValues, cValues);
        // Row 5 is the piece of 5 centimes: 1234 × 5 = 6170 cents. With three pieces of 50
        // centimes, 1,50, the total is 63,20.
        QCOMPARE(cValues.at(5).value(2), QStringLiteral("61.70"));
        QVERIFY2(cText.contains(QStringLiteral("Pièce de 5 centimes\t1234\t61.70\n")), qPrintable(cText));
        QVERIFY2(frText.contains(QStringLiteral("Pièce de 5 centimes\t1234\t61,70\n")), qPrintable(frText));
        QVERIFY2(frText.contains(QStringLiteral("Total en euros\t\t\t\t63,20\n")), qPrintable(frText));
    }

    // Only the column titles, the subtotals and the grand total stand out
    // in bold, and only the grand total stands under a rule; the francs are
    // a plain line like the denominations.
    void onlyTheTotalsStandOutInTheHtml()
    {
        w->form().Copierlecomptage1->trigger();
        const QString html = QGuiApplication::clipboard()->mimeData()->html();
        QTextDocument document;
        document.setHtml(html);
        QTextTable *table = nullptr;
        // Keeps the first table found; later frames leave the pointer as it is.
        for (QTextFrame *frame : document.rootFrame()->childFrames())
            table = table ? table : qobject_cast<QTextTable *>(frame);
        QVERIFY(table);
        QStringList bold;
        QList<qreal> francsSizes, denominationSizes;
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                QTextCursor cursor = cell.firstCursorPosition();
                cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                if (cursor.selectedText().isEmpty())
                    continue;
                // A cursor reports the format of the character before it, so it is moved one place
                // into the cell to read the first character's. Empty cells have been skipped
                // above, as they have no such character.
                cursor.setPosition(cell.firstCursorPosition().position() + 1);
                const QTextCharFormat format = cursor.charFormat();
                // Only the first column is gathered, otherwise a bold row would appear once for
                // each of its filled cells.
                if (format.fontWeight() >= QFont::Bold && c == 0)
                    bold << table->cellAt(r, 0).firstCursorPosition().block().text();
                if (r == table->rows() - 1)
                    francsSizes << format.fontPointSize();
                if (r == 3)
                    denominationSizes << format.fontPointSize();
            }
        for (QString &label : bold)
            label.replace(QChar(0x00A0), QLatin1Char(' '));
        QCOMPARE(bold, (QStringList{"Comptage de caisse", "Coupure", "Total des pièces", "Total des billets",
                                    "Total en euros"}));
        // The first and last sizes gathered are those of the row's label and of its last filled
        // cell, so both the francs' wording and their amount are held to the size of an ordinary
        // line.
        QCOMPARE(francsSizes.first(), denominationSizes.first());
        QCOMPARE(francsSizes.last(), denominationSizes.first());

        const QList<QStringList> attributes = cellAttributes(html);
        for (qsizetype r = 0; r < attributes.size(); ++r)
            for (const QString &cell : attributes[r])
                QCOMPARE(cell.contains(QStringLiteral("border-top")), r == attributes.size() - 2);
    }

    // The HTML form pastes readably: a sans-serif type, columns as wide as
    // their longest text, no wrapping.
    void htmlIsReadableInASpreadsheet()
    {
        w->form().Copierlecomptage1->trigger();
        const QString html = QGuiApplication::clipboard()->mimeData()->html();
        QVERIFY(html.contains(QStringLiteral("sans-serif")));
        QVERIFY(html.contains(QStringLiteral("<font face=\"Liberation Sans\"")));
        QVERIFY(html.contains(QStringLiteral("white-space: nowrap")));
        QVERIFY(!html.contains(QStringLiteral("<p")));
        static const QRegularExpression col(QStringLiteral("<col width=\"(\\d+)\">"));
        QList<int> widths;
        for (const QRegularExpressionMatch &m : col.globalMatch(html))
            widths << m.captured(1).toInt();
        QCOMPARE(widths.size(), 5);
        // The longest label, the francs', is 43 characters; a character of
        // 10-point type is about 6 to 7 pixels wide.
        QVERIFY2(widths[0] >= 43 * 6 && widths[0] <= 43 * 9, qPrintable(QString::number(widths[0])));
        // Lengths in characters of the four column titles after the first; widths[0] belongs to
        // the labels and is checked above. "Valeur totale", with 13 characters, asks for at least
        // 78 pixels, and each of these columns must stay narrower than the labels'.
        const QList<int> titles = {6, 6, 12, 13}; // "Nombre" … "Valeur totale"
        for (int i = 1; i < 5; ++i)
            QVERIFY2(widths[i] >= titles[i - 1] * 6 && widths[i] < widths[0],
                     qPrintable(QString::number(widths[i])));
    }

    void copySaysSoInTheStatusBarForAFewSeconds()
    {
        showWindow();
        QStatusBar *bar = w->statusBar();
        QLabel *author = w->form().statusText;
        // The status bar hides its ordinary label while a temporary message is up and shows it
        // again afterwards. Checking the label first makes its disappearance below mean something.
        QVERIFY(author->isVisible());
        w->form().Copierlecomptage1->trigger();
        QCOMPARE(bar->currentMessage(), QStringLiteral("Le comptage a été copié dans le presse-papiers."));
        QVERIFY(!author->isVisible());
        // Waits for the message to time out by itself, for at most 8 seconds, and goes on as soon
        // as it is gone.
        QTRY_VERIFY_WITH_TIMEOUT(bar->currentMessage().isEmpty(), 8000);
        QVERIFY(author->isVisible());
    }

    void copyByItsShortcut()
    {
        showWindow();
        // The key goes to the count field that has the focus, not to the action, so this also
        // shows that the field leaves the combination to the menu.
        QTest::keyClick(w->countField(0), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(clipboardCells().value(3), (QStringList{"Pièce de 1 centime", "0", "0.00"}));
        QCOMPARE(w->countField(0)->text(), QStringLiteral("0")); // the field took no key
    }

    void badTextLeavesTheClipboardUntouched_data()
    {
        QTest::addColumn<bool>("lineTotal");
        QTest::addColumn<QString>("message");
        QTest::newRow("count") << false << "'abc' n'est pas une valeur entière correcte.";
        QTest::newRow("line total of another locale")
            << true << "'0,3' n'est pas une valeur en virgule flottante correcte.";
    }
    void badTextLeavesTheClipboardUntouched()
    {
        QFETCH(bool, lineTotal);
        QFETCH(QString, message);
        showWindow();
        if (lineTotal) {
            // Typing 3 under "," makes the window write the line total as "0,3". Going back to "."
            // afterwards leaves a text the number rules no longer accept, though nothing was
            // mistyped.
            setSeparators({QLatin1Char(','), QLatin1Char('.')});
            enterCount(rowOf(QStringLiteral("ed10")), QStringLiteral("3"));
            setSeparators({QLatin1Char('.'), QLatin1Char(',')});
        } else {
            enterCount(rowOf(QStringLiteral("ed10")), QStringLiteral("abc"));
        }
        // Forgets any dialog that typing may have brought up, so that exactly one is expected from
        // the copy command.
        shown.clear();
        w->form().Copierlecomptage1->trigger();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, DialogKind::Error);
        QCOMPARE(shown[0].caption, kassando::programTitle());
        QCOMPARE(shown[0].text, message);
        // The word set in setUp() is still there and no HTML has joined it: the report is read in
        // full before the clipboard is touched.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
        QVERIFY(w->statusBar()->currentMessage().isEmpty());

        w->form().Imprimer1->trigger(); // the same for printing
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[1].text, message);
        QVERIFY(!printed);
    }

    // ---- The printed page -------------------------------------------------------------

    void pageHoldsTheReport()
    {
        enterCount(rowOf(QStringLiteral("ed50")), QStringLiteral("9"));
        enterCount(rowOf(QStringLiteral("edB200")), QStringLiteral("2"));
        enterCount(rowOf(QStringLiteral("edB500")), QStringLiteral("3000"));
        w->form().Imprimer1->trigger();
        QVERIFY(printed);
        // The page is laid out in the pixels of the device it is given, so the image's resolution
        // must be set before the page is built. 3937 dots a metre are 100 dpi, at which 210 × 297
        // mm make 827 × 1169 pixels.
        QImage image(QSize(827, 1169), QImage::Format_RGB32); // A4 at 100 dpi
        image.setDotsPerMeterX(3937);
        image.setDotsPerMeterY(3937);
        const ReportPage page(*printed, image);

        QStringList texts;
        for (const ReportPage::Text &t : page.texts())
            texts << t.text;
        QCOMPARE(texts.first(), QStringLiteral("Comptage de caisse"));
        QCOMPARE(texts.at(1), printed->dateLine());
        for (const QString &name : kNames)
            QVERIFY2(texts.contains(name), qPrintable(name));
        // French typography: a narrow no-break space before the colon.
        QVERIFY(texts.contains(QStringLiteral("Compté par\u202F:")));
        QVERIFY(texts.contains(QStringLiteral("Signature\u202F:")));
        QCOMPARE(texts.last(), kassando::programTitle());
        // Money as money, counts with their thousands apart.
        for (const QString &money : QStringList{
                 "0,00" + euro, "4,50" + euro, "400,00" + euro, "1" + nnbsp + "500" + nnbsp + "000,00" + euro,
                 "1" + nnbsp + "500" + nnbsp + "404,50" + euro, "3" + nnbsp + "002"})
            QVERIFY2(texts.contains(money), qPrintable(money));
        QVERIFY(texts.contains(QStringLiteral("Valeur en francs (contre-valeur indicative)")));
        QVERIFY(
            texts.contains("9" + nnbsp + "842" + nnbsp + "008,34" + nbsp + "F")); // 1 500 404,50 × 6,55957
        // The page writes money the French way even while the program's decimal separator is ".",
        // so a full stop in the table would betray a figure in the wrong form. The foot may hold
        // one, as it names the program.
        for (const ReportPage::Text &t : page.texts())
            QVERIFY2(!t.text.contains(QLatin1Char('.')) || t.role == ReportPage::Role::Foot,
                     qPrintable(t.text));
    }

    // Figures: counts end on one line, amounts end on the right margin;
    // everything stays inside margins of at least 20 mm; the title is the
    // largest type, the foot the smallest; every rule is thin.
    void pageLooksLikeADocument()
    {
        setSeparators({QLatin1Char(','), QLatin1Char('.')});
        for (const Entry &e : entries(QStringLiteral("ed001=3;ed10=7;ed50=1;edB5=12;edB500=-1")))
            enterCount(e.row, e.text);
        w->form().Imprimer1->trigger();
        QVERIFY(printed);
        QImage image(QSize(1240, 1754), QImage::Format_RGB32); // A4 at 150 dpi
        image.setDotsPerMeterX(5906);
        image.setDotsPerMeterY(5906);
        const ReportPage page(*printed, image);
        // Pixels in a millimetre at 150 dpi, about 5,9. The limits below are written in
        // millimetres of A4, 210 wide, so 190 stands for a margin of 20 on the right.
        const qreal mm = 150 / 25.4;

        QList<qreal> countEnds, valueEnds;
        qreal countHeadingEnd = 0, valueHeadingEnd = 0;
        qreal titleSize = 0, footSize = 0, largestBody = 0;
        for (const ReportPage::Text &t : page.texts()) {
            // Measured against the same image as the page; metrics for the screen would give
            // widths at another resolution and the right edges would not meet.
            const QFontMetricsF metrics(t.font, &image);
            QVERIFY2(t.origin.x() >= 20 * mm && t.origin.x() + t.width <= 190 * mm, qPrintable(t.text));
            QVERIFY2(t.origin.y() >= 20 * mm && t.origin.y() <= 285 * mm, qPrintable(t.text));
            const qreal end = t.origin.x() + metrics.horizontalAdvance(t.text);
            if (t.role == ReportPage::Role::Count)
                countEnds << end;
            if (t.role == ReportPage::Role::Value)
                valueEnds << end;
            // Both figure columns have a heading with the same role, so they are told apart by
            // their text. Their right edges are what the figures' edges are compared with after
            // the loop.
            if (t.role == ReportPage::Role::Column && t.text == QLatin1String("Nombre"))
                countHeadingEnd = end;
            if (t.role == ReportPage::Role::Column && t.text == QLatin1String("Valeur"))
                valueHeadingEnd = end;
            if (t.role == ReportPage::Role::Title)
                titleSize = t.font.pointSizeF();
            else if (t.role == ReportPage::Role::Foot)
                footSize = t.font.pointSizeF();
            else
                largestBody = std::max(largestBody, t.font.pointSizeF());
        }
        QCOMPARE(countEnds.size(), qsizetype(kRowCount + 2)); // the rows and the two subtotals
        QCOMPARE(valueEnds.size(), qsizetype(kRowCount + 4)); // and the totals in euros and in francs
        for (const qreal x : countEnds)
            QVERIFY(qAbs(x - countHeadingEnd) < 0.5);
        for (const qreal x : valueEnds)
            QVERIFY(qAbs(x - valueHeadingEnd) < 0.5);
        QVERIFY(qAbs(valueHeadingEnd - 185 * mm) < 0.5); // the right margin, 25 mm in
        QVERIFY(valueHeadingEnd > countHeadingEnd + 40 * mm);
        QVERIFY(titleSize > largestBody && footSize < 9 && footSize > 0);
        for (const ReportPage::Rule &rule : page.rules()) {
            // A point is 1/72 inch, thus 150 / 72 or about 2,08 pixels here; the tiny addition
            // allows for floating-point error.
            QVERIFY(rule.width <= 150.0 / 72.0 + 1e-9); // at most 1 pt
            QVERIFY(rule.line.x1() >= 20 * mm && rule.line.x2() <= 190 * mm);
        }
    }

    // Only the subtotals and the grand total stand out: bold type for both,
    // the larger type and the heavy rule above for the grand total alone;
    // the francs are written like a denomination, in quieter ink.
    void onlyTheTotalsStandOutOnThePage()
    {
        enterCount(rowOf(QStringLiteral("ed2")), QStringLiteral("4"));
        w->form().Imprimer1->trigger();
        QVERIFY(printed);
        QImage image(QSize(827, 1169), QImage::Format_RGB32);
        image.setDotsPerMeterX(3937);
        image.setDotsPerMeterY(3937);
        const ReportPage page(*printed, image);

        QStringList boldLabels;
        QList<qreal> baselines; // of every table line, by label
        // Points into the list behind page.texts(), so the entries are good only as long as that
        // list lives. Labels are unique on the page, which lets the text serve as key.
        QHash<QString, const ReportPage::Text *> labelOf;
        qreal bodySize = 0, totalSize = 0;
        for (const ReportPage::Text &t : page.texts()) {
            if (t.role != ReportPage::Role::Label && t.role != ReportPage::Role::Count &&
                t.role != ReportPage::Role::Value)
                continue;
            if (t.role == ReportPage::Role::Label)
                labelOf.insert(t.text, &t);
            if (t.font.weight() >= QFont::DemiBold && t.role == ReportPage::Role::Label)
                boldLabels << t.text;
            if (t.text == kNames.at(0))
                bodySize = t.font.pointSizeF();
            if (t.text == QLatin1String("Total en euros"))
                totalSize = t.font.pointSizeF();
        }
        QCOMPARE(boldLabels, (QStringList{"Total des pièces", "Total des billets", "Total en euros"}));
        QVERIFY(totalSize > bodySize);
        const QString francsLabel = QStringLiteral("Valeur en francs (contre-valeur indicative)");
        QVERIFY(labelOf.contains(francsLabel));
        const qreal francsBaseline = labelOf[francsLabel]->origin.y();
        // Texts printed on one line share their baseline, so this finds the francs' label together
        // with their amount.
        for (const ReportPage::Text &t : page.texts())
            if (qAbs(t.origin.y() - francsBaseline) < 0.01) {
                QCOMPARE(t.font.pointSizeF(), bodySize);
                QCOMPARE(t.font.weight(), QFont::Normal);
            }

        // The heaviest rule is unique and stands between the notes' subtotal
        // and the grand total.
        qreal heaviest = 0;
        // Two passes: the first finds the greatest width, the second the rules that have it.
        // Comparing for equality works because the value was copied from one of those very rules.
        for (const ReportPage::Rule &rule : page.rules())
            heaviest = std::max(heaviest, rule.width);
        QList<qreal> heavy;
        for (const ReportPage::Rule &rule : page.rules())
            if (rule.width == heaviest)
                heavy << rule.line.y1();
        QCOMPARE(heavy.size(), 1);
        QVERIFY(heavy[0] > labelOf["Total des billets"]->origin.y());
        QVERIFY(heavy[0] < labelOf["Total en euros"]->origin.y());
        // No rule may fall between the baselines of the grand total and the francs: each one lies
        // above the first or below the second.
        for (const ReportPage::Rule &rule : page.rules())
            QVERIFY(rule.line.y1() < labelOf["Total en euros"]->origin.y() ||
                    rule.line.y1() > francsBaseline);
    }

    // Another paper chosen in the print dialog (US Letter, shorter than A4)
    // still holds the whole page, the foot on it, the right margin kept.
    void pageFitsLetterPaperToo()
    {
        w->form().Imprimer1->trigger();
        QVERIFY(printed);
        // Letter is wider than A4 by about 6 mm and shorter by about 18, so the limits are taken
        // from the image's own size and not from fixed millimetres.
        QImage image(QSize(850, 1100), QImage::Format_RGB32); // 8.5 x 11 inches at 100 dpi
        image.setDotsPerMeterX(3937);
        image.setDotsPerMeterY(3937);
        const ReportPage page(*printed, image);
        const qreal mm = 100 / 25.4;
        for (const ReportPage::Text &t : page.texts()) {
            QVERIFY2(t.origin.x() + t.width <= image.width() - 20 * mm, qPrintable(t.text));
            QVERIFY2(t.origin.y() <= image.height() - 10 * mm, qPrintable(t.text));
        }
        QCOMPARE(page.texts().last().role, ReportPage::Role::Foot);
        for (const ReportPage::Rule &rule : page.rules())
            QVERIFY(rule.line.x2() <= image.width() - 20 * mm);
    }

    // The largest counts the sheet takes, on every row: no two texts of a
    // line run into each other or past the margins.
    void absurdCountsKeepInTheirColumns()
    {
        for (std::size_t row = 0; row < kRowCount; ++row)
            enterCount(row, QStringLiteral("2147483647"));
        w->form().Imprimer1->trigger();
        QVERIFY(printed);
        QImage image(QSize(827, 1169), QImage::Format_RGB32); // A4 at 100 dpi
        image.setDotsPerMeterX(3937);
        image.setDotsPerMeterY(3937);
        const ReportPage page(*printed, image);
        const qreal mm = 100 / 25.4;
        for (const ReportPage::Text &t : page.texts()) {
            QVERIFY2(t.origin.x() >= 25 * mm - 0.5, qPrintable(t.text));
            QVERIFY2(t.origin.x() + t.width <= image.width() - 25 * mm + 0.5, qPrintable(t.text));
            // Each pair on one baseline is taken once, from its left text, which must end before
            // the right one begins. Half a pixel of difference still counts as the same line.
            for (const ReportPage::Text &u : page.texts())
                if (&t != &u && qAbs(t.origin.y() - u.origin.y()) < 0.5 && t.origin.x() < u.origin.x())
                    QVERIFY2(t.origin.x() + t.width < u.origin.x(),
                             qPrintable(t.text + QStringLiteral(" / ") + u.text));
        }
    }

    // The page as a PDF file, read back by pdftotext; and as an image,
    // blank in its margins and inked where the title stands.
    void pageRendersToPdfAndImage()
    {
        enterCount(rowOf(QStringLiteral("ed2")), QStringLiteral("11"));
        enterCount(rowOf(QStringLiteral("edB100")), QStringLiteral("5"));
        w->form().Imprimer1->trigger();
        QVERIFY(printed);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString pdf = folder.filePath(QStringLiteral("comptage.pdf"));
        {
            // The braces matter: painter and writer are destroyed at the end of the block, which
            // completes the file before it is read. The resolution comes before the page is built,
            // since the page takes its measures from the writer.
            QPdfWriter writer(pdf);
            writer.setPageLayout(ReportPage::pageLayout());
            writer.setResolution(300);
            QPainter painter(&writer);
            ReportPage(*printed, writer).paint(painter);
        }
#ifdef Q_OS_WIN
        // Under Wine a Windows program cannot start Debian's pdftotext: the
        // Windows run checks that the file is a PDF of one page, and the
        // Linux run of this same test reads its text back.
        QCOMPARE(test::pdfPages(pdf), 1);
#else
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext is needed (Debian package poppler-utils)");
        // The arguments are taken by value, so each call adds the file name and the "-" for
        // standard output to its own list. A reader that fails gives an empty text, which then
        // fails the page count.
        const auto readPdf = [&](QStringList arguments) {
            QProcess reader;
            reader.start(pdftotext, arguments << pdf << QStringLiteral("-"));
            reader.waitForFinished(30000);
            return reader.exitCode() == 0 ? QString::fromUtf8(reader.readAllStandardOutput()) : QString();
        };
        // pdftotext writes every kind of space as a plain one; the page's
        // texts above keep the no-break spaces.
        const QString text = readPdf({QStringLiteral("-layout")});
        // pdftotext ends each page with a form feed, so their number is the number of pages.
        QCOMPARE(text.count(QChar(u'\f')), 1); // one page
        const QStringList expectedLines = {"Comptage de caisse",
                                           QString(printed->dateLine()).replace(QChar(0x202F), u' '),
                                           "Pièce de 2 euros 11 22,00 €",
                                           "Billet de 100 euros 5 500,00 €",
                                           "Total des pièces 11 22,00 €",
                                           "Total des billets 5 500,00 €",
                                           "Total en euros 522,00 €",
                                           "Valeur en francs (contre-valeur indicative) 3 424,09 F",
                                           "Compté par :",
                                           "Signature :",
                                           kassando::programTitle()};
        // Folding the spaces turns a row's wide column gaps into single ones, so label, count and
        // amount can be sought as one string. The francs are cut again: 522,00 × 6,55957 =
        // 3424,0955.
        const QString simplified = text.simplified();
        for (const QString &line : expectedLines)
            QVERIFY2(simplified.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + text));
#endif

        QImage image(QSize(827, 1169), QImage::Format_RGB32);
        image.setDotsPerMeterX(3937);
        image.setDotsPerMeterY(3937);
        // A new QImage holds whatever was in memory, so without the fill the margins could look
        // inked before anything is drawn.
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            ReportPage(*printed, image).paint(painter);
        }
        // True as soon as one pixel is darker than mid-grey, so faint smoothing at the edge of a
        // letter does not count. QRect's bottom() and right() lie inside the area, hence the "<=".
        const auto inked = [&image](QRect area) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 128)
                        return true;
            return false;
        };
        // Rounded up to whole pixels, so 20 mm become 80 pixels instead of about 79, and the
        // margins tested are a little wider than the nominal ones.
        const int mm = 4;                                      // about 3.94 pixels a millimetre at 100 dpi
        QVERIFY(!inked(QRect(0, 0, 20 * mm, image.height()))); // left margin
        QVERIFY(!inked(QRect(image.width() - 20 * mm, 0, 20 * mm, image.height()))); // right margin
        QVERIFY(!inked(QRect(0, 0, image.width(), 20 * mm)));                        // top margin
        QVERIFY(inked(QRect(25 * mm, 25 * mm, 60 * mm, 10 * mm)));                   // the title
    }

    // ---- The preview -------------------------------------------------------------------

    void previewOpensAndClosesByKeys()
    {
        // Removes the answerer from setUp(), so that the command opens the real dialog.
        PrintPreview::setAnswerer(nullptr);
        showWindow();
        int pages = -1;
        QString caption;
        bool modal = false;
        // Runs while the preview is open and notes what it sees in the test's variables. The
        // Escape has to be sent from here: the key click that opened the preview does not return
        // until it closes. The count of −1 would show that the inspector never ran.
        PrintPreview::setInspector([&](QPrintPreviewDialog &dialog) {
            caption = dialog.windowTitle();
            modal = dialog.isModal() && dialog.isVisible();
            auto *view = dialog.findChild<QPrintPreviewWidget *>();
            QVERIFY(view);
            pages = view->pageCount();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QTest::keyClick(w->countField(0), Qt::Key_P, Qt::ControlModifier);
        // The key returns once the preview has closed.
        QCOMPARE(caption, QStringLiteral("Aperçu avant impression"));
        QVERIFY(modal);
        QCOMPARE(pages, 1);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(shown.size(), 0);
    }

    // The preview, the print dialog and the menus' key names come from Qt;
    // with Qt's French texts, which start-up loads, they speak French too.
    void qtTextsOfTheCommandsAreFrench()
    {
        QTranslator qtFrench;
        QVERIFY2(
            qtFrench.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
            "Qt's French texts are needed (Debian package qt6-translations-l10n)");
        QVERIFY(QCoreApplication::installTranslator(&qtFrench));
        // The native form is the one that is translated, "Maj" for Shift; the portable form would
        // stay English. All three texts are read while the translator is installed, and it is
        // taken out before they are compared.
        const QString keys = fileItem("Copierlecomptage1")->shortcut().toString(QKeySequence::NativeText);
        const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        const QString toFile = QCoreApplication::translate("QPrintDialog", "Print to File (PDF)");
        QCoreApplication::removeTranslator(&qtFrench);
        QCOMPARE(keys, QStringLiteral("Ctrl+Maj+C"));
        QCOMPARE(print, QStringLiteral("Imprimer"));
        QCOMPARE(toFile, QStringLiteral("Imprimer dans un fichier (PDF)"));
    }
};

KASSANDO_TEST_MAIN(TestReport)
#include "tst_report.moc"
