// The measures a laid-out page is written in: millimetres and points turned
// into the device's pixels, the page's type in its sizes and weights, the
// advance of a text, and the sheet itself (A4, portrait, no printer
// margins: the page keeps its own). The count's page and the closing's
// bordereau both lay out on it.
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QString>

class QPaintDevice;

namespace kassando::print {

class PaperUnits
{
public:
    static QPageLayout pageLayout();

protected:
    explicit PaperUnits(const QPaintDevice &device);

    qreal mm(qreal millimetres) const;
    qreal pt(qreal points) const;
    QFont font(qreal points, QFont::Weight weight) const; // the page's family
    qreal advance(const QFont &font, const QString &text) const;

    const QPaintDevice &m_device;
    qreal m_dpi; // the device's resolution, the same across and down
};

} // namespace kassando::print
