// What a laid-out page is made of: its texts, each already placed in the
// device's pixels with its font and ink; its rules; and the palette a page
// chooses its ink and rule widths from. The count's page and the closing's
// bordereau are both lists of these (print/PageLayout).
#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QString>

namespace kassando::print {

// What a text is on a page. Each page uses the roles it has.
enum class TextRole
{
    Title,
    Date,      // the date line under the title
    Heading,   // the shop, the till, the day, the moment
    Section,   // a section's title
    Column,    // a column title
    Label,     // the first cell of a table line
    Count,     // a figure of a count column, right-aligned
    Value,     // an amount of a value column, right-aligned on the margin
    Figure,    // a count or an amount, right-aligned in its column
    Statement, // the expected amount, the écart, the amount in words
    Signature, // "Compté par :", "Signature :", the names
    Note,      // the observations
    Foot,      // the program's name and version
};

struct Text
{
    TextRole role;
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

// A page's ink and rule widths (the widths in points).
struct Palette
{
    QColor ink;
    QColor quietInk;
    QColor faintRule;
    qreal hairline;
    qreal thinRule;
    qreal totalRule;
};

// The ink every page of the program prints in: near-black text and rules,
// grey for what is read second, a faint grey between table lines.
inline const Palette kPaperPalette = {
    .ink = QColor(0x1a, 0x1a, 0x1a),
    .quietInk = QColor(0x55, 0x55, 0x55),
    .faintRule = QColor(0xc8, 0xc8, 0xc8),
    .hairline = 0.25,
    .thinRule = 0.5,
    .totalRule = 1.0,
};

} // namespace kassando::print
