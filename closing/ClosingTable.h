// The closing laid out once as a table of lines: for each denomination and
// for the totals, the pieces counted, kept as the float and sent to the
// bank, with their amounts. The window's table, the bordereau and the copy
// all read it.
#pragma once

#include "closing/Closing.h"

#include <QList>
#include <QString>

namespace kassando::closing {

class ClosingTable
{
public:
    struct Column
    {
        std::int64_t pieces = 0; // how many coins or notes
        Cents amount = 0;        // what they are worth

        friend bool operator==(const Column &, const Column &) = default;
    };

    struct Line
    {
        enum class Kind
        {
            Denomination, // one of the fifteen rows
            Coins,        // "Total des pièces"
            Notes,        // "Total des billets"
            Total,        // "Total"
        };
        Kind kind;
        std::size_t row; // the denomination's row, for a Denomination line
        QString label;   // "Pièce de 1 centime" ... "Billet de 500 euros", or the total's name
        Column counted;
        Column kept; // nothing when the float cannot be made exactly
        Column bank;
    };

    // The column titles: "Coupure", "Compté", "À conserver", "À remettre en banque".
    static QString denominationHeading();
    static QString countedHeading();
    static QString keptHeading();
    static QString bankHeading();

    explicit ClosingTable(const Closing &closing);

    // The fifteen denominations in screen order, then the coins, the notes
    // and the whole count.
    const QList<Line> &lines() const { return m_lines; }

    // Whether the kept and bank columns hold a split (the float made exactly).
    bool hasSplit() const { return m_hasSplit; }

private:
    QList<Line> m_lines;
    bool m_hasSplit;
};

} // namespace kassando::closing
