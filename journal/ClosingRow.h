// One closing as a row of the closing table, and back: the values in the
// columns' order (Schema::columns()), the totals the constraints check, and
// the digest that chains each row to the one before it, so that a changed
// byte anywhere in a recorded closing, a text included, is found.
#pragma once

#include "journal/Journal.h"

#include <QSqlRecord>
#include <QString>
#include <QVariantList>

namespace kassando::journal {

struct StoredClosing
{
    RecordedClosing recorded;
    QString saveKey; // 36 characters
    QString digest;  // 64 hexadecimal digits
};

class ClosingRow
{
public:
    // The digest before the first closing.
    static QString firstDigest();

    // Throws a JournalError naming the location when a count or an amount
    // is out of what the journal holds.
    static void checkRecordable(const ClosingValue &closing, const QString &where);

    static Cents countedTotal(const ClosingValue &closing);
    static Cents keptTotal(const ClosingValue &closing);
    static Cents bankTotal(const ClosingValue &closing);

    // Every column's value, the digest last.
    static QVariantList values(const StoredClosing &row);
    // The digest of a row following the one whose digest is previous, from
    // its values in the columns' order, the digest left out: the values to
    // be written, or those read back from the file to check them.
    static QString digest(const QVariantList &values, const QString &previous);

    // From a query that selected Schema::columns() (a missing column reads
    // as empty, as in a pre-release table).
    static StoredClosing fromRecord(const QSqlRecord &record);

    // The time texts as stored: "2026-12-31T17:04:05.123Z" and the moment
    // with its offset from UTC.
    static QString stampText(const QDateTime &utc);
    static QDateTime stampFromText(const QString &text);
};

} // namespace kassando::journal
