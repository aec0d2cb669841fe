/*
 * Turns a closing into a copy for other programs, as tab-separated text and as an HTML table. Both
 * forms are written from the one list of rows that rowsOf builds, so they agree in content and
 * order, and a new line of the bordereau is added there alone. Each cell carries its type, its
 * display text and, for a figure, its value: the text form writes figures from the value, while
 * the HTML shows the display text and puts the value in attributes. mimeData offers the two forms
 * together.
 */
#include "closing/print/ClosingText.h"

#include "closing/Closing.h"
#include "closing/ClosingTable.h"
#include "closing/ClosingWords.h"
#include "numbers/NumberText.h"

#include <QList>
#include <QMimeData>

#include <optional>

namespace kassando::closing {

namespace {

using Kind = ClosingTable::Line::Kind;

const QString kTitle = QStringLiteral("Bordereau de clôture de caisse");

// One cell of the copied table: a text, or a figure with its value.
struct Cell
{
    enum class Type
    {
        Text,
        Money,
        Count,
    };
    Type type = Type::Text;
    QString text;
    // Kept beside the text so that no output has to read a number back out of a formatted string.
    std::int64_t value = 0; // cents for money, pieces for a count

    static Cell money(Cents cents) { return {Type::Money, formatMoney(cents), cents}; }
    static Cell count(std::int64_t pieces) { return {Type::Count, formatCount(pieces), pieces}; }
};

struct Row
{
    // Rows differ in length. One without cells parts two blocks: a blank line in the text form, an
    // empty table row in the HTML.
    QList<Cell> cells;
    // This flag and the next act in the HTML only; the text form has no bold and no header cells.
    bool strong = false;  // a total or a title
    bool heading = false; // column titles
};

Cell text(const QString &t)
{
    return {Cell::Type::Text, t, 0};
}

// The rows of the copy, in the bordereau's order.
QList<Row> rowsOf(const Closing &closing, const QString &program)
{
    const Entry &entry = closing.entry();
    const ClosingTable table(closing);
    QList<Row> rows;
    rows.append({{text(kTitle)}, true, false});
    rows.append({{text(QStringLiteral("Établissement")), text(entry.shop)}});
    rows.append({{text(QStringLiteral("Caisse")), text(entry.till)}});
    rows.append({{text(QStringLiteral("Journée")), text(ClosingWords::day(entry.day))}});
    rows.append({{text(ClosingWords::moment(entry.moment))}});
    rows.append(Row{});

    rows.append({{text(ClosingTable::denominationHeading()), text(ClosingTable::countedHeading()),
                  text(QStringLiteral("Montant compté")), text(ClosingTable::keptHeading()),
                  text(QStringLiteral("Montant conservé")), text(ClosingTable::bankHeading()),
                  text(QStringLiteral("Montant remis"))},
                 false,
                 true});
    // The table's lines that are not a denomination are marked strong, so they come out bold.
    for (const ClosingTable::Line &line : table.lines()) {
        Row row{{text(line.label), Cell::count(line.counted.pieces), Cell::money(line.counted.amount)},
                line.kind != Kind::Denomination,
                false};
        // Without a split there is nothing kept or remitted to show, so the line ends after the
        // counted amount instead of showing zeros.
        if (table.hasSplit())
            row.cells += {Cell::count(line.kept.pieces), Cell::money(line.kept.amount),
                          Cell::count(line.bank.pieces), Cell::money(line.bank.amount)};
        rows.append(row);
    }
    rows.append(Row{});

    // The split is empty when the float cannot be made exactly. The deposit is then replaced by a
    // sentence saying so, and bankCoins and bankAmount are not asked for.
    if (const auto &split = closing.split()) {
        rows.append({{text(QStringLiteral("Remise en banque"))}, true, false});
        rows.append({{text(ClosingTable::denominationHeading()), text(QStringLiteral("Nombre")),
                      text(QStringLiteral("Montant"))},
                     false,
                     true});
        // Runs from the highest row down, so the largest note comes first. The test comes before
        // the decrement because the index is unsigned and could not go below zero. Notes with a
        // count of zero are listed too.
        for (std::size_t i = kRowCount; i-- > 0;)
            if (isNote(i))
                rows.append({{text(kDenominations[i].name.toString()), Cell::count(split->bank[i]),
                              Cell::money(split->bank[i] * faceCents(i))}});
        // The empty middle cell keeps the amount in the third column, under its heading; the total
        // below does the same.
        rows.append(
            {{text(QStringLiteral("Pièces (total)")), text(QString()), Cell::money(closing.bankCoins())}});
        rows.append(
            {{text(QStringLiteral("Total de la remise")), text(QString()), Cell::money(closing.bankAmount())},
             true});
    } else {
        rows.append(
            {{text(ClosingWords::noExactFloat(closing) + QStringLiteral(" Aucune remise n'est calculée."))}});
    }
    rows.append(Row{});

    rows.append({{text(QStringLiteral("Total compté")), Cell::money(closing.counted())}});
    // With a split, the float kept and the deposit are given; without one, only the float that was
    // asked for, since no amount was settled.
    if (closing.split()) {
        rows.append({{text(QStringLiteral("Fond de caisse conservé")), Cell::money(closing.keptAmount())}});
        rows.append({{text(QStringLiteral("Remise en banque")), Cell::money(closing.bankAmount())}});
    } else {
        rows.append({{text(QStringLiteral("Fond de caisse demandé")), Cell::money(entry.floatToKeep)}});
    }
    rows.append({{text(QStringLiteral("Montant attendu")), Cell::money(entry.expected)}});
    // The same difference appears three ways: as a figure, as differenceText beside it and in
    // words on the next row.
    rows.append({{text(QStringLiteral("Écart")), Cell::money(closing.difference()),
                  text(differenceText(closing.difference()))},
                 true});
    rows.append({{text(QStringLiteral("Écart en lettres")), text(differenceInWords(closing.difference()))}});
    rows.append({{text(ClosingWords::settledAt(closing))}, true});
    rows.append(Row{});
    rows.append({{text(QStringLiteral("Compté par")), text(entry.countedBy)}});
    rows.append({{text(QStringLiteral("Vérifié par")), text(entry.verifiedBy)}});
    rows.append({{text(QStringLiteral("Observations")), text(entry.observations)}});
    rows.append(Row{});
    rows.append({{text(program)}});
    return rows;
}

// A figure as a spreadsheet reads it in the user's locale: no grouping, no
// sign of currency, the user's decimal separator.
QString plainFigure(const Cell &cell)
{
    if (cell.type == Cell::Type::Count)
        return QString::number(cell.value);
    // The point is swapped for the user's decimal separator so that a pasted amount is taken as a
    // number. The HTML attributes keep plainDecimal's own form.
    QString figure = plainDecimal(cell.value);
    figure.replace(u'.', separators().decimal);
    return figure;
}

// A text cell on one line of the text form: its line breaks become " / ",
// its tabs spaces.
QString plainText(const Cell &cell)
{
    // A tab or line break left in a typed text, such as the observations, would start a new column
    // or row when pasted.
    QString t = cell.text;
    t.replace(u'\t', u' ');
    return t.split(u'\n').join(QStringLiteral(" / "));
}

QString htmlCell(const Cell &cell, const Row &row)
{
    const QString tag = row.heading ? QStringLiteral("th") : QStringLiteral("td");
    QString attributes;
    // The value is written twice, since spreadsheets differ in the attribute they read: sdval with
    // sdnum for LibreOffice, x:num and the mso style for Excel. The cell's text remains what a
    // reader sees.
    if (cell.type == Cell::Type::Money) {
        const QString number = plainDecimal(cell.value);
        attributes = QStringLiteral(" align=\"right\" sdval=\"") + number +
                     QStringLiteral("\" sdnum=\"1036;0;# ##0,00 €\" x:num=\"") + number +
                     QStringLiteral("\" style=\"mso-number-format:'#,##0.00 €'\"");
    } else if (cell.type == Cell::Type::Count) {
        const QString number = QString::number(cell.value);
        attributes = QStringLiteral(" align=\"right\" sdval=\"") + number +
                     QStringLiteral("\" sdnum=\"1036;0;0\" x:num=\"") + number + QStringLiteral("\"");
    } else {
        attributes = QStringLiteral(" align=\"left\"");
    }
    // Escaped first, then broken into lines and made bold; the other way round, the added tags
    // would be escaped and show as text.
    QString body = cell.text.toHtmlEscaped();
    body.replace(u'\n', QStringLiteral("<br>"));
    if (row.strong)
        body = QStringLiteral("<b>") + body + QStringLiteral("</b>");
    return u'<' + tag + attributes + u'>' + body + QStringLiteral("</") + tag + u'>';
}

} // namespace

QString ClosingText::plainText(const Closing &closing, const QString &program)
{
    QString out;
    for (const Row &row : rowsOf(closing, program)) {
        QStringList cells;
        // The namespace is spelled out because inside this member the plain name finds
        // ClosingText::plainText, which hides the function for cells.
        for (const Cell &cell : row.cells)
            cells.append(cell.type == Cell::Type::Text ? closing::plainText(cell) : plainFigure(cell));
        out += cells.join(u'\t') + u'\n';
    }
    return out;
}

QString ClosingText::html(const Closing &closing, const QString &program)
{
    // The title is escaped here; the cells' texts are escaped in htmlCell, so no text from the
    // closing enters the page raw.
    QString html =
        QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + kTitle.toHtmlEscaped() +
        QStringLiteral("</title></head><body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" "
                       "style=\"border-collapse: collapse\">\n");
    for (const Row &row : rowsOf(closing, program)) {
        html += QStringLiteral("<tr>");
        for (const Cell &cell : row.cells)
            html += htmlCell(cell, row);
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body></html>\n");
    return html;
}

std::unique_ptr<QMimeData> ClosingText::mimeData(const Closing &closing, const QString &program)
{
    // Both forms go into one object, and the program that pastes takes the one it can use. The
    // caller owns the result.
    auto data = std::make_unique<QMimeData>();
    data->setText(plainText(closing, program));
    data->setHtml(html(closing, program));
    return data;
}

} // namespace kassando::closing
