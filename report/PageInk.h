// The ink of a laid-out page: its rules under its texts, each already placed
// in the device's pixels. The count's page and the closing's bordereau lay
// out their own lists and paint them the same way.
#pragma once

#include <QList>
#include <QPainter>
#include <QPen>

namespace kassando::report {

// Rule: line (QLineF), width, color; Text: text, font, color, origin (the
// left end of the baseline).
template <typename Rule, typename Text> class PageInk
{
public:
    static void paint(QPainter &painter, const QList<Rule> &rules, const QList<Text> &texts)
    {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        drawRules(painter, rules);
        drawTexts(painter, texts);
        painter.restore();
    }

private:
    static void drawRules(QPainter &painter, const QList<Rule> &rules)
    {
        for (const Rule &rule : rules) {
            QPen pen(rule.color, rule.width);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(rule.line);
        }
    }

    static void drawTexts(QPainter &painter, const QList<Text> &texts)
    {
        for (const Text &text : texts) {
            painter.setFont(text.font);
            painter.setPen(text.color);
            painter.drawText(text.origin, text.text);
        }
    }
};

} // namespace kassando::report
