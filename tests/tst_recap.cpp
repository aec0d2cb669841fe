// The month's and the year's recap on paper and on the clipboard: written
// into a real PDF and read back with pdftotext, and copied as a table, from
// a real SQLite journal whose closings include corrections; the figures
// expected are those the test works out from what it recorded.
#include "TestMain.h"
#include "journal/browse/EcartChartData.h"
#include "journal/recap/RecapDocument.h"
#include "journal/recap/RecapPage.h"
#include "journal/recap/RecapTable.h"
#include "tests/FollowUpScript.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace kassando;
using namespace kassando::journal;
using kassando::test::ClosingFigures;
using kassando::test::JournalFile;

namespace {

// Page 0 reads the whole file; any other number is passed as both first and last page, so one
// sheet's text comes back alone. The -layout option keeps the cells of a printed row on one text
// line, which the searches by day and till rely on. A reader that fails or takes over 30 seconds
// gives an empty string, so the caller's contains() checks fail.
QString pdfText(const QString &pdf, int page = 0)
{
    QProcess reader;
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    reader.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), arguments << pdf << u"-"_qs);
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Layout and resolution are set before the painter starts, because the document lays itself out
// for the device it is handed. The painter is declared after the writer and so is destroyed first,
// which completes the file before the function returns and pdfText() opens it.
void writePdf(const print::PrintableDocument &document, const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageLayout(document.pageLayout());
    writer.setResolution(300);
    writer.setTitle(document.documentTitle());
    QPainter painter(&writer);
    for (int page = 0; page < document.pageCount(); ++page) {
        // The writer starts with its first page already open. Asking for a new one at page 0 would
        // leave a blank sheet in front and shift the page numbers the tests read.
        if (page > 0)
            writer.newPage();
        document.paint(painter, page, writer);
    }
}

// A PDF's text with its spaces of any kind made one plain space.
QString plain(QString text)
{
    // Characters are replaced one for one, so a run of spaces stays a run; lineOf() folds the runs
    // later with simplified().
    for (QChar &c : text)
        if (c == QChar(0x202F) || c == QChar(0x00A0))
            c = u' ';
    return text;
}

} // namespace

