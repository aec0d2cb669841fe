#include "journal/ClosingRow.h"

#include "journal/Schema.h"

#include <QCryptographicHash>
#include <QSqlField>
#include <QTimeZone>

#include <limits>

namespace kassando::journal {

namespace {

constexpr std::int64_t kMaxCount = 2147483647;
constexpr Cents kMaxAmount = 99999999999; // 999 999 999,99 €

Cents weighted(const Counts &counts)
{
    Cents sum = 0;
    for (std::size_t row = 0; row < counts.size(); ++row)
        sum += counts.at(row) * Schema::faceCents().at(row);
    return sum;
}

QVariant field(const QSqlRecord &record, const char *name)
{
    const int index = record.indexOf(QLatin1String(name));
    return index < 0 ? QVariant() : record.value(index);
}

QVariant field(const QSqlRecord &record, const QString &name)
{
    const int index = record.indexOf(name);
    return index < 0 ? QVariant() : record.value(index);
}

// A text as written: never NULL, an empty text stays empty.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

} // namespace

QString ClosingRow::firstDigest()
{
    return QString(64, u'0');
}

void ClosingRow::checkRecordable(const ClosingValue &closing, const QString &where)
{
    const auto refuse = [&](const QString &why) {
        throw JournalError(JournalError::Kind::Other,
                           u"La clôture n\u2019est pas enregistrée dans le journal «\u202F" + where +
                               u"\u202F»\u202F: " + why);
    };
    for (const Counts *counts : {&closing.counted, &closing.kept, &closing.bank}) {
        for (const std::int64_t count : *counts) {
            if (count < 0 || count > kMaxCount)
                refuse(QStringLiteral("un nombre de pièces ou de billets est hors des limites (0 à "
                                      "2\u202F147\u202F483\u202F647)."));
        }
    }
    for (std::size_t row = 0; row < closing.counted.size(); ++row) {
        if (closing.kept.at(row) + closing.bank.at(row) != closing.counted.at(row))
            refuse(QStringLiteral(
                "le fond conservé et la remise en banque ne font pas le compte d\u2019une coupure."));
    }
    if (closing.floatToKeep < 0 || closing.floatToKeep > kMaxAmount || closing.expected < -kMaxAmount ||
        closing.expected > kMaxAmount)
        refuse(QStringLiteral("un montant est hors des limites."));
    if (!closing.day.isValid())
        refuse(QStringLiteral("la journée n\u2019est pas une date."));
}

Cents ClosingRow::countedTotal(const ClosingValue &closing)
{
    return weighted(closing.counted);
}

Cents ClosingRow::keptTotal(const ClosingValue &closing)
{
    return weighted(closing.kept);
}

Cents ClosingRow::bankTotal(const ClosingValue &closing)
{
    return weighted(closing.bank);
}

QString ClosingRow::stampText(const QDateTime &utc)
{
    return utc.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

QDateTime ClosingRow::stampFromText(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

QVariantList ClosingRow::values(const StoredClosing &row)
{
    const RecordedClosing &r = row.recorded;
    const ClosingValue &c = r.closing;
    const Cents counted = countedTotal(c);
    QVariantList list = {
        QVariant::fromValue<qlonglong>(r.number.serial),
        QVariant::fromValue<qlonglong>(r.number.year),
        row.saveKey,
        r.corrects ? QVariant::fromValue<qlonglong>(r.corrects->serial)
                   : QVariant(QMetaType::fromType<qlonglong>()),
        stampText(r.recordedAt),
        text(r.programVersion),
        text(c.shop),
        text(c.till),
        c.day.toString(Qt::ISODate),
        text(c.moment.isValid() ? c.moment.toString(Qt::ISODateWithMs) : QString()),
        text(c.countedBy),
        text(c.verifiedBy),
        text(c.observations),
        QVariant::fromValue<qlonglong>(c.floatToKeep),
        QVariant::fromValue<qlonglong>(c.expected),
        QVariant::fromValue<qlonglong>(counted),
        QVariant::fromValue<qlonglong>(keptTotal(c)),
        QVariant::fromValue<qlonglong>(bankTotal(c)),
        QVariant::fromValue<qlonglong>(counted - c.expected),
    };
    for (std::size_t i = 0; i < c.counted.size(); ++i) {
        list << QVariant::fromValue<qlonglong>(c.counted.at(i))
             << QVariant::fromValue<qlonglong>(c.kept.at(i)) << QVariant::fromValue<qlonglong>(c.bank.at(i));
    }
    list << row.digest;
    return list;
}

QString ClosingRow::digest(const QVariantList &values, const QString &previous)
{
    // Each value as its length and its UTF-8 bytes, so that no two rows
    // write the same text; a missing value as "-".
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(previous.toLatin1());
    for (const QVariant &value : values) {
        if (value.isNull()) {
            hash.addData(QByteArrayView("-;"));
            continue;
        }
        const QByteArray bytes = value.toString().toUtf8();
        hash.addData(QByteArray(QByteArray::number(bytes.size()) + ':'));
        hash.addData(bytes);
        hash.addData(QByteArrayView(";"));
    }
    return QString::fromLatin1(hash.result().toHex());
}

StoredClosing ClosingRow::fromRecord(const QSqlRecord &record)
{
    StoredClosing row;
    RecordedClosing &r = row.recorded;
    ClosingValue &c = r.closing;
    r.number.serial = field(record, "serial").toLongLong();
    r.number.year = field(record, "number_year").toInt();
    row.saveKey = field(record, "save_key").toString();
    const QVariant corrects = field(record, "corrects");
    if (!corrects.isNull() && corrects.isValid() && !corrects.toString().isEmpty())
        r.corrects = ClosingNumber{corrects.toLongLong(), 0};
    r.recordedAt = stampFromText(field(record, "recorded_at").toString());
    r.programVersion = field(record, "program_version").toString();
    c.shop = field(record, "shop").toString();
    c.till = field(record, "till").toString();
    c.day = QDate::fromString(field(record, "day").toString(), Qt::ISODate);
    const QString moment = field(record, "moment").toString();
    c.moment = moment.isEmpty() ? QDateTime() : QDateTime::fromString(moment, Qt::ISODateWithMs);
    c.countedBy = field(record, "counted_by").toString();
    c.verifiedBy = field(record, "verified_by").toString();
    c.observations = field(record, "observations").toString();
    c.floatToKeep = field(record, "float_to_keep").toLongLong();
    c.expected = field(record, "expected").toLongLong();
    for (std::size_t i = 0; i < c.counted.size(); ++i) {
        c.counted.at(i) = field(record, Schema::countedColumn(i)).toLongLong();
        c.kept.at(i) = field(record, Schema::keptColumn(i)).toLongLong();
        c.bank.at(i) = field(record, Schema::bankColumn(i)).toLongLong();
    }
    row.digest = field(record, "digest").toString();
    return row;
}

} // namespace kassando::journal
