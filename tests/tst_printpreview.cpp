// The print preview of any printable document: it shows every page, opens
// on the screen with its whole tool bar, the print button included, and the
// whole page in view; Ctrl+P in it prints; printing paints every page on
// the printer made ready for the document. The suite also runs on screens
// of 1024×768 and 1280×900 (KASSANDO_TEST_SCREEN names the one expected).
#include "TestMain.h"
#include "tests/support/PdfPages.h"

#include "print/PrintableDocument.h"
#include "print/preview/PrintPreview.h"
#include "print/preview/PrintWarmUp.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace kassando;
using print::PrintableDocument;
using print::PrintPreview;
using print::PrintWarmUp;

namespace {

// Two A5 pages, landscape, each saying which it is.
class TwoPages : public PrintableDocument
{
public:
    QString documentTitle() const override { return QStringLiteral("Deux pages"); }
    QString creator() const override { return QStringLiteral("Essai v2"); }
    QPageLayout pageLayout() const override
    {
        return QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
    }
    int pageCount() const override { return 2; }
    void paint(QPainter &painter, int page, const QPaintDevice &device) const override
    {
        painted << page;
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(20);
        painter.setFont(font);
        painter.drawText(QPointF(device.width() / 4.0, device.height() / 2.0),
                         QStringLiteral("Page numéro %1").arg(page + 1));
    }
    mutable QList<int> painted;
};

QString pdfText(const QString &pdf, const QStringList &options = {})
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return QStringLiteral("pdftotext is needed (Debian package poppler-utils)");
    QProcess reader;
    reader.start(pdftotext, QStringList(options) << pdf << QStringLiteral("-"));
    reader.waitForFinished(30000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

#ifndef Q_OS_WIN
QString pdfInfo(const QString &pdf)
{
    QProcess reader;
    reader.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {pdf});
    reader.waitForFinished(30000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}
#endif

QAction *printAction(QPrintPreviewDialog &dialog)
{
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QToolBar *bar : dialog.findChildren<QToolBar *>())
        for (QAction *action : bar->actions())
            if (action->text() == print)
                return action;
    return nullptr;
}

} // namespace

class TestPrintPreview : public kassando::test::Fixture
{
    Q_OBJECT

    QTemporaryDir folder;
    TwoPages document;

protected:
    void setUp() override { document.painted.clear(); }

private Q_SLOTS:
    // First of all, before any preview: the warm-up runs once, aside, and
    // its printer is the one the first preview shows; once the print
    // support has been used here, no warm-up starts again.
    void warmUpMakesTheFirstPreviewsPrinter()
    {
        QVERIFY(!PrintWarmUp::done());
        PrintWarmUp::start();
        PrintWarmUp::start(); // already running: nothing more
        PrintWarmUp::finish();
        QVERIFY(PrintWarmUp::done());
        QPrinter *shown = nullptr;
        PrintPreview::setInspector([&shown](QPrintPreviewDialog &dialog) {
            shown = dialog.printer();
            dialog.reject();
        });
        PrintPreview::preview(document, nullptr);
        QVERIFY(shown);
        QCOMPARE(shown->resolution(), QPrinter(QPrinter::HighResolution).resolution());
        QVERIFY(!PrintWarmUp::takePrinter()); // handed over
        PrintWarmUp::start();
        PrintWarmUp::finish();
        QVERIFY(!PrintWarmUp::takePrinter());
    }

    // The session's printer keeps what the user chose in the print dialog
    // from one preview to the next, but not a page range.
    void printerChoicesLastTheSession()
    {
        const QString file = folder.filePath(QStringLiteral("choisi.pdf"));
        QList<QPrinter *> printers;
        QStringList files;
        QList<QPrinter::PrintRange> ranges;
        PrintPreview::setInspector([&](QPrintPreviewDialog &dialog) {
            printers << dialog.printer();
            files << dialog.printer()->outputFileName();
            ranges << dialog.printer()->printRange();
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(file);
            dialog.printer()->setPrintRange(QPrinter::PageRange);
            dialog.reject();
        });
        PrintPreview::preview(document, nullptr);
        PrintPreview::preview(document, nullptr);
        QCOMPARE(printers.size(), 2);
        QCOMPARE(printers[1], printers[0]);
        QCOMPARE(files[1], file);
        QCOMPARE(ranges[1], QPrinter::AllPages);
    }

