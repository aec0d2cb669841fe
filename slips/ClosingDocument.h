// The bordereau de clôture as a printable document: one A4 page, laid out
// by ClosingPage for the device it is painted on.
#pragma once

#include "closing/Closing.h"
#include "print/PrintableDocument.h"

#include <QStringList>

namespace kassando::closing {

class ClosingDocument : public print::PrintableDocument
{
public:
    // record: what the journal says of the closing, printed at the top
    // right ("Clôture n° 2027-000042", or "Copie de la clôture n° …" for a
    // reprint); empty for a closing not recorded. links: the lines under it
    // that tie a correction to the closing it corrects ("Corrige la clôture
    // n° …", "Corrigée par la clôture n° …").
    ClosingDocument(Closing closing, QString program, QString record = {}, QStringList links = {})
        : m_closing(std::move(closing)), m_program(std::move(program)), m_record(std::move(record)),
          m_links(std::move(links))
    {}

    const Closing &closing() const { return m_closing; }
    const QString &record() const { return m_record; }
    const QStringList &links() const { return m_links; }

    // "Clôture de caisse du 2 janvier 2027".
    QString documentTitle() const override;
    QString creator() const override { return m_program; }
    QPageLayout pageLayout() const override;
    int pageCount() const override { return 1; }
    void paint(QPainter &painter, int page, const QPaintDevice &device) const override;

private:
    Closing m_closing;
    QString m_program;
    QString m_record;
    QStringList m_links;
};

} // namespace kassando::closing
