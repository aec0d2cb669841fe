// Suivi as the owner uses it, on a real SQLite journal with corrections:
// the lines per till and per cashier, the tolerance changed and kept, a
// till left out, the recap to the preview and the clipboard, the entries
// exported through the file seam and read back, and the journal window's
// button that opens it.
#include "TestMain.h"
#include "journal/browse/CashRecap.h"
#include "journal/recap/RecapDocument.h"
#include "print/preview/PrintPreview.h"
#include "tests/FollowUpScript.h"
#include "ui/journal/EcartChart.h"
#include "ui/journal/FollowUpWindow.h"
#include "ui/journal/JournalWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using namespace kassando;
using namespace kassando::journal;
using kassando::test::JournalFile;

namespace {

// Expected amounts carry a no-break space before the euro sign; an ordinary space in its place
// would fail the exact comparisons.
const QString nbsp = QString(QChar(0x00A0));
// Negative amounts are shown with the typographic minus U+2212, not the ASCII hyphen. Positive
// écarts take a plain "+".
const QString minus = QString(QChar(0x2212));

// The table's rows as texts, "Caisse|Nord|5|…".
QStringList rowsOf(const QTableWidget &table)
{
    QStringList rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        // item() gives null for a cell that was never set, so this relies on the window filling
        // each column of each row.
        for (int c = 0; c < table.columnCount(); ++c)
            cells << table.item(r, c)->text();
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

// The tests share one recorded script and read their expected figures from it, so a change to the
// script's closings moves the numbers in nearly all of them.
class TestFollowUpWindow : public test::Fixture
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<JournalFile> file;
    test::Recorded recorded;

protected:
    void setUp() override
    {
        folder = std::make_unique<QTemporaryDir>();
        // Set before any QSettings object is built, because a changed path has no effect on
        // objects that already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder->filePath(u"settings"_qs));
        // Tests here store a tolerance of 5,00 and a "|" separator; the others count on the
        // defaults, 1,00 and tabs.
        QSettings(u"Kassando"_qs, u"Kassando"_qs).clear();
        file = std::make_unique<JournalFile>();
        // Fills the journal and keeps what was recorded; the export test looks up closing numbers
        // in it by their place in the script.
        recorded = test::recordScript(*file);
    }
    void tearDown() override
    {
        file.reset();
        folder.reset();
    }

private Q_SLOTS:
    void showsEachTillAndEachCashier()
    {
        // Declared before the window, which takes a reference to it, so the journal is destroyed
        // after the window.
        const auto journal = file->open();
        // An empty filter sets no date limits: closings from December 2026 to March 2027 are
        // counted.
        FollowUpWindow window(*journal, {});
        const QStringList rows = rowsOf(window.table());
        QCOMPARE(rows.size(), 6);
        // Cells run: grouping, name, closings, sum, shortages, surpluses, largest shortage, mean,
        // closings beyond tolerance. The mean is −4,51 / 2 = −2,255, shown as −2,26. With −3,50
        // the largest shortage, the other is −1,01, one cent past the 1,00 tolerance, hence 2 at
        // the end.
        QCOMPARE(rows[0], u"Caisse|Centre|2|Manquant "_qs + minus + u"4,51"_qs + nbsp + u"€|2|0|"_qs + minus +
                              u"3,50"_qs + nbsp + u"€|"_qs + minus + u"2,26"_qs + nbsp + u"€|2"_qs);
        // Nord's écarts are −2,50, −1,00, −20,00, +0,10 and 0: the sum is −23,40 and the mean
        // −23,40 / 5 = −4,68. The −1,00 equals the tolerance and is not beyond it, so the last
        // cell says 2, not 3.
        QCOMPARE(rows[1], u"Caisse|Nord|5|Manquant "_qs + minus + u"23,40"_qs + nbsp + u"€|3|1|"_qs + minus +
                              u"20,00"_qs + nbsp + u"€|"_qs + minus + u"4,68"_qs + nbsp + u"€|2"_qs);
        QCOMPARE(rows[2], u"Caisse|Sud|3|Excédent +0,35"_qs + nbsp + u"€|1|1|"_qs + minus + u"0,05"_qs +
                              nbsp + u"€|+0,12"_qs + nbsp + u"€|0"_qs);
        // A closing without a cashier keeps a row of its own, ahead of the named ones. With no
        // shortage to show, the largest shortage is a dash.
        QVERIFY(rows[3].startsWith(u"Compté par|(non renseigné)|1|Caisse juste|0|0|—|"_qs));
        QVERIFY(rows[4].startsWith(u"Compté par|Léa|5|"_qs));
        QVERIFY(rows[5].startsWith(u"Compté par|Marc|4|"_qs));
        // A screen reader hears the écart in words.
        QCOMPARE(window.table().item(1, 3)->data(Qt::AccessibleTextRole).toString(),
                 u"Manquant de 23,40"_qs + nbsp + u"€"_qs);
    }

    void toleranceChangedIsKeptAndCounted()
    {
        const auto journal = file->open();
        {
            // The block destroys the first window before the second is built, so the value found
            // later can only come from what was kept.
            FollowUpWindow window(*journal, {});
            auto *tolerance = window.findChild<QLineEdit *>(u"tolerance"_qs);
            QCOMPARE(tolerance->text(), u"1,00"_qs);
            // Text that is not an amount leaves the tolerance in force at 1,00 and puts a request
            // in the status label.
            tolerance->setText(u"beaucoup"_qs);
            // setText() does not emit editingFinished, so the test emits it as leaving the field
            // would.
            Q_EMIT tolerance->editingFinished();
            QCOMPARE(window.settings().tolerance, Cents(100));
            QVERIFY(window.findChild<QLabel *>(u"status"_qs)->text().contains(u"saisissez un montant"_qs));
            tolerance->setText(u"5"_qs);
            Q_EMIT tolerance->editingFinished();
            // Accepted input is rewritten in the field in full form, "5" becoming "5,00".
            QCOMPARE(tolerance->text(), u"5,00"_qs);
            QCOMPARE(window.settings().tolerance, Cents(500));
            // Nord: only the −20,00 beyond 5 €; Centre none.
            QVERIFY(rowsOf(window.table())[1].endsWith(u"|1"_qs));
            QVERIFY(rowsOf(window.table())[0].endsWith(u"|0"_qs));
        }
        FollowUpWindow again(*journal, {});
        QCOMPARE(again.settings().tolerance, Cents(500));
        QCOMPARE(again.findChild<QLineEdit *>(u"tolerance"_qs)->text(), u"5,00"_qs);
    }

    void aTillLeftOut()
    {
        const auto journal = file->open();
        FollowUpWindow window(*journal, {});
        auto *tills = window.findChild<QListWidget *>(u"tills"_qs);
        QCOMPARE(tills->count(), 3);
        // Changing the check state refreshes the table at once; no button or event loop is
        // involved.
        tills->findItems(u"Nord"_qs, Qt::MatchExactly).front()->setCheckState(Qt::Unchecked);
        const QStringList rows = rowsOf(window.table());
        // Two till rows and three cashier rows remain. The cashier rows are recounted without Nord
        // too, which takes Léa from 5 closings to 1.
        QCOMPARE(rows.size(), 5);
        QVERIFY(rows[0].startsWith(u"Caisse|Centre|"_qs));
        QVERIFY(rows[1].startsWith(u"Caisse|Sud|"_qs));
        QVERIFY(rows[3].startsWith(u"Compté par|Léa|1|"_qs)); // 11 alone, Nord's gone
        // No till ticked means no closings, not an absent filter: the table ends up empty and the
        // status says so.
        for (int i = 0; i < tills->count(); ++i)
            tills->item(i)->setCheckState(Qt::Unchecked);
        QCOMPARE(window.table().rowCount(), 0);
        QVERIFY(window.findChild<QLabel *>(u"status"_qs)->text().startsWith(u"Aucune clôture"_qs));
    }

    void recapToThePreviewAndTheClipboard()
    {
        const auto journal = file->open();
        JournalFilter february;
        february.from = QDate(2027, 2, 1);
        february.to = QDate(2027, 2, 28);
        FollowUpWindow window(*journal, february);
        QString title;
        Cents total = 0;
        std::size_t series = 0;
        // Stands in for the preview on screen and receives the document during the click, so the
        // values are copied out here rather than the document kept.
        print::PrintPreview::setAnswerer([&](const print::PrintableDocument &document) {
            title = document.documentTitle();
            // A cast to a reference throws if another kind of document arrives, so this also
            // checks the type.
            const auto &recap = dynamic_cast<const RecapDocument &>(document);
            total = recap.recap().total.ecart;
            series = recap.chart() ? recap.chart()->series.size() : 0;
        });
        window.findChild<QPushButton *>(u"preview"_qs)->click();
        QCOMPARE(title, u"Récapitulatif du mois de février 2027"_qs);
        // Nord's −20,00 and +0,10 make −19,90; Centre's −3,50 and Sud's −0,05 bring it to −23,45.
        QCOMPARE(total, Cents(-2345));
        QCOMPARE(series, std::size_t(3)); // the chart printed with it
        // The second choice is the yearly recap. It takes its year from the filter, although that
        // covers February alone.
        window.findChild<QComboBox *>(u"recapKind"_qs)->setCurrentIndex(1);
        // A known text put there first, so that the wait below ends only once the copy has
        // replaced it.
        QGuiApplication::clipboard()->setText(u"avant"_qs);
        window.findChild<QPushButton *>(u"copy"_qs)->click();
        QTRY_VERIFY(QGuiApplication::clipboard()->text() != u"avant"_qs);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(u"Récapitulatif de l’année 2027"_qs));
        QVERIFY(QGuiApplication::clipboard()->mimeData()->html().contains(u"Total perpétuel"_qs));
    }

