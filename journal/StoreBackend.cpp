/*
 * Carries out on a connection what Schema only writes: making a journal, bringing an earlier one
 * up to date, adding the correction index. The dialect and the start of a transaction come from
 * the backend that forLocation picks. Creation and upgrade each run in one transaction, rolled
 * back on any exception before the error is passed on, so a journal is never left half made.
 */
#include "journal/StoreBackend.h"

#include "journal/ClosingRow.h"
#include "journal/postgres/PostgresBackend.h"
#include "journal/sqlite/SqliteBackend.h"

#include <QSqlRecord>

#include <algorithm>
#include <vector>

namespace kassando::journal {

std::unique_ptr<StoreBackend> StoreBackend::forLocation(const StoreLocation &location)
{
    if (location.kind == StoreLocation::Kind::SQLite)
        return std::make_unique<SqliteBackend>(location);
    return std::make_unique<PostgresBackend>(location);
}

void StoreBackend::createSchema(const Connection &connection, Activity activity) const
{
    begin(connection, activity);
    try {
        // Another till may have made it in the meantime.
        if (!hasClosingTable(connection)) {
            for (const QString &statement : Schema::create(dialect()))
                connection.run(statement, activity);
        }
        connection.run(QStringLiteral("COMMIT"), activity);
    } catch (...) {
        connection.rollback();
        throw;
    }
}

void StoreBackend::upgradeFrom(const Connection &connection, int version) const
{
    const Schema::Upgrade steps = Schema::upgrade(dialect(), version);
    // Tested before begin(), so a version without a road leaves the database untouched.
    if (steps.before.isEmpty())
        throw JournalError(JournalError::Kind::NotAJournal, messages().unknownSchema(version));
    begin(connection, Activity::Opening);
    try {
        for (const QString &statement : steps.before)
            connection.run(statement, Activity::Opening);
        if (!steps.copyFrom.isEmpty())
            copyRows(connection, steps.copyFrom);
        for (const QString &statement : steps.after)
            connection.run(statement, Activity::Opening);
        connection.run(QStringLiteral("COMMIT"), Activity::Opening);
    } catch (...) {
        connection.rollback();
        throw;
    }
}

// Every row of an earlier table, in number order, written again in today's
// layout: a save key made from its number, the year it was recorded (never
// going back) and its digest in the chain.
void StoreBackend::copyRows(const Connection &connection, const QString &table) const
{
    QSqlQuery rows =
        connection.prepared(u"SELECT * FROM " + table + u" ORDER BY serial", {}, Activity::Opening);
    QString previous = ClosingRow::firstDigest();
    int year = 0;
    QSqlQuery insert = connection.query();
    const QString placeholders = QStringList(Schema::columns().size(), QStringLiteral("?")).join(u',');
    if (!insert.prepare(u"INSERT INTO closing (" + Schema::columns().join(u',') + u") VALUES (" +
                        placeholders + u')'))
        throw connection.failure(insert.lastError(), Activity::Opening);
    // Nothing is inserted until every old row has been read without error.
    std::vector<QVariantList> all;
    while (rows.next()) {
        const QSqlRecord record = rows.record();
        QVariantList values;
        for (const QString &column : Schema::columns()) {
            // Number 42 gives 00000000-0000-0000-0000-000000000042: 36 characters, as the table's
            // CHECK asks, and unique because the number is.
            if (column == u"save_key") {
                // The numbers stay those printed on the slips.
                values << QStringLiteral("00000000-0000-0000-0000-%1")
                              .arg(record.value(QStringLiteral("serial")).toLongLong(), 12, 10, QChar(u'0'));
            } else if (column == u"number_year") {
                // A closing stamped 2026 after one stamped 2027 keeps 2027.
                year = std::max(year, record.value(QStringLiteral("recorded_at")).toString().left(4).toInt());
                values << QVariant::fromValue<qlonglong>(year);
            } else if (column == u"digest") {
                // At this point values holds all the columns but the digest, which works only
                // because columns() puts it last. The new digest then becomes the previous one of
                // the next row, so the rows must come in number order.
                values << ClosingRow::digest(values, previous);
                previous = values.last().toString();
            } else if (column == u"recorded_offset") {
                values << QVariant::fromValue<qlonglong>(0); // the pre-release layout kept UTC alone
            } else {
                values << record.value(column);
            }
        }
        all.push_back(values);
    }
    if (rows.lastError().isValid())
        throw connection.failure(rows.lastError(), Activity::Opening);
    // Values are bound by position, in the order of columns(), as the placeholders are; after each
    // exec() the binding starts again from the first.
    for (const QVariantList &values : all) {
        for (const QVariant &value : values)
            insert.addBindValue(value);
        if (!insert.exec())
            throw connection.failure(insert.lastError(), Activity::Opening);
    }
}

// The index only makes reading faster, so a JournalError here is dropped and the work goes on
// without it. probe is a query whose first value is 0 when the index is absent.
void StoreBackend::addCorrectionIndex(const Connection &connection, const QString &probe) const
{
    try {
        if (connection.scalar(probe, {}, Activity::Opening).toInt() == 0)
            connection.run(Schema::correctionIndex(), Activity::Opening);
    } catch (const JournalError &) {
    }
}

} // namespace kassando::journal
