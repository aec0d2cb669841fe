// The cash entries the closings give, for the accountant, in the column
// layout of the French accounting file (the 18 columns, JournalCode to
// Idevise, in their order): per current closing of the period, oldest
// first, the deposit (debit the transfer account, credit cash), the
// shortage (debit the shortage account, credit cash) and the surplus (debit
// cash, credit the surplus account), each a balanced entry of two lines
// numbered in order, the closing's number as PieceRef. Dates AAAAMMJJ,
// amounts with a decimal comma and no thousands separator, a tab or "|"
// between fields, CRLF line ends, UTF-8, one header line. A closing's
// entries are made whole before any is written, so that a file never holds
// part of one. The sales and their VAT are not in it: they come from the
// register.
#pragma once

#include "journal/JournalQuery.h"
#include "journal/browse/FollowUpSettings.h"

#include <QStringList>

#include <vector>

class QIODevice;

namespace kassando::journal {

class Journal;

struct CashEntryLine
{
    std::int64_t entry = 0; // EcritureNum, from 1
    QDate day;              // EcritureDate, PieceDate
    QString account;        // CompteNum
    QString accountName;    // CompteLib
    QString pieceRef;       // the closing's number
    QString label;          // EcritureLib
    Cents debit = 0;
    Cents credit = 0;
    QDate validated; // ValidDate: the day the closing was recorded
};

class CashEntries
{
public:
    enum class Separator
    {
        Tab,
        Bar,
    };

    // The 18 column titles, in order.
    static QStringList titles();
    // The entries of one closing, numbered from next (which it moves on).
    static std::vector<CashEntryLine> entriesOf(const JournalRow &row, const FollowUpSettings &settings,
                                                std::int64_t &next);
    static QString line(const CashEntryLine &line, const FollowUpSettings &settings, Separator separator);

    struct Written
    {
        std::int64_t closings = 0;
        std::int64_t entries = 0;
    };
    // Writes the entries of every current closing between from and to at
    // the tills (empty: every till). Throws the journal's error when it
    // cannot be read, the program's error naming fileName when the device
    // refuses a write.
    static Written write(const Journal &journal, QDate from, QDate to, const QStringList &tills,
                         const FollowUpSettings &settings, Separator separator, QIODevice &device,
                         const QString &fileName);
};

} // namespace kassando::journal
