// The closings a filter selects, as a CSV file for a spreadsheet under
// French settings: UTF-8 with a byte-order mark (so that the spreadsheet
// does not guess another encoding), ";" between fields, a decimal comma and
// no thousands separator in amounts (so that they are read as numbers; in
// quotes, so that a comma taken for a separator too does not cut them),
// ISO dates (2027-01-02, read as dates in any locale; the moment recorded as
// 2027-01-02 20:30:00, local time), CRLF line ends, one header line. A text field is quoted when it holds a
// ";", a quote or a line break, and one that a spreadsheet would take for a formula (=, +, -, @) gets a
// leading apostrophe, the usual guard.
#pragma once

#include "journal/JournalQuery.h"
#include "journal/browse/FollowUpSettings.h"

#include <QByteArray>
#include <QStringList>

class QIODevice;

namespace kassando::journal {

class Journal;

class JournalCsv
{
public:
    // The header's titles, left to right.
    static QStringList titles();
    // One line of the file for a closing, without its line end; the last
    // field says "oui" when its écart lies beyond the tolerance.
    static QString line(const JournalRow &row, Cents tolerance = FollowUpSettings{}.tolerance);

    // Writes every closing the filter selects, newest first, as the list
    // shows them; returns how many. Throws the journal's error when it
    // cannot be read, and the program's error (naming the file's device,
    // as passed in fileName) when the device refuses a write.
    static std::int64_t write(const Journal &journal, const JournalFilter &filter, QIODevice &device,
                              const QString &fileName, Cents tolerance = FollowUpSettings{}.tolerance);

    static const QByteArray &byteOrderMark();
};

} // namespace kassando::journal
