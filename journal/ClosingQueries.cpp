/*
 * Builds the SELECT statements on the closing table and turns their rows into closings, list rows,
 * totals and names. The row list and the totals share one filter builder, which writes the
 * conditions and collects their values side by side, so marks and values must stay in the same
 * order. Which closing corrects which is stored only on the correction; the opposite link is
 * worked out at reading, the highest serial winning. A failed statement is told from an empty
 * result by the query's last error and thrown through the connection.
 */
#include "journal/ClosingQueries.h"

#include "journal/Schema.h"

#include <QCollator>
#include <QLocale>
#include <QSqlRecord>

#include <algorithm>
#include <unordered_map>

namespace kassando::journal {

namespace {

// rowFrom reads these columns by position, so a change here must be made there too. The left join
// keeps the closings that correct nothing; their k.number_year is null.
QString rowColumns()
{
    return QStringLiteral("c.serial, c.number_year, c.corrects, k.number_year, c.day, c.shop, c.till, "
                          "c.counted_total, c.expected, c.ecart, c.kept_total, c.bank_total, c.recorded_at, "
                          "c.recorded_offset, c.counted_by "
                          "FROM closing c LEFT JOIN closing k ON k.serial = c.corrects");
}

// A closing no later closing corrects.
QString isCurrent(const QString &prefix)
{
    // The inner IS NOT NULL is essential: in SQL, NOT IN over a list holding a null is never true,
    // and no closing would count as current.
    return prefix + u"serial NOT IN (SELECT corrects FROM closing WHERE corrects IS NOT NULL)";
}

// Each "?" is added together with its value, so the list follows the order of the marks. Values
// are appended, never cleared, which lets a caller build two clauses on one list. An unset date or
// an empty till or shop adds no condition, and without conditions the result is empty, not a bare
// WHERE.
QString where(const JournalFilter &filter, QVariantList &values, const QString &prefix)
{
    QStringList terms;
    if (filter.from.isValid()) {
        // Both bounds are inclusive: from and to on 2026-03-05 select that one day.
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
    // A null must be tested for, as toLongLong() would turn it into 0 and the row would claim to
    // correct a closing 0.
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
    row.countedBy = q.value(14).toString();
    return row;
}

// std::int64_t is long on some platforms, which QVariant holds as a different type from qlonglong;
// this binds the same type everywhere.
QVariant serialValue(std::int64_t serial)
{
    return QVariant::fromValue<qlonglong>(serial);
}

} // namespace

// Reads the closing and the serial of its newest corrector in one statement, then looks up the
// years of the linked closings one by one, since a ClosingNumber needs both parts. An unknown
// serial gives nothing; a failure throws.
std::optional<StoredClosing> ClosingQueries::readSerial(std::int64_t serial, Activity activity) const
{
    // With the newest closing that corrects it, found through the index on corrects.
    Connection::Statement q =
        m_connection.kept(u"SELECT " + Schema::columns().join(QStringLiteral(", ")) +
                              u", (SELECT max(x.serial) FROM closing x WHERE x.corrects = "
                              u"closing.serial) AS corrector FROM closing WHERE serial = ?",
                          {serialValue(serial)}, activity);
    if (!q->next()) {
        // next() returns false both for no row and for an error, and only the error may throw.
        if (q->lastError().isValid())
            throw m_connection.failure(q->lastError(), activity);
        return std::nullopt;
    }
    const QSqlRecord record = q->record();
    StoredClosing row = ClosingRow::fromRecord(record, m_messages.lead(activity));
    const auto yearOf = [&](std::int64_t other) {
        return m_connection
            .scalar(QStringLiteral("SELECT number_year FROM closing WHERE serial = ?"), {serialValue(other)},
                    activity)
            .toInt();
    };
    if (row.recorded.corrects)
        row.recorded.corrects->year = yearOf(row.recorded.corrects->serial);
    const QVariant corrector = record.value(QStringLiteral("corrector"));
    if (!corrector.isNull())
        row.recorded.correctedBy = ClosingNumber{corrector.toLongLong(), yearOf(corrector.toLongLong())};
    return row;
}

// Hands the rows to visit one at a time, newest first, without gathering them. A null page means
// every selected row. An error met midway is thrown after earlier rows have already been visited.
void ClosingQueries::selectRows(const JournalFilter &filter, const JournalPage *page,
                                const std::function<void(JournalRow &&)> &visit) const
{
    QVariantList values;
    QString terms = where(filter, values, QStringLiteral("c."));
    // The page starts below a known serial rather than at an offset, so closings added meanwhile
    // do not shift it: before 40 with a limit of 20 gives at most 20 rows, from 39 down. The mark
    // comes last in the text, so its value is appended last.
    if (page && page->before) {
        terms += terms.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        terms += QStringLiteral("c.serial < ?");
        values << serialValue(page->before->serial);
    }
    QString sql = u"SELECT " + rowColumns() + terms;
    sql += QStringLiteral(" ORDER BY c.serial DESC");
    // A negative limit is held to 0, which selects no rows.
    if (page)
        sql += u" LIMIT " + QString::number(std::max(page->limit, 0));
    // The correctors first, few and read through the index on corrects;
    // each row then looks its own up. A current closing has none.
    const std::unordered_map<std::int64_t, ClosingNumber> correctedBy =
        filter.scope == JournalFilter::Scope::Current ? std::unordered_map<std::int64_t, ClosingNumber>()
                                                      : correctors();
    Connection::Statement q = m_connection.kept(sql, values, Activity::Reading);
    while (q->next()) {
        JournalRow row = rowFrom(*q);
        if (!correctedBy.empty()) {
            // The map ignores the filter, so a corrector from another day or beyond the page is
            // still shown.
            const auto found = correctedBy.find(row.number.serial);
            if (found != correctedBy.end())
                row.correctedBy = found->second;
        }
        visit(std::move(row));
    }
    if (q->lastError().isValid())
        throw m_connection.failure(q->lastError(), Activity::Reading);
}

// If 43 and 45 both correct 41, the grouping keeps 45 for it, and the join then supplies the year
// of 45.
std::unordered_map<std::int64_t, ClosingNumber> ClosingQueries::correctors() const
{
    Connection::Statement q = m_connection.kept(
        // Grouped, the corrections are read from the index alone (corrects and
        // serial), and only the correctors' own rows from the table.
        QStringLiteral("SELECT n.corrects, n.corrector, ny.number_year FROM (SELECT corrects, max(serial) AS "
                       "corrector FROM closing WHERE corrects IS NOT NULL GROUP BY corrects) n "
                       "JOIN closing ny ON ny.serial = n.corrector"),
        {}, Activity::Reading);
    std::unordered_map<std::int64_t, ClosingNumber> newest;
    while (q->next()) {
        const ClosingNumber corrector{q->value(1).toLongLong(), q->value(2).toInt()};
        // A new entry starts with serial 0, so the first corrector, numbered from 1, replaces it.
        ClosingNumber &kept = newest[q->value(0).toLongLong()];
        if (corrector.serial > kept.serial)
            kept = corrector;
    }
    if (q->lastError().isValid())
        throw m_connection.failure(q->lastError(), Activity::Reading);
    return newest;
}

// The totals of every closing the filter selects but for its scope, and
// those of the corrected ones among them (few, found through the index on
// corrects), in one statement: the current closings' figures are the first
// less the second, so that a corrected closing is counted, never summed,
// and no row is probed one by one for a corrector.
JournalTotals ClosingQueries::totals(const JournalFilter &filter) const
{
    // With the scope set to All, where() leaves out the "current" condition; otherwise the second
    // half of the union would find no corrected closing to subtract.
    JournalFilter every = filter;
    every.scope = JournalFilter::Scope::All;
    QVariantList values;
    const QString terms = where(every, values, QString());
    // The corrected ones driven from the corrections, whatever the filter.
    const QString corrected = where(every, values, QStringLiteral("c."));
    // DISTINCT makes a closing corrected twice count once in the subtraction. The sums can name
    // their columns without a prefix because k exposes only corrects.
    Connection::Statement q = m_connection.kept(
        u"SELECT 0, " + sums() + u" FROM closing" + terms + u" UNION ALL SELECT 1, " + sums() +
            u" FROM (SELECT DISTINCT corrects FROM closing WHERE corrects IS NOT "
            u"NULL) k JOIN closing c ON c.serial = k.corrects" +
            corrected,
        values, Activity::Reading);
    JournalTotals all;
    JournalTotals correctedOnes;
    while (q->next()) {
        // The leading 0 or 1 tells the halves apart, as UNION ALL promises no order of rows.
        JournalTotals &totals = q->value(0).toInt() == 0 ? all : correctedOnes;
        totals.closings = q->value(1).toLongLong();
        totals.counted = q->value(2).toLongLong();
        totals.expected = q->value(3).toLongLong();
        totals.ecartSum = q->value(4).toLongLong();
        totals.shortages = q->value(5).toLongLong();
        totals.shortageSum = q->value(6).toLongLong();
        totals.surpluses = q->value(7).toLongLong();
        totals.surplusSum = q->value(8).toLongLong();
        totals.floatKept = q->value(9).toLongLong();
        totals.bank = q->value(10).toLongLong();
    }
    if (q->lastError().isValid())
        throw m_connection.failure(q->lastError(), Activity::Reading);
    // With 10 closings counting 1000 in all, 2 of them corrected and counting 200, this leaves 8
    // closings and 800.
    JournalTotals current = all;
    current.closings -= correctedOnes.closings;
    current.counted -= correctedOnes.counted;
    current.expected -= correctedOnes.expected;
    current.ecartSum -= correctedOnes.ecartSum;
    current.shortages -= correctedOnes.shortages;
    current.shortageSum -= correctedOnes.shortageSum;
    current.surpluses -= correctedOnes.surpluses;
    current.surplusSum -= correctedOnes.surplusSum;
    current.floatKept -= correctedOnes.floatKept;
    current.bank -= correctedOnes.bank;
    // For that example the scope All reports 10 closings, 2 of them corrected, while the sums stay
    // at 800.
    if (filter.scope == JournalFilter::Scope::All) {
        // Shown, and counted apart.
        current.closings = all.closings;
        current.corrected = correctedOnes.closings;
    }
    return current;
}

// The order here must match value(1) to value(10) in totals(). A sum over no rows is null, which
// coalesce makes 0, and the cast fixes a 64-bit integer type whatever the database gives sum.
// Écarts of -150, 0 and 300 yield a sum of 150, one shortage of -150 and one surplus of 300.
QString ClosingQueries::sums()
{
    const auto sum = [](const QString &expression) -> QString {
        return u"CAST(coalesce(sum(" + expression + u"), 0) AS BIGINT)";
    };
    return u"count(*), " + sum(QStringLiteral("counted_total")) + u", " + sum(QStringLiteral("expected")) +
           u", " + sum(QStringLiteral("ecart")) + u", " +
           sum(QStringLiteral("CASE WHEN ecart < 0 THEN 1 ELSE 0 END")) + u", " +
           sum(QStringLiteral("CASE WHEN ecart < 0 THEN ecart ELSE 0 END")) + u", " +
           sum(QStringLiteral("CASE WHEN ecart > 0 THEN 1 ELSE 0 END")) + u", " +
           sum(QStringLiteral("CASE WHEN ecart > 0 THEN ecart ELSE 0 END")) + u", " +
           sum(QStringLiteral("kept_total")) + u", " + sum(QStringLiteral("bank_total"));
}

// The column goes into the statement as text, since a name cannot be bound as a value; it must be
// a column of closing.
QStringList ClosingQueries::names(const QString &column) const
{
    QSqlQuery q =
        m_connection.prepared(u"SELECT DISTINCT " + column + u" FROM closing", {}, Activity::Reading);
    QStringList list;
    while (q.next())
        list << q.value(0).toString();
    if (q.lastError().isValid())
        throw m_connection.failure(q.lastError(), Activity::Reading);
    // Sorting here gives French order whatever the database's collation: "Étoile" stands near
    // "Etoile", not after "Z".
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    std::sort(list.begin(), list.end(), collator);
    return list;
}

// Keeps only the number of last(); an empty journal gives nothing.
std::optional<ClosingNumber> ClosingQueries::newest(Activity activity) const
{
    if (const std::optional<Last> found = last(activity))
        return found->number;
    return std::nullopt;
}

// The highest serial is the newest closing. Nothing comes back only when the table is empty; an
// error throws, so it cannot pass for an empty journal.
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
