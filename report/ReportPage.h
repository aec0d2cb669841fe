// The report as a signed till sheet on one A4 page.
//
// The page is laid out once, for the paint device it will be painted on
// (a printer, the print preview, a PDF writer, an image), whose whole area
// is the sheet of paper: every text with its font and place, every rule.
// paint() then draws exactly that layout, and tests read it back. Places are
// in the device's pixels, worked out from millimetres at the device's
// resolution; type sizes are in points.
#pragma once

#include "report/PaperUnits.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace kassando::report {

class Report;

class ReportPage : public PaperUnits
{
public:
    // What a text is on the page.
    enum class Role
    {
        Title,
        Date,
        Heading,   // a column title
        Label,     // the first cell of a table line
        Count,     // a figure of the count column, right-aligned
        Value,     // an amount of the value column, right-aligned on the margin
        Signature, // "Compté par :", "Signature :" (a narrow no-break space before the colon)
        Foot,      // the program's name and version
    };

    struct Text
    {
        Role role;
        QString text;
        QFont font;
        QColor color;
        QPointF origin; // the left end of the baseline
        qreal width;    // the advance of the whole text
    };

    struct Rule
    {
        QLineF line;
        qreal width; // in the device's pixels
        QColor color;
    };

    ReportPage(const Report &report, const QPaintDevice &device);

    const QList<Text> &texts() const { return m_texts; }
    const QList<Rule> &rules() const { return m_rules; }

    void paint(QPainter &painter) const;

private:
    qreal contentRight() const; // the right margin's edge
    void addText(Role role, const QString &text, const QFont &font, const QColor &color, QPointF origin);
    void addRule(qreal y, qreal left, qreal right, qreal points, const QColor &color);

    void layOutHeading(const Report &report);
    void layOutTable(const Report &report);
    void layOutSignatures();
    void layOutFoot(const Report &report);

    qreal m_y = 0; // the top of what comes next
    QList<Text> m_texts;
    QList<Rule> m_rules;
};

} // namespace kassando::report
