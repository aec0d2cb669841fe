// A page laid out once for the paint device it will be painted on, whose
// whole area is the sheet of paper: every text with its font and place,
// every rule, in the device's pixels (print/PaperUnits gives the measures).
// A page of the program derives from it and lays itself out in its
// constructor with addText, addRightAligned, addRule and addWrapped; paint()
// then draws exactly that layout, rules under texts, and tests read it back
// through texts() and rules().
#pragma once

#include "print/PageItems.h"
#include "print/PaperUnits.h"

#include <QList>

class QPainter;

namespace kassando::print {

class PageLayout : public PaperUnits
{
public:
    using Role = TextRole;
    using Text = print::Text;
    using Rule = print::Rule;

    const QList<Text> &texts() const { return m_texts; }
    const QList<Rule> &rules() const { return m_rules; }

    void paint(QPainter &painter) const;

protected:
    PageLayout(const QPaintDevice &device, const Palette &palette);

    const Palette &palette() const { return m_palette; }

    void addText(Role role, const QString &text, const QFont &font, const QColor &color, QPointF origin);
    // In the palette's ink, ending at right.
    void addRightAligned(Role role, const QString &text, const QFont &font, qreal right, qreal baseline);
    // A horizontal rule at y, its width in points.
    void addRule(qreal y, qreal left, qreal right, qreal points, const QColor &color);
    // Lines of text in the palette's ink wrapped at width, one after the
    // other from m_y, each pitch high with its baseline at baselineInRow of
    // it; at most maxLines, the last one ending in "…" when cut.
    void addWrapped(Role role, const QString &text, const QFont &font, qreal left, qreal width, int maxLines,
                    qreal pitch, qreal baselineInRow);

    qreal m_y = 0; // the top of what comes next

private:
    void drawRules(QPainter &painter) const;
    void drawTexts(QPainter &painter) const;

    Palette m_palette;
    QList<Text> m_texts;
    QList<Rule> m_rules;
};

} // namespace kassando::print
