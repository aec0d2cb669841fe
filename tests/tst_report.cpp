// The count leaving the window: the report read from the fields, the copy
// onto the clipboard (plain text and HTML), the printed page and the print
// preview, driven through the counting window's two menu commands.
#include "TestMain.h"

#include "numbers/Denominations.h"
#include "numbers/NumberText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Edit.h"
#include "report/Report.h"
#include "report/ReportDocument.h"
#include "report/ReportPage.h"
#include "report/ReportText.h"
#include "report/print/PrintPreview.h"
#include "sheet/TfrmKassando.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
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
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextTable>
#include <QTranslator>

#include <memory>
#include <optional>

using namespace kassando;
using namespace kassando::platform;
using report::PrintableDocument;
using report::PrintPreview;
using report::Report;
using report::ReportDocument;
using report::ReportPage;
using report::ReportText;

namespace {

std::size_t rowOf(const QString &countName)
{
    for (std::size_t i = 0; i < kRowCount; ++i)
        if (countName == QLatin1String(kDenominations[i].countName))
            return i;
    qFatal("no row %s", qPrintable(countName));
}

// "ed001=12;edB10=$1F>31": count fields, the text typed into each and,
// after ">", the count it stands for when that is not the text itself.
struct Entry
{
    std::size_t row;
    QString text;
    QString count;
};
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

QString everyRow(const QString &text)
{
    QString counts;
    for (const Denomination &d : kDenominations)
        counts += QLatin1String(d.countName) + QLatin1Char('=') + text + QLatin1Char(';');
    return counts;
}

// The cells of the first table of an HTML text, row by row.
QList<QStringList> htmlTable(const QString &html)
{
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
                    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                    cells << cursor.selectedText();
                }
                rows << cells;
            }
            return rows;
        }
    return {};
}

Report::Input plainInput()
{
    Report::Input input;
    input.counts.fill(QStringLiteral("0"));
    input.lineTotals.fill(QStringLiteral("0"));
    input.grandTotal = QStringLiteral("0");
    input.when = QDateTime(QDate(2024, 6, 4), QTime(14, 5));
    input.program = QStringLiteral("Kassando v1.1");
    return input;
}

} // namespace

class TestReport : public kassando::test::Fixture
{
    Q_OBJECT

    std::unique_ptr<TfrmKassando> w;
    QList<DialogRequest> shown;
    std::optional<Report> printed; // what the print command would have previewed

    void enterCount(std::size_t row, const QString &text)
    {
        Edit *field = w->countField(row);
        field->selectAll();
        field->insert(text);
        QCOMPARE(field->text(), text);
    }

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
        QList<QStringList> rows;
        for (const QString &line : QGuiApplication::clipboard()->text().split(QLatin1Char('\n')))
            rows << line.split(QLatin1Char('\t'));
        return rows;
    }

    // The report's table as the window shows it: each denomination's count
    // and line total, the grand total, the franc value given.
    QList<QStringList> expectedTable(const QStringList &counts, const QStringList &subtotals,
                                     const QString &francs) const
    {
        QList<QStringList> rows{
            {QStringLiteral("Coupure"), QStringLiteral("Nombre"), QStringLiteral("Valeur")}};
        for (std::size_t i = 0; i < kRowCount; ++i) {
            rows << QStringList{Report::denominationName(i), counts.at(qsizetype(i)),
                                w->totalField(i)->text()};
            if (i + 1 == kCoinCount)
                rows << QStringList{QStringLiteral("Total des pièces"), subtotals.at(0), subtotals.at(1)};
        }
        rows << QStringList{QStringLiteral("Total des billets"), subtotals.at(2), subtotals.at(3)};
        rows << QStringList{QStringLiteral("Total en euros"), QString(), w->edTotal()->text()};
        rows << QStringList{QStringLiteral("Valeur en francs"), QString(), francs};
        return rows;
    }