class TestRecap : public test::Fixture
{
    Q_OBJECT

private Q_SLOTS:
    void februaryReadBackFromAPdf()
    {
        JournalFile file;
        // The steps and numbers returned are indexed by position in the script, so a step added in
        // the middle of the script shifts the indexes 8, 10 and 12 used below.
        const test::Recorded r = test::recordScript(file);
        const auto journal = file.open();
        const RecapDocument document(CashRecap::month(*journal, 2027, 2), u"Kassando 9.9"_qs);
        QCOMPARE(document.pageCount(), 1);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(u"fevrier.pdf"_qs);
        writePdf(document, pdf);
        // Checked apart, since without the tool pdfText() would give an empty string and the
        // failure would look like a missing title.
        QVERIFY2(!QStandardPaths::findExecutable(u"pdftotext"_qs).isEmpty(), "pdftotext (poppler-utils)");
        const QString text = plain(pdfText(pdf));
        QVERIFY2(text.contains(u"Récapitulatif du mois de février 2027"_qs), qPrintable(text));
        QVERIFY(text.contains(u"Du 01/02/2027 au 28/02/2027"_qs));
        QVERIFY(text.contains(u"Toutes les caisses"_qs));
        // One line per day and till, with its figures: Nord on the 1st holds
        // two closings (110 000 + 30 000 counted), Sud the correction alone.
        const QStringList lines = text.split(u'\n');
        // The first line holding both texts wins, its column gaps folded to single spaces so that
        // a word and its amount can be sought as one string. No match gives an empty string.
        const auto lineOf = [&](const QString &day, const QString &till) {
            for (const QString &line : lines)
                if (line.contains(day) && line.contains(till))
                    return line.simplified();
            return QString();
        };
        const ClosingFigures &nordA = r.steps[8].figures, &nordB = r.steps[10].figures;
        const QString nord = lineOf(u"01/02/2027"_qs, u"Nord"_qs);
        QVERIFY2(nord.contains(formatMoney(nordA.counted + nordB.counted)
                                   .replace(QChar(0x202F), u' ')
                                   .replace(QChar(0x00A0), u' ')),
                 qPrintable(nord));
        QVERIFY2(nord.contains(u"Manquant −19,90 €"_qs), qPrintable(nord));
        const QString sud = lineOf(u"01/02/2027"_qs, u"Sud"_qs);
        QVERIFY2(sud.contains(u"Manquant −0,05 €"_qs), qPrintable(sud)); // not the corrected +10,00
        QVERIFY(!text.contains(u"+10,00"_qs));
        QVERIFY2(lineOf(u"26/02/2027"_qs, u"Centre"_qs).contains(u"Manquant −3,50 €"_qs), qPrintable(text));
        // The totals: the period's, since 1 January, perpetual.
        const QString period = lineOf(u"Total"_qs, u"de la période"_qs);
        // The three tills' rows add up to it: 19,90 + 0,05 + 3,50 = 23,45. The running total below
        // adds 2,01 from outside February, and the perpetual one a further 2,10.
        QVERIFY2(period.contains(u"Manquant −23,45 €"_qs), qPrintable(period));
        const QString january = lineOf(u"Cumul"_qs, u"1er janvier"_qs);
        QVERIFY2(january.contains(u"Manquant −25,46 €"_qs), qPrintable(january));
        const QString perpetual = lineOf(u"Total"_qs, u"perpétuel"_qs);
        QVERIFY2(perpetual.contains(u"Manquant −27,56 €"_qs), qPrintable(perpetual));
        // The first and last numbers included: 8 and 12 (the correction).
        QVERIFY2(
            text.contains(u"Clôtures n° "_qs + r.numbers[8].text() + u" à n° "_qs + r.numbers[12].text()),
            qPrintable(text));
        QVERIFY(text.contains(u"Kassando 9.9"_qs));
    }

    // A year of four tills takes many sheets: every line once, in order,
    // the totals on the last sheet only, each sheet numbered.
    void aLongYearRunsOverSheets()
    {
        JournalFile file;
        std::vector<std::pair<QUuid, closing::Closing>> many;
        const QStringList tills{u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs};
        // Closings are recorded day by day and, within a day, till by till, the order in which the
        // printed lines are expected further down.
        for (int day = 0; day < 40; ++day)
            for (const QString &till : tills)
                many.emplace_back(QUuid::createUuid(),
                                  test::closingOf(test::figures(till, QDate(2027, 1, 1).addDays(day),
                                                                50000 + day, 50000, u"Léa"_qs)));
        file.open()->recordManyForTesting(many);
        const auto journal = file.open();
        const RecapDocument document(CashRecap::year(*journal, 2027), u"Kassando"_qs);
        const int lines = 160;
        // Rounds up to whole sheets: 166 lines at, say, 50 a sheet would give (166 + 49) / 50 = 4.
        // More than two sheets are required so that at least one is neither first nor last.
        const int sheets = (lines + 6 + RecapPage::linesPerSheet() - 1) / RecapPage::linesPerSheet();
        QVERIFY(sheets > 2);
        QCOMPARE(document.pageCount(), sheets);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(u"annee.pdf"_qs);
        writePdf(document, pdf);
        int seen = 0;
        for (int page = 1; page <= sheets; ++page) {
            const QString text = plain(pdfText(pdf, page));
            QVERIFY2(
                text.contains(u"Page "_qs + QString::number(page) + u" sur "_qs + QString::number(sheets)),
                qPrintable(text));
            QVERIFY(text.contains(u"Récapitulatif de l’année 2027"_qs));
            QCOMPARE(text.contains(u"perpétuel"_qs), page == sheets);
            for (const QString &line : text.split(u'\n')) {
                if (line.contains(u"/2027 "_qs) && !line.contains(u"Du "_qs)) {
                    const QDate day = QDate(2027, 1, 1).addDays(seen / 4);
                    QVERIFY2(line.contains(day.toString(u"dd/MM/yyyy"_qs)) && line.contains(tills[seen % 4]),
                             qPrintable(line));
                    ++seen;
                }
            }
        }
        QCOMPARE(seen, lines);
    }

