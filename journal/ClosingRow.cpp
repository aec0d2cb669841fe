/*
 * Turns a recorded closing into the flat list of column values written to the closing table, and
 * rebuilds one from a query's record. On the way out, values() lays the values out in a fixed
 * order, and digest() hashes them after the previous row's digest. On the way in, fromRecord()
 * reads by column name, has closing::Closing work out the split and the nearest amounts again, and
 * compares them with the stored ones. No state is kept between calls. The order and text form of
 * the values feed the digest, so changing either would make digests already stored stop matching.
 */
#include "journal/ClosingRow.h"

#include "closing/MoneyText.h"
#include "journal/Schema.h"

#include <QCryptographicHash>
#include <QTimeZone>

namespace kassando::journal {

namespace {

using closing::Counts;

// The largest signed 32-bit value. Counts up to it keep weighted() far inside 64 bits: that many
// notes of 500 euros make about 1.07e14 cents.
constexpr std::int64_t kMaxCount = 2147483647;

// The index in counts picks the face value: 3 pieces of 200 cents and 2 of 50 give 700. Overflow
// is not tested here; the range in checkRecordable() is what rules it out.
Cents weighted(const Counts &counts)
{
    Cents sum = 0;
    for (std::size_t row = 0; row < counts.size(); ++row)
        sum += counts.at(row) * closing::faceCents(row);
    return sum;
}

QVariant field(const QSqlRecord &record, const QString &name)
{
    // A column the query did not select reads as a null value, which the conversions in
    // fromRecord() turn into 0 or an empty text.
    const int index = record.indexOf(name);
    return index < 0 ? QVariant() : record.value(index);
}

QVariant field(const QSqlRecord &record, const char *name)
{
    return field(record, QString::fromLatin1(name));
}

// A text as written: never NULL, an empty text stays empty.
QVariant text(const QString &value)
{
    // Qt SQL binds a null QString as NULL, which appendCanonical() would write as "-;" when read
    // back, where an empty text gives "0:;": the digests would differ.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QVariant integer(std::int64_t value)
{
    // std::int64_t is long on some platforms; the explicit qlonglong gives the type
    // appendCanonical() tests for.
    return QVariant::fromValue<qlonglong>(value);
}

QVariant noInteger()
{
    // A null that still carries its integer type, so the column is bound as a missing integer.
    return QVariant(QMetaType::fromType<qlonglong>());
}

} // namespace

QString ClosingRow::firstDigest()
{
    // As long as a SHA-256 digest in hexadecimal, so the first row is hashed in the same form as
    // the later ones.
    return QString(64, u'0');
}

void ClosingRow::checkRecordable(const closing::Closing &closing, const QString &lead)
{
    // Throws, so the first rule broken is the only one reported.
    const auto refuse = [&](const QString &why) {
        throw JournalError(JournalError::Kind::Other, lead + why);
    };
    const closing::Entry &entry = closing.entry();
    for (const std::int64_t count : entry.counts) {
        // Both ends are allowed: 0 and 2147483647 pass, -1 and 2147483648 are refused.
        if (count < 0 || count > kMaxCount)
            refuse(QStringLiteral("un nombre de pièces ou de billets dépasse ce que le journal garde "
                                  "(0 à 2\u202F147\u202F483\u202F647)."));
    }
    // The float cannot be negative, while the expected amount may be, down to the same limit below
    // zero.
    if (entry.floatToKeep < 0 || entry.floatToKeep > closing::kMaxTypedAmount ||
        entry.expected < -closing::kMaxTypedAmount || entry.expected > closing::kMaxTypedAmount)
        refuse(QStringLiteral("un montant dépasse ce que le journal garde."));
    // An invalid QDate would be written as an empty text and could not be read back as a day.
    if (!entry.day.isValid())
        refuse(QStringLiteral("la journée n\u2019est pas une date."));
}

QString ClosingRow::stampText(const QDateTime &moment)
{
    // 18:04:05.123 at +01:00 becomes "…T17:04:05.123Z". The offset is lost here, which is why
    // values() stores it in a column of its own.
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

QDateTime ClosingRow::stampFromText(const QString &text, int offsetSeconds)
{
    QDateTime utc = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Only the offset shown changes, not the instant: 17:04 UTC with 3600 reads 18:04 at +01:00.
    // An unreadable text comes back as an invalid moment, without an error.
    return utc.isValid() ? utc.toOffsetFromUtc(offsetSeconds) : utc;
}

QVariantList ClosingRow::values(const StoredClosing &row)
{
    const RecordedClosing &r = row.recorded;
    const closing::Closing &c = r.closing;
    const closing::Entry &e = c.entry();
    // Without a split, the kept and bank columns hold zeros rather than NULL; has_split tells this
    // from a split whose amounts are zero.
    const Counts none{};
    const Counts &kept = c.split() ? c.split()->keep : none;
    const Counts &bank = c.split() ? c.split()->bank : none;
    // Positions matter here, not names: a value moved or added must move in Schema::columns() too.
    // A correction stores only the serial of the closing it corrects. The difference is counted
    // minus expected, so 52000 cents counted for 51500 expected gives 500, and a shortage is
    // negative.
    QVariantList list = {
        integer(r.number.serial),
        integer(r.number.year),
        row.saveKey,
        r.corrects ? integer(r.corrects->serial) : noInteger(),
        stampText(r.recordedAt),
        integer(r.recordedAt.offsetFromUtc()),
        text(r.programVersion),
        text(e.shop),
        text(e.till),
        e.day.toString(Qt::ISODate),
        text(e.countedBy),
        text(e.verifiedBy),
        text(e.observations),
        integer(e.floatToKeep),
        integer(e.expected),
        integer(weighted(e.counts)),
        integer(weighted(kept)),
        integer(weighted(bank)),
        integer(weighted(e.counts) - e.expected),
        integer(c.split() ? 1 : 0),
        c.near() ? integer(c.near()->below) : noInteger(),
        c.near() ? integer(c.near()->above) : noInteger(),
    };
    // Counted, kept and bank alternate by denomination: the three values of row 0, then the three
    // of row 1.
    for (std::size_t i = 0; i < e.counts.size(); ++i)
        list << integer(e.counts.at(i)) << integer(kept.at(i)) << integer(bank.at(i));
    list << row.digest;
    return list;
}

// The length is in bytes, not characters: 42 gives "2:42;" and "é" gives "2:é;". The texts "ab",
// "c" give "2:ab;1:c;" while "a", "bc" give "1:a;2:bc;".
void ClosingRow::appendCanonical(QByteArray &text, const QVariant &value)
{
    // Each value as its length and its UTF-8 bytes, so that no two rows
    // write the same text; a missing value as "-".
    if (value.isNull()) {
        text.append("-;");
        return;
    }
    // Integers end up as plain decimal digits whether the driver hands back an int or a long long,
    // so a value read back writes the text it had when recorded.
    const int type = value.typeId();
    const QByteArray bytes = type == QMetaType::LongLong || type == QMetaType::Int
                                 ? QByteArray::number(value.toLongLong())
                                 : value.toString().toUtf8();
    text.append(QByteArray::number(bytes.size())).append(':').append(bytes).append(';');
}

QString ClosingRow::digestOfText(const QByteArray &canonicalText, const QString &previous)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The previous digest goes in first, as its hexadecimal characters. A change in one row
    // therefore changes its digest and, through it, those that follow.
    hash.addData(previous.toLatin1());
    hash.addData(canonicalText);
    return QString::fromLatin1(hash.result().toHex());
}

QString ClosingRow::digest(const QVariantList &values, const QString &previous)
{
    QByteArray text;
    for (const QVariant &value : values)
        appendCanonical(text, value);
    return digestOfText(text, previous);
}

StoredClosing ClosingRow::fromRecord(const QSqlRecord &record, const QString &lead)
{
    StoredClosing row;
    RecordedClosing &r = row.recorded;
    r.number.serial = field(record, "serial").toLongLong();
    r.number.year = field(record, "number_year").toInt();
    row.saveKey = field(record, "save_key").toString();
    // The row has only the serial of the corrected closing, so its year is left at 0.
    const QVariant corrects = field(record, "corrects");
    if (!corrects.isNull())
        r.corrects = ClosingNumber{corrects.toLongLong(), 0};
    r.recordedAt =
        stampFromText(field(record, "recorded_at").toString(), field(record, "recorded_offset").toInt());
    r.programVersion = field(record, "program_version").toString();
    // Taken as stored: comparing it with the row's values is left to digest().
    row.digest = field(record, "digest").toString();
    r.digest = row.digest;

    // The entry's moment is not filled from the record; RecordedClosing::onPaper() puts recordedAt
    // there.
    closing::Entry entry;
    entry.shop = field(record, "shop").toString();
    entry.till = field(record, "till").toString();
    entry.day = QDate::fromString(field(record, "day").toString(), Qt::ISODate);
    entry.countedBy = field(record, "counted_by").toString();
    entry.verifiedBy = field(record, "verified_by").toString();
    entry.observations = field(record, "observations").toString();
    entry.floatToKeep = field(record, "float_to_keep").toLongLong();
    entry.expected = field(record, "expected").toLongLong();
    Counts kept{};
    Counts bank{};
    for (std::size_t i = 0; i < entry.counts.size(); ++i) {
        entry.counts.at(i) = field(record, Schema::countedColumn(i)).toLongLong();
        kept.at(i) = field(record, Schema::keptColumn(i)).toLongLong();
        bank.at(i) = field(record, Schema::bankColumn(i)).toLongLong();
    }
    const bool hasSplit = field(record, "has_split").toInt() == 1;
    const QVariant below = field(record, "near_below");
    const QVariant above = field(record, "near_above");

    const QString damaged = lead + u"une clôture ne se relit pas telle qu\u2019elle a été enregistrée (" +
                            r.number.label() + u").";
    try {
        // A stored entry that Closing refuses is reported as damage, since it was a valid closing
        // when recorded.
        r.closing = closing::Closing(std::move(entry));
    } catch (const closing::EClosingError &) {
        throw JournalError(JournalError::Kind::Corrupted, damaged);
    }
    const closing::Closing &c = r.closing;
    // Without a split, the row must say so and hold only zeros, as values() writes it.
    const bool sameSplit = c.split() ? hasSplit && c.split()->keep == kept && c.split()->bank == bank
                                     : !hasSplit && kept == Counts{} && bank == Counts{};
    // Both amounts must match, or both be NULL; a single NULL counts as damage.
    const bool sameNear = c.near()
                              ? !below.isNull() && !above.isNull() && c.near()->below == below.toLongLong() &&
                                    c.near()->above == above.toLongLong()
                              : below.isNull() && above.isNull();
    if (!sameSplit || !sameNear)
        throw JournalError(JournalError::Kind::Corrupted, damaged);
    return row;
}

} // namespace kassando::journal
