// A table for the clipboard that spreadsheets take as numbers: the count's
// copy, the closing's copy.
//
// The table is rows of typed cells (a label, a count, an amount of money in
// whole cents, or nothing), each row with a style. It is written in the two
// forms a clipboard carries, which hold the same cells in the same rows and
// columns, the title and the date being the first two rows of both:
//  - plain text, cells separated by tabs, every row ended by a line feed;
//    numbers without thousands separators and with the decimal separator of
//    the running locale, so that a spreadsheet of that locale reads them;
//  - HTML, each number written as a reader sees it ("1 413,76 €") and
//    carrying its value in the attributes LibreOffice (sdval, sdnum) and
//    Excel (x:num, mso-number-format) read whatever their locale; in a
//    sans-serif type, with columns as wide as their texts.
#pragma once

#include "numbers/Money.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

class QMimeData;

namespace kassando::print {

class SpreadsheetTable
{
public:
    enum class Style
    {
        Normal,    // a line of figures
        Heading,   // the column titles, bold
        Subtotal,  // part of the whole, bold
        Total,     // the whole, bold under a rule
        Reference, // a figure given for reference only (the francs), plain and quiet
    };

    enum class Currency
    {
        Euro,  // "1 413,76 €"
        Franc, // "9 273,67 F"
    };

    class Cell
    {
    public:
        enum class Type
        {
            Empty,
            Label,
            Count,
            Money,
        };

        static Cell empty() { return Cell(Type::Empty, QString(), 0, Currency::Euro); }
        static Cell label(QString text) { return Cell(Type::Label, std::move(text), 0, Currency::Euro); }
        static Cell count(std::int64_t count) { return Cell(Type::Count, QString(), count, Currency::Euro); }
        static Cell money(Cents amount, Currency currency = Currency::Euro)
        {
            return Cell(Type::Money, QString(), amount, currency);
        }

        Type type() const { return m_type; }
        bool isNumber() const { return m_type == Type::Count || m_type == Type::Money; }
        std::int64_t number() const { return m_number; } // the count, or the amount in cents
        Currency currency() const { return m_currency; }

        // As a reader sees it: the label, "12 345", "1 413,76 €".
        QString shown() const;
        // As a spreadsheet reads it pasted as text: "12345", "1413,76".
        QString plain(QChar decimal) const;
        // The value in the form every spreadsheet reads: "12345", "1413.76".
        QString value() const;

    private:
        Cell(Type type, QString text, std::int64_t number, Currency currency)
            : m_type(type), m_text(std::move(text)), m_number(number), m_currency(currency)
        {}
        Type m_type;
        QString m_text;
        std::int64_t m_number;
        Currency m_currency;
    };

    struct Row
    {
        Style style;
        QList<Cell> cells;
    };

    SpreadsheetTable(QString title, QString dateLine);

    void addRow(Style style, QList<Cell> cells);

    QString title() const { return m_title; }
    QString dateLine() const { return m_dateLine; }
    // The rows after the title and the date.
    const QList<Row> &rows() const { return m_rows; }
    // The widest row's number of cells.
    qsizetype columnCount() const;

    // The plain-text form, numbers with this decimal separator.
    QString plainText(QChar decimal) const;
    // The plain-text form with the decimal separator the program runs with.
    QString plainText() const;
    QString html() const;
    // Both forms at once, as the clipboard takes them.
    std::unique_ptr<QMimeData> mimeData() const;

private:
    QString m_title;
    QString m_dateLine;
    QList<Row> m_rows;
};

} // namespace kassando::print
