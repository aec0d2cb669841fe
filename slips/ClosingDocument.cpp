/*
 * Names the closing's document after its day and, for page 0, builds a fresh ClosingPage for the
 * device at hand and paints it.
 */
#include "slips/ClosingDocument.h"

#include "slips/ClosingPage.h"

#include <QLocale>

namespace kassando::closing {

QString ClosingDocument::documentTitle() const
{
    const QDate day = m_closing.entry().day;
    const QString title = QStringLiteral("Clôture de caisse");
    // Without a valid day the title stays bare, with no "du" left hanging.
    if (!day.isValid())
        return title;
    return title + QStringLiteral(" du ") +
           QLocale(QLocale::French).toString(day, QStringLiteral("d MMMM yyyy"));
}

QPageLayout ClosingDocument::pageLayout() const
{
    return ClosingPage::pageLayout();
}

void ClosingDocument::paint(QPainter &painter, int page, const QPaintDevice &device) const
{
    if (page == 0)
        ClosingPage(m_closing, m_program, device, m_record, m_links).paint(painter);
}

} // namespace kassando::closing
