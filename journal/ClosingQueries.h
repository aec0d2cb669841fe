// What the journal reads, on any database: one closing whole with the
// closings it corrects and that correct it, the rows a filter selects a page
// at a time (current or all, each with its newest corrector), their totals
// (a corrected closing counted apart, never summed), the names met and the
// newest number. Every statement runs on the store's connection, whose
// mapping says a failure in French.
#pragma once

#include "journal/ClosingRow.h"
#include "journal/Connection.h"
#include "journal/JournalQuery.h"

#include <functional>
#include <optional>
#include <unordered_map>

namespace kassando::journal {

class ClosingQueries
{
public:
    ClosingQueries(const Connection &connection, const JournalMessages &messages)
        : m_connection(connection), m_messages(messages)
    {}

    std::optional<StoredClosing> readSerial(std::int64_t serial, Activity activity) const;
    void selectRows(const JournalFilter &filter, const JournalPage *page,
                    const std::function<void(JournalRow &&)> &visit) const;
    JournalTotals totals(const JournalFilter &filter) const;
    QStringList names(const QString &column) const;
    std::optional<ClosingNumber> newest(Activity activity) const;
    // The newest closing's number and digest, for the next one's.
    struct Last
    {
        ClosingNumber number;
        QString digest;
    };
    std::optional<Last> last(Activity activity) const;

private:
    // Each corrected closing's serial and its newest corrector.
    std::unordered_map<std::int64_t, ClosingNumber> correctors() const;
    // The figures a total sums, in the order totals() reads them.
    static QString sums();

    const Connection &m_connection;
    const JournalMessages &m_messages;
};

} // namespace kassando::journal
