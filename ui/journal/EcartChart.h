// Suivi's chart in the window, drawn by EcartChartPicture (journal/recap/)
// with QPainter (the chart library Qt offers would have to be built for the
// Windows program first, see the README): each
// closing's écart as a bar over the period, a shortage below the axis and a
// surplus above; the tolerance as a band around the axis; the running sum
// of the écarts as a line on the right-hand scale; one series per till,
// each with its own colour AND its own hatching, line dashes and point
// marks, so that it reads in black and white. The figures come from
// EcartChartData (journal/browse/); a screen reader hears them as
// sentences (the accessible description), the same facts as the picture.
#pragma once

#include "journal/browse/EcartChartData.h"

#include <QWidget>

namespace kassando::journal {

class EcartChart : public QWidget
{
    Q_OBJECT
public:
    explicit EcartChart(QWidget *parent = nullptr);

    void setData(EcartChartData data);
    const EcartChartData &data() const { return m_data; }

    // The chart as a picture of the given size, for a PNG file or paper.
    QImage picture(QSize size) const;

    QSize sizeHint() const override { return {640, 220}; }
    QSize minimumSizeHint() const override { return {320, 140}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EcartChartData m_data;
};

} // namespace kassando::journal
