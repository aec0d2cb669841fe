#include "journal/ClosingQueries.h"

#include "journal/Schema.h"

#include <QCollator>
#include <QLocale>
#include <QSqlRecord>

#include <algorithm>

namespace kassando::journal {

namespace {

// The closings that a later closing corrects, each with its newest
// corrector: few rows, read through the index on corrects.
QString correctors()
{
    return QStringLiteral("(SELECT corrects, max(serial) AS corrector FROM closing "
                          "WHERE corrects IS NOT NULL GROUP BY corrects)");
}

QString rowColumns()
{
    return u"c.serial, c.number_year, c.corrects, k.number_year, c.day, c.shop, c.till, "
           u"c.counted_total, c.expected, c.ecart, c.kept_total, c.bank_total, c.recorded_at, "
           u"c.recorded_offset, n.corrector, ny.number_year "
           u"FROM closing c LEFT JOIN closing k ON k.serial = c.corrects LEFT JOIN " +
           correctors() + u" n ON n.corrects = c.serial LEFT JOIN closing ny ON ny.serial = n.corrector";
}

// A closing no later closing corrects.
QString isCurrent(const QString &prefix)
{
    return prefix + u"serial NOT IN (SELECT corrects FROM closing WHERE corrects IS NOT NULL)";
}

QString where(const JournalFilter &filter, QVariantList &values, const QString &prefix)
{
    QStringList terms;
    if (filter.from.isValid()) {
        terms << prefix + u"day >= ?";
        values << filter.from.toString(Qt::ISODate);
    }
    if (filter.to.isValid()) {
        terms << prefix + u"day <= ?";
        values << filter.to.toString(Qt::ISODate);
    }
    if (!filter.till.isEmpty()) {
        terms << prefix + u"till = ?";
        values << filter.till;
    }
    if (!filter.shop.isEmpty()) {
        terms << prefix + u"shop = ?";
        values << filter.shop;
    }
    if (filter.scope == JournalFilter::Scope::Current)
        terms << isCurrent(prefix);
    return terms.isEmpty() ? QString() : u" WHERE " + terms.join(QStringLiteral(" AND "));
}

JournalRow rowFrom(const QSqlQuery &q)
{
    JournalRow row;
    row.number = {q.value(0).toLongLong(), q.value(1).toInt()};
    if (!q.value(2).isNull())
        row.corrects = ClosingNumber{q.value(2).toLongLong(), q.value(3).toInt()};
    row.day = QDate::fromString(q.value(4).toString(), Qt::ISODate);
    row.shop = q.value(5).toString();
    row.till = q.value(6).toString();
    row.counted = q.value(7).toLongLong();
    row.expected = q.value(8).toLongLong();
    row.ecart = q.value(9).toLongLong();
    row.floatKept = q.value(10).toLongLong();
    row.bank = q.value(11).toLongLong();
    row.recordedAt = ClosingRow::stampFromText(q.value(12).toString(), q.value(13).toInt());
    if (!q.value(14).isNull())
        row.correctedBy = ClosingNumber{q.value(14).toLongLong(), q.value(15).toInt()};
    return row;
}

QVariant serialValue(std::int64_t serial)
{
    return QVariant::fromValue<qlonglong>(serial);
}

} // namespace

std::optional<StoredClosing> ClosingQueries::readSerial(std::int64_t serial, Activity activity) const
{
    QSqlQuery q = m_connection.prepared(u"SELECT " + Schema::columns().join(QStringLiteral(", ")) +
                                            u" FROM closing WHERE serial = ?",
                                        {serialValue(serial)}, activity);
    if (!q.next()) {
        if (q.lastError().isValid())
            throw m_connection.failure(q.lastError(), activity);
        return std::nullopt;
    }
    StoredClosing row = ClosingRow::fromRecord(q.record(), m_messages.lead(activity));
    if (row.recorded.corrects) {
        const QVariant year =
            m_connection.scalar(QStringLiteral("SELECT number_year FROM closing WHERE serial = ?"),
                                {serialValue(row.recorded.corrects->serial)}, activity);
        row.recorded.corrects->year = year.toInt();
    }
    QSqlQuery corrector =
        m_connection.prepared(QStringLiteral("SELECT serial, number_year FROM closing WHERE "
                                             "corrects = ? ORDER BY serial DESC LIMIT 1"),
                              {serialValue(serial)}, activity);
    if (corrector.next())
        row.recorded.correctedBy = ClosingNumber{corrector.value(0).toLongLong(), corrector.value(1).toInt()};
    else if (corrector.lastError().isValid())
        throw m_connection.failure(corrector.lastError(), activity);
    return row;
}

void ClosingQueries::selectRows(const JournalFilter &filter, const JournalPage *page,
                                const std::function<void(JournalRow &&)> &visit) const
{
    QVariantList values;
    QString terms = where(filter, values, QStringLiteral("c."));
    if (page && page->before) {
        terms += terms.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        terms += QStringLiteral("c.serial < ?");
        values << serialValue(page->before->serial);
    }
    QString sql = u"SELECT " + rowColumns() + terms;
    sql += QStringLiteral(" ORDER BY c.serial DESC");
    if (page)
        sql += u" LIMIT " + QString::number(std::max(page->limit, 0));
    QSqlQuery q = m_connection.prepared(sql, values, Activity::Reading);
    while (q.next())
        visit(rowFrom(q));
    if (q.lastError().isValid())
        throw m_connection.failure(q.lastError(), Activity::Reading);
}

// The totals of every closing the filter selects, less those of the
// corrected ones among them (few, found through the index on corrects): a
// corrected closing is counted, never summed.
JournalTotals ClosingQueries::totals(const JournalFilter &filter) const
{
    JournalTotals all = sums(filter, false);
    if (filter.scope == JournalFilter::Scope::All) {
        const JournalTotals corrected = sums(filter, true);
        all.corrected = corrected.closings;
        all.counted -= corrected.counted;
        all.expected -= corrected.expected;
        all.ecartSum -= corrected.ecartSum;
        all.shortages -= corrected.shortages;
        all.shortageSum -= corrected.shortageSum;
        all.surpluses -= corrected.surpluses;
        all.surplusSum -= corrected.surplusSum;
        all.floatKept -= corrected.floatKept;
        all.bank -= corrected.bank;
    }
    return all;
}

JournalTotals ClosingQueries::sums(const JournalFilter &filter, bool correctedOnly) const
{
    QVariantList values;
    const auto sum = [](const QString &expression) -> QString {
        return u"CAST(coalesce(sum(" + expression + u"), 0) AS BIGINT)";
    };
    QString terms = where(filter, values, QString());
    if (correctedOnly)
        terms += (terms.isEmpty() ? u" WHERE " : u" AND ") +
                 QStringLiteral("serial IN (SELECT corrects FROM closing WHERE corrects IS NOT NULL)");
    const QString sql = u"SELECT count(*), " + sum(QStringLiteral("counted_total")) + u", " +
                        sum(QStringLiteral("expected")) + u", " + sum(QStringLiteral("ecart")) + u", " +
                        sum(QStringLiteral("CASE WHEN ecart < 0 THEN 1 ELSE 0 END")) + u", " +
                        sum(QStringLiteral("CASE WHEN ecart < 0 THEN ecart ELSE 0 END")) + u", " +
                        sum(QStringLiteral("CASE WHEN ecart > 0 THEN 1 ELSE 0 END")) + u", " +
                        sum(QStringLiteral("CASE WHEN ecart > 0 THEN ecart ELSE 0 END")) + u", " +
                        sum(QStringLiteral("kept_total")) + u", " + sum(QStringLiteral("bank_total")) +
                        u" FROM closing" + terms;
    QSqlQuery q = m_connection.prepared(sql, values, Activity::Reading);
    JournalTotals totals;
    if (q.next()) {
        totals.closings = q.value(0).toLongLong();
        totals.counted = q.value(1).toLongLong();
        totals.expected = q.value(2).toLongLong();
        totals.ecartSum = q.value(3).toLongLong();
        totals.shortages = q.value(4).toLongLong();
        totals.shortageSum = q.value(5).toLongLong();
        totals.surpluses = q.value(6).toLongLong();
        totals.surplusSum = q.value(7).toLongLong();
        totals.floatKept = q.value(8).toLongLong();
        totals.bank = q.value(9).toLongLong();
    } else if (q.lastError().isValid()) {
        throw m_connection.failure(q.lastError(), Activity::Reading);
    }
    return totals;
}

QStringList ClosingQueries::names(const QString &column) const
{
    QSqlQuery q =
        m_connection.prepared(u"SELECT DISTINCT " + column + u" FROM closing", {}, Activity::Reading);
    QStringList list;
    while (q.next())
        list << q.value(0).toString();
    if (q.lastError().isValid())
        throw m_connection.failure(q.lastError(), Activity::Reading);
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    std::sort(list.begin(), list.end(), collator);
    return list;
}

std::optional<ClosingNumber> ClosingQueries::newest(Activity activity) const
{
    if (const std::optional<Last> found = last(activity))
        return found->number;
    return std::nullopt;
}

std::optional<ClosingQueries::Last> ClosingQueries::last(Activity activity) const
{
    QSqlQuery q = m_connection.prepared(
        QStringLiteral("SELECT serial, number_year, digest FROM closing ORDER BY serial DESC LIMIT 1"), {},
        activity);
    if (q.next())
        return Last{{q.value(0).toLongLong(), q.value(1).toInt()}, q.value(2).toString()};
    if (q.lastError().isValid())
        throw m_connection.failure(q.lastError(), activity);
    return std::nullopt;
}

} // namespace kassando::journal
