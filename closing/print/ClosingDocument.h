// The bordereau de clôture as a printable document: one A4 page, laid out
// by ClosingPage for the device it is painted on.
#pragma once

#include "closing/Closing.h"
#include "report/PrintableDocument.h"

namespace kassando::closing {

class ClosingDocument : public report::PrintableDocument
{
public:
    ClosingDocument(Closing closing, QString program)
        : m_closing(std::move(closing)), m_program(std::move(program))
    {}

    const Closing &closing() const { return m_closing; }

    // "Clôture de caisse du 2 janvier 2027".
    QString documentTitle() const override;
    QString creator() const override { return m_program; }
    QPageLayout pageLayout() const override;
    int pageCount() const override { return 1; }
    void paint(QPainter &painter, int page, const QPaintDevice &device) const override;

private:
    Closing m_closing;
    QString m_program;
};

} // namespace kassando::closing
