// Printing a document (the count's till sheet, the closing's slip): Qt's
// print preview on its pages, from which the user prints it or, through the
// print dialog, saves it as PDF.
//
// The preview opens wide enough for its whole tool bar, the print button
// included, with the whole page in view; Ctrl+P in it prints. It goes
// through a seam for tests, like the program's message boxes: an answerer
// stands in for the preview (and sees the document it would have shown), an
// inspector gets the real preview once it is on screen. The preview prints
// on one printer for the whole session (PrintWarmUp makes it ready), which
// keeps the user's choices from the print dialog.
#pragma once

#include <QSize>

#include <functional>

class QPrinter;
class QPrintPreviewDialog;
class QRect;
class QWidget;

namespace kassando::print {

class PrintableDocument;

class PrintPreview
{
public:
    using Answerer = std::function<void(const PrintableDocument &)>;
    using Inspector = std::function<void(QPrintPreviewDialog &)>;

    static void setAnswerer(Answerer answerer);
    static void setInspector(Inspector inspector);
    static void reset();

    // Opens the print preview of the document, modal over parent, and
    // returns once it is closed (after printing, or not).
    static void preview(const PrintableDocument &document, QWidget *parent);

    // A printer made ready for the document: its paper, no margins of the
    // printer's own, the document's name and creator, every page.
    static void setUp(QPrinter &printer, const PrintableDocument &document);

    // Paints the document on a printer made ready by setUp(): every page,
    // or the range chosen in the print dialog.
    static void print(const PrintableDocument &document, QPrinter &printer);

    // The preview's size on a screen of that available area, for a tool bar
    // that needs toolBarWidth: most of the screen's height at the page's
    // proportions, widened for the whole tool bar, never beyond the screen.
    static QSize previewSize(const QRect &available, int toolBarWidth);
};

} // namespace kassando::print
