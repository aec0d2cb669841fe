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

    // Throws a JournalError whose message begins with lead when a count or
    // an amount is beyond what the journal holds.
    static void checkRecordable(const closing::Closing &closing, const QString &lead);

    // Every column's value, the digest last.
    static QVariantList values(const StoredClosing &row);
    // The digest of a row following the one whose digest is previous, from
    // its values in the columns' order, the digest left out: the values to
    // be written, or those read back from the file to check them.
    static QString digest(const QVariantList &values, const QString &previous);
    // The same from the row's text as Schema::canonicalText() gives it, in
    // UTF-8, made by appending each value with appendCanonical().
    static QString digestOfText(const QByteArray &canonicalText, const QString &previous);
    static void appendCanonical(QByteArray &text, const QVariant &value);

    // From a query that selected Schema::columns(). The closing is worked
    // out again from what was entered; a row whose float kept, deposit or
    // nearest amounts are not those the closing works out throws a
    // JournalError (Kind::Corrupted) whose message begins with lead.
    static StoredClosing fromRecord(const QSqlRecord &record, const QString &lead);

    // The time as stored: "2026-12-31T17:04:05.123Z" and the offset of the
    // recording till's clock from UTC, in seconds.
    static QString stampText(const QDateTime &moment);
    static QDateTime stampFromText(const QString &text, int offsetSeconds);
};

} // namespace kassando::journal