protected:
    void setUp() override
    {
        shown.clear();
        printed.reset();
        DialogSeam::setAnswerer([this](const DialogRequest &r) {
            shown.append(r);
            return int(mrOk);
        });
        PrintPreview::setAnswerer([this](const PrintableDocument &d) {
            const auto *count = dynamic_cast<const ReportDocument *>(&d);
            QVERIFY(count);
            printed = count->report();
        });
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
        QCOMPARE(names, (QStringList{"Effacer1", "Copierlecomptage1", "Imprimer1", "Journaldesclotures1", "N1",
                                     "Quitter1"}));
        QCOMPARE(fileItem("Copierlecomptage1")->text(), QStringLiteral("&Copier le comptage"));
        QCOMPARE(fileItem("Imprimer1")->text(), QStringLiteral("&Imprimer..."));
        QCOMPARE(fileItem("Copierlecomptage1")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        QCOMPARE(fileItem("Imprimer1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    }

    void commandsHaveFrenchAccessibleNames()
    {
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(w->findChild<QMenu *>("Fichier1"));
        QVERIFY(menu);
        QStringList spoken;
        for (int i = 0; i < menu->childCount(); ++i)
            spoken << (menu->child(i)->role() == QAccessible::Separator
                           ? QStringLiteral("-")
                           : menu->child(i)->text(QAccessible::Name));
        QCOMPARE(spoken, (QStringList{"Effacer", "Copier le comptage", "Imprimer...", "Journal des clôtures…", "-",
                                      "Quitter"}));
        QCOMPARE(menu->child(1)->text(QAccessible::Accelerator),
                 QKeySequence(QStringLiteral("Ctrl+Shift+C")).toString());
    }

    // ---- The report, against the figures the window shows -----------------

    void reportFollowsTheWindow_data()
    {
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QStringList>("subtotals"); // coins: number, value; notes: number, value
        QTest::addColumn<QString>("grandTotal");
        QTest::addColumn<QString>("francs");
        QTest::newRow("all zero") << QChar(u'.') << QString() << QStringList{"0", "0", "0", "0"} << "0"
                                  << "0";
        QTest::newRow("one of each") << QChar(u'.') << everyRow(QStringLiteral("1"))
                                     << QStringList{"8", "3.88", "7", "885"} << "888.88"
                                     << "5830.67";
        QTest::newRow("typical till, hexadecimal count")
            << QChar(u'.') << "ed001=37;ed005=12;ed10=40;ed2=15;edB10=$1F>31;edB20=8;edB50=2"
            << QStringList{"104", "34.97", "41", "570"} << "604.97"
            << "3968.34";
        QTest::newRow("largest counts")
            << QChar(u'.') << everyRow(QStringLiteral("2147483647"))
            << QStringList{"17179869176", "8332236550.36", "15032385529", "1900523027595"}
            << "1908855264145.36"
            << "12521269725030";
        QTest::newRow("negative counts")
            << QChar(u'.') << "ed001=-99;ed1=2147483647;ed2=-1073741823;edB5=-2"
            << QStringList{"1073741725", "0.0100000000093132", "-2", "-10"} << "-9.98999999999069"
            << "-65.53";
        QTest::newRow("lowest count") << QChar(u'.') << "ed2=-2147483648"
                                      << QStringList{"-2147483648", "-4294967296", "0", "0"} << "-4294967296"
                                      << "-28173138625.82";
        QTest::newRow("\",\" locale")
            << QChar(u',') << "ed10=3;edB20=2;ed005=7" << QStringList{"10", "0,65", "2", "40"} << "40,65"
            << "266,64";
    }
    void reportFollowsTheWindow()
    {
        QFETCH(QChar, decimal);
        QFETCH(QString, counts);
        QFETCH(QStringList, subtotals);
        QFETCH(QString, grandTotal);
        QFETCH(QString, francs);
        setSeparators({decimal, decimal == u',' ? QChar(u'.') : QChar(u',')});
        QStringList shownCounts(qsizetype(kRowCount), QStringLiteral("0"));
        for (const Entry &e : entries(counts)) {
            enterCount(e.row, e.text);
            shownCounts[qsizetype(e.row)] = e.count;
        }
        QCOMPARE(w->edTotal()->text(), grandTotal);

        w->form().Imprimer1->trigger();
        QVERIFY(printed);
        QCOMPARE(shown.size(), 0);
        QList<QStringList> table;
        for (const Report::Line &line : printed->lines())
            table << QStringList{line.label, line.count, line.value};
        QCOMPARE(table, expectedTable(shownCounts, subtotals, francs));
        for (std::size_t i = 0; i < kRowCount; ++i)
            QCOMPARE(QString::number(printed->count(i)), shownCounts.at(qsizetype(i)));
        QCOMPARE(printed->grandTotal(), grandTotal);
        QCOMPARE(printed->francs(), francs);
        QCOMPARE(printed->program(), QStringLiteral("Kassando v1.1"));
    }

    void dateIsWrittenInFrench_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("line");
        QTest::newRow("afternoon") << QDateTime(QDate(2024, 6, 4), QTime(14, 5))
                                   << "Le mardi 4 juin 2024 à 14 h 05";
        QTest::newRow("first of the month")
            << QDateTime(QDate(2025, 3, 1), QTime(9, 0)) << "Le samedi 1er mars 2025 à 9 h 00";
        QTest::newRow("accented month")
            << QDateTime(QDate(2023, 12, 31), QTime(23, 59)) << "Le dimanche 31 décembre 2023 à 23 h 59";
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
        try {
            Report::build(input);
            QFAIL("the report was built");
        } catch (const EConvertError &error) {
            QCOMPARE(error.message(), message);
        }
    }

    // ---- Copy ---------------------------------------------------------------------------

    void copyPutsBothFormsOnTheClipboard()
    {
        enterCount(rowOf(QStringLiteral("ed20")), QStringLiteral("4"));
        enterCount(rowOf(QStringLiteral("edB50")), QStringLiteral("3"));
        w->form().Copierlecomptage1->trigger();
        QCOMPARE(shown.size(), 0);

        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasText() && data->hasHtml());
        QStringList counts(qsizetype(kRowCount), QStringLiteral("0"));
        counts[4] = QStringLiteral("4");
        counts[11] = QStringLiteral("3");
        const QList<QStringList> table =
            expectedTable(counts, {"4", "0.8", "3", "150"}, QStringLiteral("989.18"));

        // Plain text: title, date, a blank line, then the table, tab-separated.
        QList<QStringList> cells = clipboardCells();
        QCOMPARE(cells.takeFirst(), QStringList{"Comptage de caisse"});
        const QStringList date = cells.takeFirst();
        QCOMPARE(date.size(), 1);
        QVERIFY2(date[0].startsWith(QStringLiteral("Le ")) && date[0].contains(QStringLiteral(" à ")),
                 qPrintable(date[0]));
        QCOMPARE(cells.takeFirst(), QStringList{QString()});
        QCOMPARE(cells.takeLast(), QStringList{QString()}); // the last line ends too
        QCOMPARE(cells, table);

        // HTML: a table of the same cells.
        QCOMPARE(htmlTable(data->html()), table);
        QVERIFY(data->html().contains(QLatin1String("Comptage de caisse")));
    }

    void copySaysSoInTheStatusBarForAFewSeconds()
    {
        showWindow();
        QStatusBar *bar = w->statusBar();
        QLabel *author = w->form().statusText;
        QVERIFY(author->isVisible());
        w->form().Copierlecomptage1->trigger();
        QCOMPARE(bar->currentMessage(), QStringLiteral("Le comptage a été copié dans le presse-papiers."));
        QVERIFY(!author->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(bar->currentMessage().isEmpty(), 8000);
        QVERIFY(author->isVisible());
    }

    void copyByItsShortcut()
    {
        showWindow();
        QTest::keyClick(w->countField(0), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(clipboardCells().value(4), (QStringList{"Pièce de 1 cent", "0", "0"}));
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
            setSeparators({QLatin1Char(','), QLatin1Char('.')});
            enterCount(rowOf(QStringLiteral("ed10")), QStringLiteral("3"));
            setSeparators({QLatin1Char('.'), QLatin1Char(',')});
        } else {
            enterCount(rowOf(QStringLiteral("ed10")), QStringLiteral("abc"));
        }
        shown.clear();
        w->form().Copierlecomptage1->trigger();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, DialogKind::Error);
        QCOMPARE(shown[0].caption, QStringLiteral("Kassando v1.1"));
        QCOMPARE(shown[0].text, message);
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
        w->form().Imprimer1->trigger();
        QVERIFY(printed);
        QImage image(QSize(827, 1169), QImage::Format_RGB32); // A4 at 100 dpi
        image.setDotsPerMeterX(3937);
        image.setDotsPerMeterY(3937);
        const ReportPage page(*printed, image);

        QStringList texts;
        for (const ReportPage::Text &t : page.texts())
            texts << t.text;
        QCOMPARE(texts.first(), QStringLiteral("Comptage de caisse"));
        QCOMPARE(texts.at(1), printed->dateLine());
        for (const Report::Line &line : printed->lines())
            QVERIFY2(texts.contains(line.label) && texts.contains(line.value), qPrintable(line.label));
        QVERIFY(texts.contains(QStringLiteral("Compté par :")));
        QVERIFY(texts.contains(QStringLiteral("Signature :")));
        QCOMPARE(texts.last(), QStringLiteral("Kassando v1.1"));
        QVERIFY(texts.contains(QStringLiteral("4.5")) && texts.contains(QStringLiteral("404.5")));
    }

    // Figures: counts end on one line, values have their decimal separator
    // on one line; everything stays inside margins of at least 20 mm; the
    // title is the largest type, the foot the smallest; every rule is thin.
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
        const qreal mm = 150 / 25.4;

        QList<qreal> countEnds, separators;
        QList<std::pair<qreal, qreal>> valueEnds; // type size, end
        qreal countHeadingEnd = 0, valueHeadingEnd = 0;
        qreal titleSize = 0, footSize = 0, largestBody = 0;
        for (const ReportPage::Text &t : page.texts()) {
            const QFontMetricsF metrics(t.font, &image);
            QVERIFY2(t.origin.x() >= 20 * mm && t.origin.x() + t.width <= 190 * mm, qPrintable(t.text));
            QVERIFY2(t.origin.y() >= 20 * mm && t.origin.y() <= 285 * mm, qPrintable(t.text));
            const qreal end = t.origin.x() + metrics.horizontalAdvance(t.text);
            if (t.role == ReportPage::Role::Count)
                countEnds << end;
            if (t.role == ReportPage::Role::Value) {
                const qsizetype comma = t.text.indexOf(QLatin1Char(','));
                separators << t.origin.x() +
                                  metrics.horizontalAdvance(comma < 0 ? t.text : t.text.left(comma));
                valueEnds.append({t.font.pointSizeF(), end});
            }
            if (t.role == ReportPage::Role::Heading && t.text == QLatin1String("Nombre"))
                countHeadingEnd = end;
            if (t.role == ReportPage::Role::Heading && t.text == QLatin1String("Valeur"))
                valueHeadingEnd = end;
            if (t.role == ReportPage::Role::Title)
                titleSize = t.font.pointSizeF();
            else if (t.role == ReportPage::Role::Foot)
                footSize = t.font.pointSizeF();
            else
                largestBody = std::max(largestBody, t.font.pointSizeF());
        }
        QCOMPARE(countEnds.size(), qsizetype(kRowCount + 2));  // the rows and the two subtotals
        QCOMPARE(separators.size(), qsizetype(kRowCount + 4)); // and the totals in euros and in francs
        for (const qreal x : countEnds)
            QVERIFY(qAbs(x - countHeadingEnd) < 0.5);
        for (const qreal x : separators)
            QVERIFY(qAbs(x - separators.first()) < 0.5);
        // The column's title ends with the widest figure in body type; the
        // grand total, in larger type, may reach further, never past the margin.
        std::sort(valueEnds.begin(), valueEnds.end());
        qreal bodyEnd = 0;
        for (const auto &[size, end] : valueEnds)
            if (size < valueEnds.last().first)
                bodyEnd = std::max(bodyEnd, end);
        QVERIFY(qAbs(bodyEnd - valueHeadingEnd) < 0.5);
        QVERIFY(valueEnds.last().second >= valueHeadingEnd - 0.5);
        QVERIFY(valueEnds.last().second <= 185 * mm + 0.5);
        QVERIFY(separators.first() > countHeadingEnd + 20 * mm);
        QVERIFY(titleSize > largestBody && footSize < 9 && footSize > 0);
        for (const ReportPage::Rule &rule : page.rules()) {
            QVERIFY(rule.width <= 150.0 / 72.0 + 1e-9); // at most 1 pt
            QVERIFY(rule.line.x1() >= 20 * mm && rule.line.x2() <= 190 * mm);
        }
    }

    // Another paper chosen in the print dialog (US Letter, shorter than A4)
    // still holds the whole page, the foot on it, the right margin kept.
    void pageFitsLetterPaperToo()
    {
        w->form().Imprimer1->trigger();
        QVERIFY(printed);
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
            QPdfWriter writer(pdf);
            writer.setPageLayout(ReportPage::pageLayout());
            writer.setResolution(300);
            QPainter painter(&writer);
            ReportPage(*printed, writer).paint(painter);
        }
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext is needed (Debian package poppler-utils)");
        QProcess reader;
        reader.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(reader.waitForFinished(30000));
        QCOMPARE(reader.exitCode(), 0);
        const QString text = QString::fromUtf8(reader.readAllStandardOutput());
        QCOMPARE(text.count(QChar(u'\f')), 1); // one page
        const QStringList expectedLines = {"Comptage de caisse",     printed->dateLine(),
                                           "Pièce de 2 euros 11 22", "Billet de 100 euros 5 500",
                                           "Total des pièces 11 22", "Total des billets 5 500",
                                           "Total en euros 522",     "Valeur en francs 3424.09",
                                           "Compté par :",           "Signature :",
                                           "Kassando v1.1"};
        const QString simplified = text.simplified();
        for (const QString &line : expectedLines)
            QVERIFY2(simplified.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + text));

        QImage image(QSize(827, 1169), QImage::Format_RGB32);
        image.setDotsPerMeterX(3937);
        image.setDotsPerMeterY(3937);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            ReportPage(*printed, image).paint(painter);
        }
        const auto inked = [&image](QRect area) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 128)
                        return true;
            return false;
        };
        const int mm = 4;                                      // about 3.94 pixels a millimetre at 100 dpi
        QVERIFY(!inked(QRect(0, 0, 20 * mm, image.height()))); // left margin
        QVERIFY(!inked(QRect(image.width() - 20 * mm, 0, 20 * mm, image.height()))); // right margin
        QVERIFY(!inked(QRect(0, 0, image.width(), 20 * mm)));                        // top margin
        QVERIFY(inked(QRect(25 * mm, 25 * mm, 60 * mm, 10 * mm)));                   // the title
    }

    // ---- The preview -------------------------------------------------------------------

    void previewOpensAndClosesByKeys()
    {
        PrintPreview::setAnswerer(nullptr);
        showWindow();
        int pages = -1;
        QString caption;
        bool modal = false;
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
