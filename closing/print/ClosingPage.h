// The bordereau de clôture on one A4 page: the shop, the till and the day;
// the count with the float kept and the bank deposit by denomination; the
// deposit as a slip (notes by count and amount, coins as one total); the
// expected amount and the écart; the amount in words; two signatures and the
// observations; the program at the foot.
//
// As the count's till sheet (report/ReportPage), the page is laid out once
// for the paint device it will be painted on, whose whole area is the sheet
// of paper: every text with its font and place, every rule. paint() draws
// exactly that layout, and tests read it back. Places are in the device's
// pixels, worked out from millimetres; type sizes are in points. The right
// margin and the foot follow the paper's edges, so Letter holds it too.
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

namespace kassando::closing {

class Closing;

class ClosingPage : public report::PaperUnits
{
public:
    enum class Role
    {
        Title,
        Heading,   // the shop, the till, the day, the moment
        Section,   // a section's title
        Column,    // a column title
        Label,     // the first cell of a table line
        Figure,    // a count or an amount, right-aligned
        Statement, // the expected amount, the écart, the amount in words
        Signature, // "Compté par :", "Vérifié par :", the names
        Note,      // the observations
        Foot,      // the program's name and version
    };

    struct Text
    {
        Role role;
        QString text;
        QFont font;
        QColor color;
        QPointF origin; // the left end of the baseline
        qreal width;
    };

    struct Rule
    {
        QLineF line;
        qreal width; // in the device's pixels
        QColor color;
    };

    // record: the journal's line for the closing, at the top right of the
    // title ("Clôture n° 2027-000042"); none when empty.
    ClosingPage(const Closing &closing, const QString &program, const QPaintDevice &device,
                const QString &record = {});

    const QList<Text> &texts() const { return m_texts; }
    const QList<Rule> &rules() const { return m_rules; }

    void paint(QPainter &painter) const;

private:
    qreal contentLeft() const;
    qreal contentRight() const;
    void addText(Role role, const QString &text, const QFont &font, const QColor &color, QPointF origin);
    void addRightAligned(Role role, const QString &text, const QFont &font, qreal right, qreal baseline);
    void addRule(qreal y, qreal left, qreal right, qreal points, const QColor &color);
    // Lines of text wrapped at width, one after the other from the current
    // place; at most maxLines, the last one ending in "…" when cut.
    void addWrapped(Role role, const QString &text, const QFont &font, qreal left, qreal width, int maxLines);

    void layOutHeading(const Closing &closing, const QString &record);
    void layOutCount(const Closing &closing);
    void layOutDeposit(const Closing &closing);
    void layOutStatements(const Closing &closing);
    void layOutSignatures(const Closing &closing);
    void layOutFoot(const QString &program);

    qreal m_y = 0; // the top of what comes next
    QList<Text> m_texts;
    QList<Rule> m_rules;
};

} // namespace kassando::closing
