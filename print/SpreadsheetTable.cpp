#include "print/SpreadsheetTable.h"

#include "numbers/NumberText.h"

#include <QMimeData>

#include <algorithm>

namespace kassando::print {

namespace {

using Style = SpreadsheetTable::Style;
using Cell = SpreadsheetTable::Cell;
using Currency = SpreadsheetTable::Currency;

const QString kTab = QStringLiteral("\t");
const QString kNewLine = QStringLiteral("\n");

// ---- Type and measures of the HTML form ----------------------------------------
const QString kFontFamilies = QStringLiteral("'Liberation Sans', Arial, Helvetica, sans-serif");
const QString kFontFace = QStringLiteral("Liberation Sans");
constexpr int kBodyPoints = 10;
constexpr int kTitlePoints = 13;
constexpr int kCharWidthPx = 7;       // an average character of the body type
constexpr int kCellPaddingPx = 4;     // on each side of a cell's text
constexpr int kColumnSlackPx = 8;     // beyond the widest text, so nothing wraps
constexpr qsizetype kWidestText = 28; // the most characters a text widens its column by
const QString kQuietInk = QStringLiteral("#555555");
const QString kTotalRule = QStringLiteral("1px solid #000000");

// ---- Number formats ----------------------------------------------------------------
// LibreOffice: sdnum="language of the value;language to show it in;format
// code", the value written in US English as sdval is (0: the reader's
// own language, into which LibreOffice converts the code).
const QString kSdnumCount = QStringLiteral("1033;0;#,##0");
const QString kSdnumEuro = QStringLiteral("1033;0;#,##0.00 \"€\"");
const QString kSdnumFranc = QStringLiteral("1033;0;#,##0.00 \"F\"");
// Excel: a format code in its neutral (English) syntax, shown in the
// reader's locale.
const QString kMsoCount = QStringLiteral("\\#\\,\\#\\#0");
const QString kMsoEuro = QStringLiteral("\\#\\,\\#\\#0\\.00\\ \\[$€-40C\\]");
const QString kMsoFranc = QStringLiteral("\\#\\,\\#\\#0\\.00\\ \\\"F\\\"");

QString sdnum(const Cell &cell)
{
    if (cell.type() == Cell::Type::Count)
        return kSdnumCount;
    return cell.currency() == Currency::Euro ? kSdnumEuro : kSdnumFranc;
}

QString msoFormat(const Cell &cell)
{
    if (cell.type() == Cell::Type::Count)
        return kMsoCount;
    return cell.currency() == Currency::Euro ? kMsoEuro : kMsoFranc;
}

// A column's width in pixels for its widest text.
int columnWidth(qsizetype characters)
{
    return int(characters) * kCharWidthPx + 2 * kCellPaddingPx + kColumnSlackPx;
}

bool isStrong(Style style)
{
    return style == Style::Heading || style == Style::Subtotal || style == Style::Total;
}

QString attribute(const QString &name, const QString &value)
{
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + value.toHtmlEscaped() + QLatin1Char('"');
}

} // namespace

// ---- Cells ----------------------------------------------------------------------------

QString Cell::shown() const
{
    switch (m_type) {
    case Type::Empty:
        break;
    case Type::Label:
        return m_text;
    case Type::Count:
        return formatCount(m_number);
    case Type::Money:
        return m_currency == Currency::Euro ? formatMoney(m_number) : formatFrancs(m_number);
    }
    return QString();
}

QString Cell::plain(QChar decimal) const
{
    switch (m_type) {
    case Type::Empty:
    case Type::Label:
        return shown();
    case Type::Count:
        return QString::number(m_number);
    case Type::Money:
        return plainDecimal(m_number, decimal);
    }
    return QString();
}

QString Cell::value() const
{
    return plain(QLatin1Char('.'));
}

// ---- The table ------------------------------------------------------------------------

SpreadsheetTable::SpreadsheetTable(QString title, QString dateLine)
    : m_title(std::move(title)), m_dateLine(std::move(dateLine))
{}

void SpreadsheetTable::addRow(Style style, QList<Cell> cells)
{
    m_rows.append({style, std::move(cells)});
}

qsizetype SpreadsheetTable::columnCount() const
{
    qsizetype columns = 1;
    for (const Row &row : m_rows)
        columns = std::max(columns, row.cells.size());
    return columns;
}

QString SpreadsheetTable::plainText(QChar decimal) const
{
    QString text = m_title + kNewLine + m_dateLine + kNewLine;
    for (const Row &row : m_rows) {
        QStringList cells;
        for (const Cell &cell : row.cells)
            cells << cell.plain(decimal);
        text += cells.join(kTab) + kNewLine;
    }
    return text;
}

QString SpreadsheetTable::plainText() const
{
    return plainText(separators().decimal);
}

QString SpreadsheetTable::html() const
{
    const qsizetype columns = columnCount();

    // A column holds figures when any of its cells is a number. A number
    // stands right, and so does the title of a column of figures; every
    // other text stands left. A column is as wide as its widest cell, a
    // text that ends its row counting at most kWidestText characters: a
    // longer one (an amount in words, the observations) wraps in the
    // spreadsheet, which LibreOffice does for any text wider than its
    // column, or runs on over the empty cells to its right. A row of one
    // cell (the title, a sentence, the program) widens nothing.
    QList<bool> figures(columns, false);
    for (const Row &row : m_rows)
        for (qsizetype c = 0; c < row.cells.size(); ++c)
            figures[c] = figures[c] || row.cells[c].isNumber();
    const auto standsRight = [&figures](const Row &row, qsizetype c) {
        return row.cells[c].isNumber() || (figures[c] && row.style == Style::Heading);
    };
    QList<qsizetype> widest(columns, 0);
    for (const Row &row : m_rows) {
        if (row.cells.size() < 2)
            continue;
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            const qsizetype characters = row.cells[c].shown().size();
            const bool endsRow = !row.cells[c].isNumber() && c == row.cells.size() - 1;
            widest[c] = std::max(widest[c], endsRow ? std::min(characters, kWidestText) : characters);
        }
    }

