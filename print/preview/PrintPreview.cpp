#include "print/preview/PrintPreview.h"

#include "base/SeamResets.h"

#include "platform/dialogs/Centring.h"
#include "platform/events/Dispatch.h"
#include "print/PrintableDocument.h"
#include "print/preview/PrintWarmUp.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace kassando::print {

namespace {

const QString kPreviewCaption = QStringLiteral("Aperçu avant impression");
constexpr double kPreviewScreenShare = 0.85; // of the screen's height
constexpr double kPreviewAspect = 0.8;       // width over height: the page and the tool bar
constexpr int kFrameAllowance = 16;          // the dialog's own margins around its tool bar
const QString kPagesName = QStringLiteral("Pages de l’aperçu");
const QString kFocusedCommand =
    QStringLiteral("QToolButton:focus { border: 1px solid palette(highlight); border-radius: 2px; }");

PrintPreview::Answerer &answerer()
{
    static PrintPreview::Answerer a;
    return a;
}

// One printer for the session: the one the warm-up made, or a new one. It
// keeps what the user chose in the print dialog (the queue, its options, a
// file to print to) from one preview to the next.
std::unique_ptr<QPrinter> &sessionPrinterSlot()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

QPrinter &sessionPrinter()
{
    std::unique_ptr<QPrinter> &printer = sessionPrinterSlot();
    if (!printer) {
        printer = PrintWarmUp::takePrinter();
        if (!printer)
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // It goes with the application object, while the print support it
        // stands on is still there.
        qAddPostRoutine([] { sessionPrinterSlot().reset(); });
    }
    return *printer;
}

PrintPreview::Inspector &inspector()
{
    static PrintPreview::Inspector i;
    return i;
}

// The preview's tool bar and its print button, found by the button's text
// (Qt's own, in the user's language).
QAction *printAction(QPrintPreviewDialog &dialog)
{
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QToolBar *bar : dialog.findChildren<QToolBar *>())
        for (QAction *action : bar->actions())
            if (action->text() == print)
                return action;
    return nullptr;
}

// The preview from the keyboard and to a screen reader: every tool bar
// command a Tab stop (Space presses it), the page area named, and the page
// field named after the page it shows, "Page 1 sur 3".
void makeAccessible(QPrintPreviewDialog &dialog)
{
    for (QToolBar *bar : dialog.findChildren<QToolBar *>()) {
        for (QToolButton *button : bar->findChildren<QToolButton *>())
            if (button->defaultAction())
                button->setFocusPolicy(Qt::TabFocus);
        // The style draws no focus on a tool button: a sighted user of the
        // keyboard sees it framed.
        bar->setStyleSheet(kFocusedCommand);
    }
    auto *view = dialog.findChild<QPrintPreviewWidget *>();
    if (!view)
        return;
    view->setAccessibleName(kPagesName);
    for (QGraphicsView *pages : view->findChildren<QGraphicsView *>())
        pages->setAccessibleName(kPagesName);
    QLineEdit *pageField = nullptr;
    for (QLineEdit *field : dialog.findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(field->parentWidget()))
            pageField = field;
    if (!pageField)
        return;
    const auto namePage = [view, pageField] {
        pageField->setAccessibleName(
            QStringLiteral("Page %1 sur %2").arg(view->currentPage()).arg(view->pageCount()));
    };
    namePage();
    QObject::connect(view, &QPrintPreviewWidget::previewChanged, pageField, namePage);
    QObject::connect(pageField, &QLineEdit::textChanged, pageField, namePage);
}

int toolBarWidth(QPrintPreviewDialog &dialog)
{
    int width = 0;
    for (QToolBar *bar : dialog.findChildren<QToolBar *>())
        width = std::max(width, bar->sizeHint().width());
    return width + kFrameAllowance;
}

} // namespace

void PrintPreview::setAnswerer(Answerer a)
{
    answerer() = std::move(a);
}

void PrintPreview::setInspector(Inspector i)
{
    inspector() = std::move(i);
}

void PrintPreview::reset()
{
    answerer() = nullptr;
    inspector() = nullptr;
}

namespace {
[[maybe_unused]] const bool kSeamRegistered = registerSeamReset(&PrintPreview::reset);
} // namespace

void PrintPreview::setUp(QPrinter &printer, const PrintableDocument &document)
{
    // The layout first: it carries a margins mode of its own, which
    // full-page mode must then override.
    printer.setPageLayout(document.pageLayout());
    printer.setFullPage(true);
    printer.setDocName(document.documentTitle());
    printer.setPrintRange(QPrinter::AllPages); // a range chosen for another document does not hold
    printer.setCreator(document.creator());
}

void PrintPreview::print(const PrintableDocument &document, QPrinter &printer)
{
    int first = 1;
    int last = document.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage());
    }
    QPainter painter(&printer);
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        document.paint(painter, page - 1, printer);
    }
}

QSize PrintPreview::previewSize(const QRect &available, int toolBarWidth)
{
    const int height = int(available.height() * kPreviewScreenShare);
    const int width = std::max(int(height * kPreviewAspect), toolBarWidth);
    return {std::min(width, available.width()), height};
}

void PrintPreview::preview(const PrintableDocument &document, QWidget *parent)
{
    if (answerer()) {
        answerer()(document);
        return;
    }

    PrintWarmUp::finish(); // the print support is this thread's from now on
    QPrinter &printer = sessionPrinter();
    setUp(printer, document);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(kPreviewCaption);
    // The preview asks for the pages whenever it draws them; a failure ends
    // that drawing only and is shown like any other.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter *target) { platform::guard([&] { print(document, *target); }); });

    // Ctrl+P prints from the preview as it does from the menu.
    if (QAction *print = printAction(dialog)) {
        print->setShortcut(QKeySequence::Print);
        print->setShortcutContext(Qt::WindowShortcut);
    }

    makeAccessible(dialog);

    // The whole tool bar and the whole page in view, centred.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.resize(previewSize(screen->availableGeometry(), toolBarWidth(dialog)));
    if (auto *view = dialog.findChild<QPrintPreviewWidget *>())
        view->fitInView();
    platform::centreOnScreen(dialog);

    if (inspector()) {
        QPointer<QPrintPreviewDialog> shown = &dialog;
        QTimer::singleShot(0, &dialog, [shown] {
            if (shown && inspector())
                inspector()(*shown);
        });
    }
    dialog.exec();
}

} // namespace kassando::print
