/*
 * Shows a report in Qt's print preview and paints its page on a printer. preview() first offers
 * the report to the answerer, and if one is set no printer or dialog is made. Otherwise it readies
 * a printer with setUp(), and each paint request from the dialog goes to print(), which lays the
 * page out again for the printer it is given. The two hooks are shared by the whole process until
 * replaced or reset.
 */
#include "report/print/ReportPrinter.h"

#include "base/SeamResets.h"

#include "platform/dialogs/Centring.h"
#include "platform/events/Dispatch.h"
#include "report/Report.h"
#include "report/ReportPage.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QTimer>

namespace kassando::report {

namespace {

const QString kPreviewCaption = QStringLiteral("Aperçu avant impression");
constexpr double kPreviewScreenShare = 0.85; // of the screen's height
constexpr double kPreviewAspect = 0.8;       // width over height: the page and the tool bar

ReportPrinter::Answerer &answerer()
{
    // Built on first use, so it is ready even during static initialisation. Empty means that the
    // real preview opens.
    static ReportPrinter::Answerer a;
    return a;
}

ReportPrinter::Inspector &inspector()
{
    static ReportPrinter::Inspector i;
    return i;
}

} // namespace

void ReportPrinter::setAnswerer(Answerer a)
{
    answerer() = std::move(a);
}

void ReportPrinter::setInspector(Inspector i)
{
    inspector() = std::move(i);
}

void ReportPrinter::reset()
{
    answerer() = nullptr;
    inspector() = nullptr;
}

namespace {
// Exists for its initialiser, which registers reset() during static initialisation.
[[maybe_unused]] const bool kSeamRegistered = registerSeamReset(&ReportPrinter::reset);
} // namespace

void ReportPrinter::setUp(QPrinter &printer, const Report &report)
{
    // ReportPage measures its margins from the paper's edges, so the printer must offer the whole
    // sheet.
    printer.setFullPage(true);
    printer.setPageLayout(ReportPage::pageLayout());
    printer.setDocName(report.title());
    printer.setCreator(report.program());
}

void ReportPrinter::print(const Report &report, QPrinter &printer)
{
    QPainter painter(&printer);
    ReportPage(report, printer).paint(painter);
}

void ReportPrinter::preview(const Report &report, QWidget *parent)
{
    if (answerer()) {
        answerer()(report);
        return;
    }

    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, report);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(kPreviewCaption);
    // The preview asks for the page whenever it draws it; a failure ends
    // that drawing only and is shown like any other.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter *target) { platform::guard([&] { print(report, *target); }); });

    // The whole page in view, on most of the screen's height, centred.
    if (auto *view = dialog.findChild<QPrintPreviewWidget *>())
        view->fitInView();
    // Without a screen the dialog keeps its own size. An available height of 1000 gives a dialog
    // 850 high and 680 wide.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const int height = int(screen->availableGeometry().height() * kPreviewScreenShare);
        dialog.resize(int(height * kPreviewAspect), height);
    }
    platform::centreOnScreen(dialog);

    if (inspector()) {
        QPointer<QPrintPreviewDialog> shown = &dialog;
        // Queued now, but run by the event loop that exec() starts. The inspector is looked up
        // again then, as it may have been reset meanwhile.
        QTimer::singleShot(0, &dialog, [shown] {
            if (shown && inspector())
                inspector()(*shown);
        });
    }
    // Blocks until the preview closes, which keeps the local printer and the report captured by
    // reference valid for its paint requests.
    dialog.exec();
}

} // namespace kassando::report
