// The count's till sheet as a printable document: one A4 page, laid out by
// ReportPage for the device it is painted on.
#pragma once

#include "print/PrintableDocument.h"
#include "report/Report.h"

namespace kassando::report {

class ReportDocument : public print::PrintableDocument
{
public:
    explicit ReportDocument(Report report) : m_report(std::move(report)) {}

    const Report &report() const { return m_report; }

    QString documentTitle() const override;
    QString creator() const override;
    QPageLayout pageLayout() const override;
    int pageCount() const override { return 1; }
    void paint(QPainter &painter, int page, const QPaintDevice &device) const override;

private:
    Report m_report;
};

} // namespace kassando::report
