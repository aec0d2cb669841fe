// A recap as a printable document: as many A4 sheets as its lines take,
// each laid out by RecapPage for the device it is painted on.
#pragma once

#include "journal/browse/CashRecap.h"
#include "print/PrintableDocument.h"

namespace kassando::journal {

class RecapDocument : public print::PrintableDocument
{
public:
    RecapDocument(CashRecap recap, QString program) : m_recap(std::move(recap)), m_program(std::move(program))
    {}

    const CashRecap &recap() const { return m_recap; }

    // The recap's title: "Récapitulatif du mois de février 2027".
    QString documentTitle() const override { return m_recap.title(); }
    QString creator() const override { return m_program; }
    QPageLayout pageLayout() const override;
    int pageCount() const override;
    void paint(QPainter &painter, int page, const QPaintDevice &device) const override;

private:
    CashRecap m_recap;
    QString m_program;
};

} // namespace kassando::journal
