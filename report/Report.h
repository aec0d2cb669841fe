// A count as it stands on the counting sheet, ready to leave the window.
//
// The report is built from plain texts (the fifteen counts, the fifteen
// line totals and the grand total, as the fields show them) and knows
// nothing of the window. Building it reads every text with the program's
// number rules: a text they reject stops the build with their conversion
// error, so that nothing half-read is ever copied or printed. Figures keep
// the decimal separator they are shown with.
//
// The report is also laid out once as a table of lines (heading, fifteen
// denominations, the two subtotals, the totals in euros and in francs); the
// copied text, the copied HTML and the printed page all read that table.
#pragma once

#include "numbers/Denominations.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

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

    // One line of the report's table: a label and the texts of its two
    // figure columns (either may be empty).
    struct Line
    {
        enum class Kind
        {
            Heading,      // the column titles
            Denomination, // one of the fifteen rows
            Subtotal,     // the coins or the notes together
            Total,        // the grand total in euros
            Francs,       // its value in francs
        };
        Kind kind;
        QString label;
        QString count;
        QString value;
    };

    // Reads every text of the input; throws the conversion error of the
    // first text the number rules reject, counts first, then line totals,
    // then the grand total.
    static Report build(const Input &input);

    static QString title();   // "Comptage de caisse"
    QString dateLine() const; // the moment, in French
    QString program() const { return m_program; }

    // The table, heading first.
    const QList<Line> &lines() const { return m_lines; }

    std::int32_t count(std::size_t row) const { return m_counts.at(row); }
    QString lineTotal(std::size_t row) const { return m_lineTotals.at(row); }
    std::int64_t coinCount() const { return m_coinCount; }
    std::int64_t noteCount() const { return m_noteCount; }
    QString coinValue() const { return m_coinValue; }
    QString noteValue() const { return m_noteValue; }
    QString grandTotal() const { return m_grandTotal; }
    QString francs() const { return m_francs; }

    // The name of a denomination as the report words it.
    static QString denominationName(std::size_t row);

private:
    Report() = default;
    void buildLines();

    std::array<std::int32_t, kRowCount> m_counts{};
    std::array<QString, kRowCount> m_lineTotals;
    std::int64_t m_coinCount = 0;
    std::int64_t m_noteCount = 0;
    QString m_coinValue;
    QString m_noteValue;
    QString m_grandTotal;
    QString m_francs;
    QDateTime m_when;
    QString m_program;
    QList<Line> m_lines;
};

} // namespace kassando::report
