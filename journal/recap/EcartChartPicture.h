// Suivi's chart as a picture on any painter (the window, a PNG file, the
// recap's paper), drawn with QPainter: each closing's écart as a bar over
// the period, a shortage below the axis and a surplus above; the tolerance
// as a band around the axis; the running sum of the écarts as a line on the
// right-hand scale; one series per till, each with its own colour AND its
// own hatching, line dashes and point marks, so that it reads in black and
// white. The figures come from EcartChartData (journal/browse/).
#pragma once

#include "journal/browse/EcartChartData.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace kassando::journal {

class EcartChartPicture
{
public:
    explicit EcartChartPicture(const EcartChartData &data, QColor text = Qt::black)
        : m_data(data), m_text(text)
    {}

    // Paints the whole chart into area, in the painter's units (pixels).
    void paint(QPainter &painter, const QRectF &area) const;

private:
    // The plot's area and the scales' reach in cents.
    struct Frame
    {
        QRectF plot;
        Cents ecartReach = 1;
        Cents runningReach = 1;
        int days = 1;
    };
    Frame frame(QSizeF size) const;
    void drawToleranceBand(QPainter &painter, const Frame &f) const;
    void drawAxes(QPainter &painter, const Frame &f) const;
    void drawBars(QPainter &painter, const Frame &f) const;
    void drawRunningSums(QPainter &painter, const Frame &f) const;
    void drawLegend(QPainter &painter, const Frame &f) const;

    const EcartChartData &m_data;
    QColor m_text;
};

} // namespace kassando::journal
