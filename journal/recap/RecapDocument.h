// A recap as a printable document: as many A4 sheets as its lines take,
// each laid out by RecapPage for the device it is painted on, and with a
// chart, one more for it (RecapChartPage).
#pragma once

#include "journal/browse/CashRecap.h"
#include "journal/browse/EcartChartData.h"
#include "print/PrintableDocument.h"

#include <optional>

namespace kassando::journal {

class RecapDocument : public print::PrintableDocument
{
public:
    RecapDocument(CashRecap recap, QString program, std::optional<EcartChartData> chart = std::nullopt)
        : m_recap(std::move(recap)), m_program(std::move(program)), m_chart(std::move(chart))
    {}

    const CashRecap &recap() const { return m_recap; }
    const std::optional<EcartChartData> &chart() const { return m_chart; }

    // The recap's title: "Récapitulatif du mois de février 2027".
    QString documentTitle() const override { return m_recap.title(); }
    QString creator() const override { return m_program; }
    QPageLayout pageLayout() const override;
    int pageCount() const override;
    void paint(QPainter &painter, int page, const QPaintDevice &device) const override;

private:
    CashRecap m_recap;
    QString m_program;
    std::optional<EcartChartData> m_chart;
};

} // namespace kassando::journal
