/*
 * Answers PrintableDocument's calls from the held report, and lays out a fresh ReportPage for the
 * device whenever page 0 is painted.
 */
#include "report/ReportDocument.h"

#include "report/ReportPage.h"

namespace kassando::report {

QString ReportDocument::documentTitle() const
{
    return m_report.title();
}

QString ReportDocument::creator() const
{
    return m_report.program();
}

QPageLayout ReportDocument::pageLayout() const
{
    return ReportPage::pageLayout();
}

void ReportDocument::paint(QPainter &painter, int page, const QPaintDevice &device) const
{
    // Pages count from 0; any other index paints nothing.
    if (page == 0)
        ReportPage(m_report, device).paint(painter);
}

} // namespace kassando::report