    // The suite runs on the screen it was started for.
    void screenIsTheOneAskedFor()
    {
        const QByteArray asked = qgetenv("KASSANDO_TEST_SCREEN");
        const QSize size = QGuiApplication::primaryScreen()->geometry().size();
        if (!asked.isEmpty())
            QCOMPARE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                     QString::fromLatin1(asked));
        QVERIFY(size.width() >= 800 && size.height() >= 600);
    }

    // The printer takes the document's paper, name and creator; every page
    // is painted, in order, each on its own sheet.
    void printPaintsEveryPage()
    {
        QVERIFY(folder.isValid());
        const QString pdf = folder.filePath(QStringLiteral("deux.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        PrintPreview::setUp(printer, document);
        QCOMPARE(printer.docName(), QStringLiteral("Deux pages"));
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A5);
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        QVERIFY(printer.fullPage());
        PrintPreview::print(document, printer);
        QCOMPARE(document.painted, (QList<int>{0, 1}));

#ifdef Q_OS_WIN
        // Under Wine a Windows program cannot start Debian's pdftotext and
        // pdfinfo: the page count here, the texts in the Linux run.
        QCOMPARE(test::pdfPages(pdf), 2);
#else
        const QString text = pdfText(pdf);
        QCOMPARE(text.count(QChar(u'\f')), 2);
        const QStringList pages = text.split(QChar(u'\f'));
        QVERIFY2(pages[0].contains(QStringLiteral("Page numéro 1")), qPrintable(text));
        QVERIFY2(pages[1].contains(QStringLiteral("Page numéro 2")), qPrintable(text));
        const QString info = pdfInfo(pdf);
        QVERIFY2(info.contains(QStringLiteral("Essai v2")), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("Deux pages")), qPrintable(info));
#endif
    }

    // A range chosen in the print dialog prints those pages alone.
    void printKeepsTheChosenRange()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("seconde.pdf")));
        PrintPreview::setUp(printer, document);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        PrintPreview::print(document, printer);
        QCOMPARE(document.painted, QList<int>{1});
#ifdef Q_OS_WIN
        QCOMPARE(test::pdfPages(printer.outputFileName()), 1);
#else
        QCOMPARE(pdfText(printer.outputFileName()).count(QChar(u'\f')), 1);
#endif
    }

    // The answerer stands in for the preview and sees the document.
    void answererSeesTheDocument()
    {
        const PrintableDocument *seen = nullptr;
        PrintPreview::setAnswerer([&seen](const PrintableDocument &d) { seen = &d; });
        PrintPreview::preview(document, nullptr);
        QCOMPARE(seen, &document);
        QVERIFY(document.painted.isEmpty());
    }

    // The real preview: both pages, the whole tool bar on screen with its
    // print button (not behind the overflow arrow), the page whole in view,
    // the window inside the screen; Escape closes it.
    void previewShowsItsWholeToolBar()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        int pages = -1;
        bool printVisible = false, overflowVisible = true, fitted = false, inside = false;
        QString caption;
        QString print;
        PrintPreview::setInspector([&](QPrintPreviewDialog &dialog) {
            caption = dialog.windowTitle();
            auto *view = dialog.findChild<QPrintPreviewWidget *>();
            QVERIFY(view);
            pages = view->pageCount();
            fitted = view->zoomMode() == QPrintPreviewWidget::FitInView;
            QAction *action = printAction(dialog);
            QVERIFY(action);
            print = action->shortcut().toString();
            QToolBar *bar = dialog.findChild<QToolBar *>();
            QVERIFY(bar);
            QWidget *button = bar->widgetForAction(action);
            printVisible = button && button->isVisible() &&
                           bar->rect().contains(QRect(button->mapTo(bar, QPoint(0, 0)), button->size()));
            const auto *overflow = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
            overflowVisible = overflow && overflow->isVisible();
            inside = screen.contains(dialog.frameGeometry());
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        PrintPreview::preview(document, nullptr);
        QCOMPARE(caption, QStringLiteral("Aperçu avant impression"));
        QCOMPARE(pages, 2);
        QVERIFY(printVisible);
        QVERIFY(!overflowVisible);
        QVERIFY(fitted);
        QVERIFY(inside);
        QCOMPARE(print, QKeySequence(QKeySequence::Print).toString());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // Ctrl+P in the preview opens the print dialog; accepting it prints
    // every page and closes the preview.
    void ctrlPPrintsFromThePreview()
    {
#ifdef Q_OS_WIN
        QSKIP("On Windows the print dialog is Windows' own (PrintDlgEx), modal outside Qt's widgets: "
              "a test cannot answer it; the Linux run drives Qt's print dialog");
#endif
        const QString pdf = folder.filePath(QStringLiteral("ctrlp.pdf"));
        QFile::remove(pdf);
        bool dialogShown = false;
        bool active = false;
        PrintPreview::setInspector([&](QPrintPreviewDialog &dialog) {
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(pdf);
            active = QTest::qWaitForWindowActive(&dialog);
            // Waits for the print dialog, modal over the preview, and
            // accepts it; gives up on both after ten seconds.
            auto *poll = new QTimer(&dialog);
            int tries = 0;
            connect(poll, &QTimer::timeout, &dialog, [&dialogShown, &dialog, poll, tries]() mutable {
                if (auto *print = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                    dialogShown = true;
                    poll->stop();
                    print->accept();
                } else if (++tries > 500) {
                    poll->stop();
                    dialog.reject();
                }
            });
            poll->start(20);
            QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
        });
        PrintPreview::preview(document, nullptr);
        QVERIFY(active);
        QVERIFY(dialogShown);
        QTRY_VERIFY(QFile::exists(pdf));
        QCOMPARE(pdfText(pdf).count(QChar(u'\f')), 2);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

KASSANDO_TEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
