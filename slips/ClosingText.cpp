/*
 * Turns a closing into a copy for other programs. tableOf() builds one table, row by row and much
 * in the order of the bordereau, and the three public functions each build it anew from the same
 * arguments and ask it for one form, so plain text, HTML and clipboard data start from the same
 * rows. Counts and amounts go in as cells of their own kinds rather than as formatted text, and
 * the shop, the till, the names and the observations go through oneLine().
 */
#include "slips/ClosingText.h"

#include "closing/Closing.h"
#include "closing/ClosingTable.h"
#include "closing/ClosingWords.h"
#include "closing/MoneyText.h"
#include "print/SpreadsheetTable.h"

#include <QMimeData>
#include <QRegularExpression>

namespace kassando::closing {

namespace {

using Kind = ClosingTable::Line::Kind;
using print::SpreadsheetTable;
using Cell = SpreadsheetTable::Cell;
using Style = SpreadsheetTable::Style;

const QString kTitle = QStringLiteral("Bordereau de clôture de caisse");

// A text on one line of the copy: its line breaks (of any kind) become
// " / ", its tabs spaces, so that it stays one cell once pasted.
Cell oneLine(const QString &text)
{
    // The pair CR LF stands first, so a Windows line end counts as one break and gives one
    // separator; matching the two characters apart would leave an empty part between them. Being
    // static, the expression is built once, at the first call.
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|[\\r\\n\\v\\f\\x{2028}\\x{2029}\\x{85}]"));
    QString line = text;
    line.replace(u'\t', u' ');
    // split() keeps empty parts, so a blank line in the text still shows, as two separators in a
    // row.
    return Cell::label(line.split(breaks).join(QStringLiteral(" / ")));
}

// The closing as the bordereau lays it out, as one table of typed cells.
SpreadsheetTable tableOf(const Closing &closing, const QString &program, const QString &record,
                         const QStringList &links)
{
    const Entry &entry = closing.entry();
    const ClosingTable table(closing);
    SpreadsheetTable sheet(kTitle, QStringLiteral("Journée\u202F: ") + ClosingWords::day(entry.day));
    // A closing without a number gets no row for it, not an empty one.
    if (!record.isEmpty())
        sheet.addRow(Style::Normal, {Cell::label(record)});
    for (const QString &link : links)
        sheet.addRow(Style::Normal, {Cell::label(link)});
    sheet.addRow(Style::Normal, {Cell::label(QStringLiteral("Établissement")), oneLine(entry.shop)});
    sheet.addRow(Style::Normal, {Cell::label(QStringLiteral("Caisse")), oneLine(entry.till)});
    sheet.addRow(Style::Normal, {Cell::label(ClosingWords::moment(entry.moment))});
    sheet.addRow(Style::Normal, {});

    // Seven headings stand here even without a split; the lines below then stop after the third
    // cell.
    sheet.addRow(Style::Heading,
                 {Cell::label(ClosingTable::denominationHeading()),
                  Cell::label(ClosingTable::countedHeading()), Cell::label(QStringLiteral("Montant compté")),
                  Cell::label(ClosingTable::keptHeading()), Cell::label(QStringLiteral("Montant conservé")),
                  Cell::label(ClosingTable::bankHeading()), Cell::label(QStringLiteral("Montant remis"))});
    for (const ClosingTable::Line &line : table.lines()) {
        // Unlike the page, which gives one figure per line for the part kept and the part banked,
        // a line here carries both pieces and amount.
        QList<Cell> cells{Cell::label(line.label), Cell::count(line.counted.pieces),
                          Cell::money(line.counted.amount)};
        if (table.hasSplit())
            cells += {Cell::count(line.kept.pieces), Cell::money(line.kept.amount),
                      Cell::count(line.bank.pieces), Cell::money(line.bank.amount)};
        // Kinds other than Denomination and Total all fall to Subtotal, so a kind added later
        // would too.
        const Style style = line.kind == Kind::Denomination ? Style::Normal
                            : line.kind == Kind::Total      ? Style::Total
                                                            : Style::Subtotal;
        sheet.addRow(style, cells);
    }
    sheet.addRow(Style::Normal, {});

    // The deposit slip as on paper: each note and each coin banked, by
    // count and amount, then the notes', the coins' and the whole total.
    if (const auto &split = closing.split()) {
        sheet.addRow(Style::Heading,
                     {Cell::label(QStringLiteral("Remise en banque")), Cell::label(QStringLiteral("Nombre")),
                      Cell::label(QStringLiteral("Montant"))});
        // From the last entry of kDenominations down to entry 0, like the slip on the page,
        // leaving out what is not banked. The unsigned index is tested before it is lowered, so
        // the loop ends after 0.
        for (std::size_t i = kRowCount; i-- > 0;)
            if (split->bank[i] != 0)
                sheet.addRow(Style::Normal,
                             {Cell::label(kDenominations[i].name.toString()), Cell::count(split->bank[i]),
                              Cell::money(split->bank[i] * faceCents(i))});
        // The empty cell holds the place of the count, so the amount stays in the third column,
        // under its heading. Notes are the deposit less its coins.
        sheet.addRow(Style::Subtotal, {Cell::label(QStringLiteral("Billets")), Cell::empty(),
                                       Cell::money(closing.bankAmount() - closing.bankCoins())});
        sheet.addRow(Style::Subtotal, {Cell::label(QStringLiteral("Pièces")), Cell::empty(),
                                       Cell::money(closing.bankCoins())});
        sheet.addRow(Style::Total, {Cell::label(QStringLiteral("Total de la remise")), Cell::empty(),
                                    Cell::money(closing.bankAmount())});
    } else {
        sheet.addRow(Style::Normal, {Cell::label(ClosingWords::noExactFloat(closing) +
                                                 QStringLiteral(" Aucune remise n’est calculée."))});
    }
    sheet.addRow(Style::Normal, {});

    sheet.addRow(Style::Normal,
                 {Cell::label(QStringLiteral("Total compté")), Cell::money(closing.counted())});
    if (closing.split()) {
        sheet.addRow(Style::Normal, {Cell::label(QStringLiteral("Fond de caisse conservé")),
                                     Cell::money(closing.keptAmount())});
        sheet.addRow(Style::Normal,
                     {Cell::label(QStringLiteral("Remise en banque")), Cell::money(closing.bankAmount())});
    } else {
        // With no split there is no kept amount to give, so the float asked for is shown, under a
        // label of its own.
        sheet.addRow(Style::Normal,
                     {Cell::label(QStringLiteral("Fond de caisse demandé")), Cell::money(entry.floatToKeep)});
    }
    sheet.addRow(Style::Normal,
                 {Cell::label(QStringLiteral("Montant attendu")), Cell::money(entry.expected)});
    // The écart comes twice: as a money cell, and as text beside it.
    sheet.addRow(Style::Total, {Cell::label(QStringLiteral("Écart")), Cell::money(closing.difference()),
                                Cell::label(differenceText(closing.difference()))});
    sheet.addRow(Style::Normal, {Cell::label(QStringLiteral("Montant attendu en toutes lettres")),
                                 Cell::label(amountInWords(entry.expected))});
    sheet.addRow(Style::Normal, {Cell::label(QStringLiteral("Écart en toutes lettres")),
                                 Cell::label(differenceInWords(closing.difference()))});
    if (closing.split())
        sheet.addRow(Style::Normal, {Cell::label(QStringLiteral("Remise en banque en toutes lettres")),
                                     Cell::label(amountInWords(closing.bankAmount()))});
    sheet.addRow(Style::Subtotal, {Cell::label(ClosingWords::settledAt(closing))});
    sheet.addRow(Style::Normal, {});
    sheet.addRow(Style::Normal, {Cell::label(QStringLiteral("Compté par")), oneLine(entry.countedBy)});
    sheet.addRow(Style::Normal, {Cell::label(QStringLiteral("Vérifié par")), oneLine(entry.verifiedBy)});
    // The observations go in whole here, where the page stops at kObservationLines lines.
    sheet.addRow(Style::Normal, {Cell::label(QStringLiteral("Observations")), oneLine(entry.observations)});
    sheet.addRow(Style::Normal, {});
    sheet.addRow(Style::Reference, {Cell::label(program)});
    return sheet;
}

} // namespace

QString ClosingText::plainText(const Closing &closing, const QString &program, const QString &record,
                               const QStringList &links)
{
    return tableOf(closing, program, record, links).plainText();
}

QString ClosingText::html(const Closing &closing, const QString &program, const QString &record,
                          const QStringList &links)
{
    return tableOf(closing, program, record, links).html();
}

// The caller owns the result. QClipboard::setMimeData() takes ownership of a plain pointer, so
// what goes there must be released from the unique_ptr.
std::unique_ptr<QMimeData> ClosingText::mimeData(const Closing &closing, const QString &program,
                                                 const QString &record, const QStringList &links)
{
    return tableOf(closing, program, record, links).mimeData();
}

} // namespace kassando::closing
