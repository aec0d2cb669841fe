// Anything the program prints: the count's till sheet, the closing's slip.
//
// A document is laid out for the paint device it is painted on (a printer,
// the print preview, a PDF writer, an image), whose whole area is the sheet
// of paper; the print preview, the printer and the tests all go through
// this one interface, so that every document is previewed, printed and sized
// the same way.
#pragma once

#include <QPageLayout>
#include <QString>

class QPainter;
class QPaintDevice;

namespace kassando::print {

class PrintableDocument
{
public:
    PrintableDocument() = default;
    PrintableDocument(const PrintableDocument &) = default;
    PrintableDocument &operator=(const PrintableDocument &) = default;
    virtual ~PrintableDocument();

    // The name the print queue and a saved PDF carry: "Comptage de caisse".
    virtual QString documentTitle() const = 0;
    // The program that made it, with its version.
    virtual QString creator() const = 0;
    // The paper it is laid out for; printers add no margins of their own.
    virtual QPageLayout pageLayout() const = 0;
    // How many sheets it takes on that paper (at least one).
    virtual int pageCount() const = 0;
    // Paints sheet `page` (from 0) on `device`, which `painter` is painting on.
    virtual void paint(QPainter &painter, int page, const QPaintDevice &device) const = 0;
};

} // namespace kassando::print
