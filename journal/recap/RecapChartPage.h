// The recap's last sheet: Suivi's chart of the recap's period and tills
// (EcartChartPicture), under its title, with its figures as sentences below
// it, for a reader of the paper who cannot tell the series' inks apart.
#pragma once

#include "journal/browse/CashRecap.h"
#include "journal/browse/EcartChartData.h"
#include "print/PageLayout.h"

#include <QRectF>

namespace kassando::journal {

class RecapChartPage : public print::PageLayout
{
public:
    RecapChartPage(const CashRecap &recap, const EcartChartData &chart, const QString &program,
                   const QPaintDevice &device);

    // The texts laid out, then the chart in its place.
    void paintWithChart(QPainter &painter) const;

private:
    const EcartChartData &m_chart;
    QRectF m_area; // where the chart goes, in the device's pixels
};

} // namespace kassando::journal
