/*
 * Hands each page to a layout built for it alone on the device it is painted on.
 */
#include "journal/recap/RecapDocument.h"

#include "journal/recap/RecapChartPage.h"
#include "journal/recap/RecapPage.h"

namespace kassando::journal {

QPageLayout RecapDocument::pageLayout() const
{
    return RecapPage::pageLayout();
}

int RecapDocument::pageCount() const
{
    return RecapPage::sheetCount(m_recap) + (m_chart ? 1 : 0);
}

void RecapDocument::paint(QPainter &painter, int page, const QPaintDevice &device) const
{
    // Pages count from 0, so the index equal to sheetCount() is the one after the last table
    // sheet.
    if (m_chart && page == RecapPage::sheetCount(m_recap))
        RecapChartPage(m_recap, *m_chart, m_program, device).paintWithChart(painter);
    else
        RecapPage(m_recap, page, m_program, device).paint(painter);
}

} // namespace kassando::journal
