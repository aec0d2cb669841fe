// The report as a signed till sheet on one A4 page.
//
// The page is laid out once, for the paint device it will be painted on
// (a printer, the print preview, a PDF writer, an image), whose whole area
// is the sheet of paper: every text with its font and place, every rule.
// paint() then draws exactly that layout, and tests read it back. Places are
// in the device's pixels, worked out from millimetres at the device's
// resolution; type sizes are in points.
#pragma once

#include "print/PageLayout.h"

class QPaintDevice;

namespace kassando::report {

class Report;

class ReportPage : public print::PageLayout
{
public:
    ReportPage(const Report &report, const QPaintDevice &device);

private:
    qreal contentRight() const; // the right margin's edge

    void layOutHeading(const Report &report);
    void layOutTable(const Report &report);
    void layOutSignatures();
    void layOutFoot(const Report &report);
};

} // namespace kassando::report
