// Printing a report: Qt's print preview on the report's one A4 page, from
// which the user prints it or, through the print dialog, saves it as PDF.
//
// The preview goes through a seam for tests, like the program's message
// boxes: an answerer stands in for the preview (and sees the report it
// would have shown), an inspector gets the real preview once it is on
// screen.
#pragma once

#include <functional>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace kassando::report {

class Report;

class ReportPrinter
{
public:
    using Answerer = std::function<void(const Report &)>;
    using Inspector = std::function<void(QPrintPreviewDialog &)>;

    static void setAnswerer(Answerer answerer);
    static void setInspector(Inspector inspector);
    static void reset();

    // Opens the print preview, modal over parent, and returns once it is
    // closed (after printing, or not).
    static void preview(const Report &report, QWidget *parent);

    // A printer made ready for the page: A4, portrait, no margins of its
    // own, the document named after the report.
    static void setUp(QPrinter &printer, const Report &report);

    // Paints the report's page on a printer made ready by setUp().
    static void print(const Report &report, QPrinter &printer);
};

} // namespace kassando::report
