// A page laid out once for the paint device it will be painted on, whose
// whole area is the sheet of paper: every text with its font and place,
// every rule, in the device's pixels (print/PaperUnits gives the measures).
// A page of the program derives from it and lays itself out in its
// constructor with addText, addFitted, addRightAligned, addRule and
// addWrapped; paint() then draws exactly that layout, rules under texts, and
// tests read it back through texts() and rules(). A text given a column
// keeps inside it: one line too wide is set smaller until it fits, lines
// wrap between words, and a word longer than a line is broken where the
// line ends.
#pragma once

#include "print/PageItems.h"
#include "print/PaperUnits.h"

#include <QList>
#include <QStringList>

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

    // Nothing laid out yet, from the top of the sheet: to lay out again.
    void clear();

    void addText(Role role, const QString &text, const QFont &font, const QColor &color, QPointF origin);
    // From left, no further than right: set smaller when it would not fit.
    void addFitted(Role role, const QString &text, const QFont &font, const QColor &color, qreal left,
                   qreal right, qreal baseline);
    // In the palette's ink, ending at right and starting no further left
    // than left: set smaller when it would not fit.
    void addRightAligned(Role role, const QString &text, const QFont &font, qreal left, qreal right,
                         qreal baseline);
    // The font, or the same set smaller, in which text takes at most width.
    QFont fitted(const QFont &font, const QString &text, qreal width) const;
    // The lines text makes at width: its line breaks kept, words apart by
    // any run of spaces or tabs, a word longer than a line broken.
    QStringList wrapped(const QString &text, const QFont &font, qreal width) const;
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
