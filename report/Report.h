// A count as it stands on the counting sheet, ready to leave the window.
//
// The report is built from plain texts (the fifteen counts, the fifteen
// line totals and the grand total, as the fields show them) and knows
// nothing of the window. Building it reads every text with the program's
// number rules: a text they reject stops the build with their conversion
// error, so that nothing half-read is ever copied or printed. What leaves
// the window is whole numbers: counts, and amounts in whole cents (each line
// total to the nearest cent; the subtotals and the grand total their exact
// sums), the francs truncated to the centime as the window computes them.
//
// The report is also laid out once as a table of lines (heading, fifteen
// denominations, the two subtotals, the totals in euros and in francs); the
// copied text, the copied HTML and the printed page all read that table.
#pragma once

#include "numbers/Denominations.h"
#include "numbers/Money.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kassando::report {

class Report
{
public:
    static constexpr std::size_t kRowCount = kassando::kRowCount; // screen order: the coins, then the notes
    static constexpr std::size_t kCoinCount = kassando::kCoinCount;

    struct Input
    {
        std::array<QString, kRowCount> counts;     // the count fields' texts
        std::array<QString, kRowCount> lineTotals; // the line-total fields' texts
        QString grandTotal;                        // the grand-total field's text
        QDateTime when;                            // the moment of the report
        QString program;                           // the program's name and version, for the foot
    };

    // One line of the report's table: a label, and the figures of its two
    // columns where it has them. The heading's label is the first column's
    // title; the francs line's amount is in centimes of a franc.
    struct Line
    {
        enum class Kind
        {
            Heading,      // the column titles
            Denomination, // one of the fifteen rows
            Subtotal,     // the coins or the notes together
            Total,        // the grand total in euros
            Francs,       // its value in francs, for reference
        };
        Kind kind;
        QString label;
        std::optional<std::int64_t> count;
        std::optional<Cents> amount;
    };

    // Reads every text of the input; throws the conversion error of the
    // first text the number rules reject, counts first, then line totals,
    // then the grand total.
    static Report build(const Input &input);

    static QString title();        // "Comptage de caisse"
    static QString countHeading(); // "Nombre"
    static QString valueHeading(); // "Valeur"
    QString dateLine() const;      // the moment, in French
    QString program() const { return m_program; }

    // The table, heading first.
    const QList<Line> &lines() const { return m_lines; }

    std::int32_t count(std::size_t row) const { return m_counts.at(row); }
    Cents lineValue(std::size_t row) const { return m_lineValues.at(row); }
    std::int64_t coinCount() const { return m_coinCount; }
    std::int64_t noteCount() const { return m_noteCount; }
    Cents coinValue() const { return m_coinValue; }
    Cents noteValue() const { return m_noteValue; }
    Cents grandTotal() const { return m_coinValue + m_noteValue; }
    Cents francs() const { return m_francs; } // centimes of a franc

    // The name of a denomination as the report words it.
    static QString denominationName(std::size_t row);

private:
    Report() = default;
    void buildLines();

    std::array<std::int32_t, kRowCount> m_counts{};
    std::array<Cents, kRowCount> m_lineValues{};
    std::int64_t m_coinCount = 0;
    std::int64_t m_noteCount = 0;
    Cents m_coinValue = 0;
    Cents m_noteValue = 0;
    Cents m_francs = 0;
    QDateTime m_when;
    QString m_program;
    QList<Line> m_lines;
};

} // namespace kassando::report
