/*
 * Lays a closing out as lines of pieces and amounts, all in the constructor. One pass over the
 * rows builds each denomination's line and adds it to its group and to the grand total; the three
 * sums are appended after the pass. The headings are fixed texts, independent of any closing.
 */
#include "closing/ClosingTable.h"

namespace kassando::closing {

namespace {

using Kind = ClosingTable::Line::Kind;

void add(ClosingTable::Column &sum, const ClosingTable::Column &line)
{
    sum.pieces += line.pieces;
    sum.amount += line.amount;
}

} // namespace

QString ClosingTable::denominationHeading()
{
    return QStringLiteral("Coupure");
}

QString ClosingTable::countedHeading()
{
    return QStringLiteral("Compté");
}

QString ClosingTable::keptHeading()
{
    return QStringLiteral("À conserver");
}

QString ClosingTable::bankHeading()
{
    return QStringLiteral("À remettre en banque");
}

ClosingTable::ClosingTable(const Closing &closing) : m_hasSplit(closing.split().has_value())
{
    const Counts &counted = closing.entry().counts;
    // The row 0 of the three sums is only a filler, and also the number of a real row: tell the
    // lines apart by their kind.
    Line coins{Kind::Coins, 0, QStringLiteral("Total des pièces"), {}, {}, {}};
    Line notes{Kind::Notes, 0, QStringLiteral("Total des billets"), {}, {}, {}};
    Line total{Kind::Total, 0, QStringLiteral("Total"), {}, {}, {}};
    for (std::size_t i = 0; i < kRowCount; ++i) {
        // The counted products below cannot overflow, as the Closing had them checked by totals()
        // when it was made.
        const Cents face = faceCents(i);
        Line line{Kind::Denomination,
                  i,
                  kDenominations[i].name.toString(),
                  {counted[i], counted[i] * face},
                  {},
                  {}};
        // Without a split both columns stay at zero in every line, sums included; m_hasSplit tells
        // that from a true zero.
        if (const auto &split = closing.split()) {
            line.kept = {split->keep[i], split->keep[i] * face};
            line.bank = {split->bank[i], split->bank[i] * face};
        }
        Line &group = isNote(i) ? notes : coins;
        for (Line *sum : {&group, &total}) {
            add(sum->counted, line.counted);
            add(sum->kept, line.kept);
            add(sum->bank, line.bank);
        }
        m_lines.append(line);
    }
    // The list takes copies, so the sums go in only once complete.
    m_lines.append(coins);
    m_lines.append(notes);
    m_lines.append(total);
}

} // namespace kassando::closing