    QString html = QStringLiteral("<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n<head>"
                                  "<meta charset=\"utf-8\"><title>") +
                   m_title.toHtmlEscaped() + QStringLiteral("</title>\n<style>table, td { font-family: ") +
                   kFontFamilies + QStringLiteral("; font-size: ") + QString::number(kBodyPoints) +
                   QStringLiteral("pt; } td { white-space: nowrap; }</style>\n</head>\n<body>\n"
                                  "<table cellspacing=\"0\" cellpadding=\"") +
                   QString::number(kCellPaddingPx) +
                   QStringLiteral("\" style=\"border-collapse: collapse\">\n");
    for (qsizetype c = 0; c < columns; ++c) {
        html += QStringLiteral("<col") +
                attribute(QStringLiteral("width"), QString::number(columnWidth(widest[c]))) +
                QStringLiteral(">\n");
    }

    const auto font = [](const QString &body, int points) -> QString {
        return QStringLiteral("<font face=\"") + kFontFace + QStringLiteral("\"") +
               (points == kBodyPoints ? QString()
                                      : QStringLiteral(" style=\"font-size: %1pt\"").arg(points)) +
               QLatin1Char('>') + body + QStringLiteral("</font>");
    };
    html += QStringLiteral("<tr><td><b>") + font(m_title.toHtmlEscaped(), kTitlePoints) +
            QStringLiteral("</b></td></tr>\n");
    html += QStringLiteral("<tr><td>") + font(m_dateLine.toHtmlEscaped(), kBodyPoints) +
            QStringLiteral("</td></tr>\n");

    for (const Row &row : m_rows) {
        html += QStringLiteral("<tr>");
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            const Cell &cell = row.cells[c];
            QString style;
            if (row.style == Style::Total)
                style += QStringLiteral("border-top: ") + kTotalRule + QStringLiteral("; ");
            if (row.style == Style::Reference)
                style += QStringLiteral("color: ") + kQuietInk + QStringLiteral("; ");
            QString td = QStringLiteral("<td");
            td += attribute(QStringLiteral("align"),
                            standsRight(row, c) ? QStringLiteral("right") : QStringLiteral("left"));
            if (row.style == Style::Heading) // the widths again, for readers that take them from cells
                td += attribute(QStringLiteral("width"), QString::number(columnWidth(widest[c])));
            if (cell.isNumber()) {
                td += attribute(QStringLiteral("sdval"), cell.value()) +
                      attribute(QStringLiteral("sdnum"), sdnum(cell)) +
                      attribute(QStringLiteral("x:num"), cell.value());
                style += QStringLiteral("mso-number-format: \"") + msoFormat(cell) + QStringLiteral("\"; ");
            }
            if (!style.isEmpty())
                td += attribute(QStringLiteral("style"), style.trimmed());
            QString body = font(cell.shown().toHtmlEscaped(), kBodyPoints);
            if (isStrong(row.style))
                body = QStringLiteral("<b>") + body + QStringLiteral("</b>");
            if (row.style == Style::Reference)
                body = QStringLiteral("<font color=\"") + kQuietInk + QStringLiteral("\">") + body +
                       QStringLiteral("</font>");
            html += td + QLatin1Char('>') + body + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    return html;
}

std::unique_ptr<QMimeData> SpreadsheetTable::mimeData() const
{
    auto data = std::make_unique<QMimeData>();
    data->setText(plainText());
    data->setHtml(html());
    return data;
}

} // namespace kassando::print