    // The chart on a sheet of its own after the lines: its title, the
    // legend's tills and its figures in words, read back from the PDF.
    void theChartPrintedAfterTheLines()
    {
        JournalFile file;
        test::recordScript(file);
        const auto journal = file.open();
        const CashRecap recap = CashRecap::month(*journal, 2027, 2);
        // The chart takes its dates and tills from the recap itself, so both sheets cover the same
        // closings.
        const EcartChartData chart =
            EcartChartData::read(*journal, {recap.from, recap.to, recap.tills}, FollowUpSettings{});
        const RecapDocument document(recap, u"Kassando"_qs, chart);
        QCOMPARE(document.pageCount(), 2);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(u"fevrier.pdf"_qs);
        writePdf(document, pdf);
        const QString first = plain(pdfText(pdf, 1));
        QVERIFY(!first.contains(u"Graphique des écarts"_qs));
        const QString text = plain(pdfText(pdf, 2));
        QVERIFY2(text.contains(u"Graphique des écarts"_qs), qPrintable(text));
        QVERIFY(text.contains(u"Récapitulatif du mois de février 2027"_qs));
        for (const QString &till : {u"Centre"_qs, u"Nord"_qs, u"Sud"_qs})
            QVERIFY2(text.contains(u"Caisse "_qs + till + u" :"_qs), qPrintable(text));
        // Folding the spaces also joins a sentence wrapped over two printed lines. Nord's row nets
        // its two closings into one shortage, while the words count them apart: one short, one
        // over.
        QVERIFY2(
            text.simplified().contains(u"Caisse Nord : 2 clôtures du 01/02/2027 au 01/02/2027, 1 manquant, "
                                       u"1 excédent, 1 hors tolérance (1,00 €)"_qs),
            qPrintable(text));
        QVERIFY(text.contains(u"tolérance ±1,00 €"_qs)); // the legend, drawn
    }

    void copiedAsATable()
    {
        JournalFile file;
        const test::Recorded r = test::recordScript(file);
        const auto journal = file.open();
        const print::SpreadsheetTable table =
            RecapTable::of(CashRecap::month(*journal, 2027, 1, {u"Centre"_qs}));
        QCOMPARE(table.title(), u"Récapitulatif du mois de janvier 2027"_qs);
        const QStringList rows = table.plainText(u',').split(u'\n', Qt::SkipEmptyParts);
        // Title, date, heading, one line (Centre on the 4th, the second
        // correction alone), three totals, the numbers.
        QCOMPARE(rows.size(), 8);
        QCOMPARE(rows[2].split(u'\t'), RecapTable::titles());
        // The figures hang together: 500,00 − 501,01 = −1,01, and 150,00 + 350,00 = 500,00. Cells
        // carry the plain hyphen as minus sign, unlike the printed page with its typographic one.
        QCOMPARE(rows[3].split(u'\t'),
                 (QStringList{u"04/01/2027"_qs, u"Centre"_qs, u"1"_qs, u"500,00"_qs, u"501,01"_qs,
                              u"-1,01"_qs, u"150,00"_qs, u"350,00"_qs, u"-1,01"_qs, u"350,00"_qs}));
        QCOMPARE(rows[4].split(u'\t').mid(0, 6), (QStringList{u"Total de la période"_qs, QString(), u"1"_qs,
                                                              u"500,00"_qs, u"501,01"_qs, u"-1,01"_qs}));
        // With a single closing in the period, the first and the last number are the same.
        QCOMPARE(rows[7].split(u'\t'), (QStringList{u"Première clôture"_qs, r.numbers[6].text(),
                                                    u"Dernière clôture"_qs, r.numbers[6].text()}));
        QVERIFY(table.html().contains(u"Récapitulatif du mois de janvier 2027"_qs));
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a source
// file; without it its meta-object code would be missing at link time.
KASSANDO_TEST_MAIN(TestRecap)
#include "tst_recap.moc"
