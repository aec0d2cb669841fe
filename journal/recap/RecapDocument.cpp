#include "journal/recap/RecapDocument.h"

#include "journal/recap/RecapPage.h"

namespace kassando::journal {

QPageLayout RecapDocument::pageLayout() const
{
    return RecapPage::pageLayout();
}

int RecapDocument::pageCount() const
{
    return RecapPage::sheetCount(m_recap);
}

void RecapDocument::paint(QPainter &painter, int page, const QPaintDevice &device) const
{
    RecapPage(m_recap, page, m_program, device).paint(painter);
}

} // namespace kassando::journal