    void entriesExportedThroughTheSeam()
    {
        const auto journal = file->open();
        JournalFilter january;
        january.from = QDate(2027, 1, 1);
        january.to = QDate(2027, 1, 31);
        FollowUpWindow window(*journal, january);
        QString suggested;
        // An empty name from the chooser stands for a cancelled dialog. The suggested name is
        // built from the filter's two dates.
        FollowUpWindow::setFileChooser([&](QWidget *, const QString &s) {
            suggested = s;
            return QString();
        });
        window.findChild<QPushButton *>(u"exportEntries"_qs)->click();
        QVERIFY(suggested.endsWith(u"ecritures-caisse-2027-01-01-2027-01-31.txt"_qs));
        const QString target = folder->filePath(u"janvier.txt"_qs);
        QVERIFY(!QFile::exists(target)); // cancelled: nothing written
        // The chooser is static, so it also serves the second window opened further down.
        FollowUpWindow::setFileChooser([&](QWidget *, const QString &) { return target; });
        window.findChild<QPushButton *>(u"exportEntries"_qs)->click();
        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Lines end in CRLF; skipping empty parts drops the piece after the last one.
        const QStringList lines = QString::fromUtf8(written.readAll()).split(u"\r\n"_qs, Qt::SkipEmptyParts);
        // January: closings 3 (deposit, shortage), 6 (deposit, shortage),
        // 7 (deposit): five entries of two lines, after the header.
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines[0].split(u'\t').size(), 18);
        // The ninth field holds the closing's number. The first entry comes from closing 3 and the
        // last line from closing 7, which shows the order is kept.
        QCOMPARE(lines[1].split(u'\t').at(8), recorded.numbers[3].text());
        QCOMPARE(lines[10].split(u'\t').at(8), recorded.numbers[7].text());
        QVERIFY(window.findChild<QLabel *>(u"status"_qs)->text().startsWith(u"5 écritures de 3 clôtures"_qs));
        // "|" between the fields when the settings say so.
        QSettings(u"Kassando"_qs, u"Kassando"_qs).setValue(u"suivi/separator"_qs, u"|"_qs);
        // A new window is opened after the setting is written, and its export replaces the content
        // of the same target file.
        FollowUpWindow barred(*journal, january);
        barred.findChild<QPushButton *>(u"exportEntries"_qs)->click();
        QFile again(target);
        QVERIFY(again.open(QIODevice::ReadOnly));
        const QStringList bars = QString::fromUtf8(again.readAll()).split(u"\r\n"_qs, Qt::SkipEmptyParts);
        QCOMPARE(bars.size(), 11);
        QVERIFY2(bars[1].split(u'|').size() == 18,
                 qPrintable(barred.findChild<QLabel *>(u"status"_qs)->text() + u'\n' + bars[1]));
        QVERIFY(!bars[1].contains(u'\t'));
    }

    // ---- The chart ---------------------------------------------------------------

    void chartSeriesFollowTheCurrentClosings()
    {
        const auto journal = file->open();
        FollowUpWindow window(*journal, {});
        const EcartChartData &data = window.chart().data();
        QCOMPARE(data.tolerance, Cents(100));
        QCOMPARE(data.series.size(), std::size_t(3));
        // The series follow the tills by name: Centre, Nord, Sud.
        QCOMPARE(data.series[1].till, u"Nord"_qs);
        const std::vector<EcartPoint> &nord = data.series[1].points;
        // Two closings on 1 February stay two separate points; a day is not summed into one.
        const std::vector<QDate> days{QDate(2026, 12, 30), QDate(2027, 1, 4), QDate(2027, 2, 1),
                                      QDate(2027, 2, 1), QDate(2027, 3, 1)};
        const std::vector<Cents> ecarts{-250, -100, -2000, 10, 0};
        // Each value adds the day's écart to the one before: −250 − 100 = −350, − 2000 = −2350, +
        // 10 = −2340, + 0 = −2340.
        const std::vector<Cents> running{-250, -350, -2350, -2340, -2340};
        // The second point, exactly −100 with a tolerance of 100, is not beyond: the comparison is
        // strict.
        const std::vector<bool> beyond{true, false, true, false, false};
        // Checked before the loop, which indexes the expected lists by the number of points.
        QCOMPARE(nord.size(), days.size());
        for (std::size_t i = 0; i < nord.size(); ++i) {
            QCOMPARE(nord[i].day, days[i]);
            QCOMPARE(nord[i].ecart, ecarts[i]);
            QCOMPARE(nord[i].runningSum, running[i]);
            QCOMPARE(nord[i].beyond, beyond[i]);
        }
        // Sud: the correction −0,05 in place of the corrected +10,00.
        std::vector<Cents> sud;
        for (const EcartPoint &p : data.series[2].points)
            sud.push_back(p.ecart);
        // The extra parentheses keep the commas in the braces from being read as further macro
        // arguments.
        QCOMPARE(sud, (std::vector<Cents>{40, 0, -5}));
        QCOMPARE(data.first, QDate(2026, 12, 30));
        QCOMPARE(data.last, QDate(2027, 3, 1));
        // The same facts in words, for a screen reader.
        const QString said = window.chart().accessibleDescription();
        QVERIFY2(said.contains(u"Caisse Nord : 5 clôtures du 30/12/2026 au 01/03/2027, 3 manquants, "
                               u"1 excédent, 2 hors tolérance (1,00"_qs +
                               nbsp + u"€), plus grand manquant "_qs + minus + u"20,00"_qs + nbsp +
                               u"€ le 01/02/2027, somme des écarts "_qs + minus + u"23,40"_qs + nbsp +
                               u"€."_qs),
                 qPrintable(said));
        // The chosen till alone.
        auto *tills = window.findChild<QListWidget *>(u"tills"_qs);
        tills->findItems(u"Centre"_qs, Qt::MatchExactly).front()->setCheckState(Qt::Unchecked);
        tills->findItems(u"Sud"_qs, Qt::MatchExactly).front()->setCheckState(Qt::Unchecked);
        // With two tills unticked the chart data is rebuilt, and Nord moves from index 1 to 0.
        QCOMPARE(window.chart().data().series.size(), std::size_t(1));
        QCOMPARE(window.chart().data().series[0].till, u"Nord"_qs);
    }

    // A shortage's bar below the axis, a surplus's above, in the first
    // series' own ink; the axis found in the picture as its darkest row.
    void chartDrawsShortagesBelowAndSurplusesAbove()
    {
        // Built by hand, without a journal: one shortage and one surplus of the same size on two
        // days, so the bars fall in opposite halves of the picture.
        EcartChartData data;
        data.tolerance = 100;
        data.first = QDate(2027, 1, 1);
        data.last = QDate(2027, 1, 2);
        data.series.push_back({u"Nord"_qs,
                               {{QDate(2027, 1, 1), {1, 2027}, -500, -500, true},
                                {QDate(2027, 1, 2), {2, 2027}, 500, 0, true}}});
        EcartChart chart;
        chart.setData(data);
        const QImage image = chart.picture(QSize(600, 240));
        int axis = 0, darkest = 0;
        for (int y = 0; y < image.height(); ++y) {
            int dark = 0;
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 110;
            // A strict comparison keeps the topmost row when several are equally dark.
            if (dark > darkest) {
                darkest = dark;
                axis = y;
            }
        }
        QVERIFY2(darkest > 300, qPrintable(QString::number(darkest))); // a line across the plot
        // Compared exactly, so blended pixels at the edges of a bar are not counted. It must stay
        // equal to the chart's first series colour.
        const QRgb bar = qRgb(0x1f, 0x4e, 0x9a);
        int leftAbove = 0, leftBelow = 0, rightAbove = 0, rightBelow = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == bar)
                    ++(x < image.width() / 2 ? (y < axis ? leftAbove : leftBelow)
                                             : (y < axis ? rightAbove : rightBelow));
        // The shortage is on the first day, so its bar is in the left half. Up to 49 pixels of the
        // same ink are tolerated on the wrong side of the axis.
        QVERIFY2(leftBelow > 1000 && leftAbove < 50, qPrintable(QString::number(leftBelow)));
        QVERIFY2(rightAbove > 1000 && rightBelow < 50, qPrintable(QString::number(rightAbove)));
    }

    void chartSavedAsAPng()
    {
        const auto journal = file->open();
        FollowUpWindow window(*journal, {});
        const QString target = folder->filePath(u"graphique.png"_qs);
        // The target is given only if the suggested name ends in .png; otherwise the save counts
        // as cancelled and the image loaded below would be null, failing the size check.
        FollowUpWindow::setFileChooser([&](QWidget *, const QString &suggested) {
            return suggested.endsWith(u".png"_qs) ? target : QString();
        });
        window.findChild<QPushButton *>(u"saveChart"_qs)->click();
        const QImage saved(target);
        // The picture has a fixed size; the window is never shown here, so its size on screen
        // plays no part.
        QCOMPARE(saved.size(), QSize(1200, 450));
        QVERIFY(window.findChild<QLabel *>(u"status"_qs)->text().startsWith(u"Graphique enregistré"_qs));
    }

    void theJournalWindowOpensIt()
    {
        JournalWindow window(file->open());
        window.show();
        QString seen;
        // Queued before the click, because the click does not return while the modal window is
        // open. The timer fires inside that window's event loop, notes the title and closes it,
        // which lets the click return.
        QTimer::singleShot(0, &window, [&] {
            auto *followUp = qobject_cast<FollowUpWindow *>(QApplication::activeModalWidget());
            if (followUp) {
                seen = followUp->windowTitle();
                followUp->reject();
            }
        });
        window.findChild<QPushButton *>(u"followUp"_qs)->click();
        // If no such window was active, the text stays empty and the comparison fails.
        QCOMPARE(seen, u"Suivi des écarts"_qs);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file
// and not in a header.
KASSANDO_TEST_MAIN(TestFollowUpWindow)
#include "tst_followupwindow.moc"
