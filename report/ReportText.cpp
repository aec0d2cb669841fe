/*
 * Writes the report's table in two clipboard forms, one with tabs and one in HTML. Both walk the
 * same list of lines in the same order, so their rows and cells match, and mimeData puts them into
 * one object. The figures are copied as the report holds them, with no number formatting here.
 */
#include "report/ReportText.h"

#include "report/Report.h"

#include <QMimeData>

namespace kassando::report {

namespace {

using Kind = Report::Line::Kind;

const QString kTab = QStringLiteral("\t");
const QString kNewLine = QStringLiteral("\n");

// A table cell; figures are right-aligned, the totals' cells bold.
QString htmlCell(const QString &text, bool figure, const Report::Line &line)
{
    const bool heading = line.kind == Kind::Heading;
    const bool strong = line.kind == Kind::Subtotal || line.kind == Kind::Total;
    const QString tag = heading ? QStringLiteral("th") : QStringLiteral("td");
    const QString align = figure ? QStringLiteral("right") : QStringLiteral("left");
    // The text is escaped before the bold tags go round it; escaping afterwards would turn the
    // tags themselves into visible text.
    const QString body =
        strong ? QStringLiteral("<b>") + text.toHtmlEscaped() + QStringLiteral("</b>") : text.toHtmlEscaped();
    return QStringLiteral("<") + tag + QStringLiteral(" align=\"") + align + QStringLiteral("\">") + body +
           QStringLiteral("</") + tag + QStringLiteral(">");
}

} // namespace

QString ReportText::plainText(const Report &report)
{
    QString text = report.title() + kNewLine + report.dateLine() + kNewLine + kNewLine;
    // Both tabs are written even when the count is empty, so a total such as "Total en euros", "",
    // "12,50" still has its value in the third column.
    for (const Report::Line &line : report.lines())
        text += line.label + kTab + line.count + kTab + line.value + kNewLine;
    return text;
}

QString ReportText::html(const Report &report)
{
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") +
                   report.title().toHtmlEscaped() + QStringLiteral("</title></head><body>\n<p><b>") +
                   report.title().toHtmlEscaped() + QStringLiteral("</b><br>") +
                   report.dateLine().toHtmlEscaped() +
                   QStringLiteral("</p>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" "
                                  "style=\"border-collapse: collapse\">\n");
    // An empty count still gets its own cell here, which keeps three columns in each row.
    for (const Report::Line &line : report.lines())
        html += QStringLiteral("<tr>") + htmlCell(line.label, false, line) +
                htmlCell(line.count, true, line) + htmlCell(line.value, true, line) +
                QStringLiteral("</tr>\n");
    html += QStringLiteral("</table>\n</body></html>\n");
    return html;
}

std::unique_ptr<QMimeData> ReportText::mimeData(const Report &report)
{
    auto data = std::make_unique<QMimeData>();
    // The two forms are stored under separate formats, so the receiving program can take the one
    // it supports. The caller owns the result; QClipboard::setMimeData takes ownership of a raw
    // pointer, so the unique_ptr has to be released to it.
    data->setText(plainText(report));
    data->setHtml(html(report));
    return data;
}

} // namespace kassando::report
