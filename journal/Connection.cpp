/*
 * Owns one named Qt SQL connection and runs statements on it, throwing failures as the error the
 * mapping makes of them. add() registers the name, open() opens it, and the queries then look the
 * database up by that name. Repeated reads go through kept(), which stores prepared statements by
 * their SQL text until close().
 */
#include "journal/Connection.h"

#include <atomic>

namespace kassando::journal {

namespace {

QString newConnectionName()
{
    // Qt's connection names are shared by the whole process, so the counter is atomic: two threads
    // never get the same name.
    static std::atomic<int> counter{0};
    return QStringLiteral("kassando-journal-%1").arg(++counter);
}

} // namespace

QSqlDatabase Connection::add(const QString &driver)
{
    close();
    m_name = newConnectionName();
    return QSqlDatabase::addDatabase(driver, m_name);
}

void Connection::open(Activity activity)
{
    QSqlDatabase database = db();
    if (!database.open())
        throw failure(database.lastError(), activity);
}

void Connection::close()
{
    // The kept queries must go before removeDatabase(), which needs the connection unused.
    m_kept.clear();
    if (m_name.isEmpty())
        return;
    {
        // The inner block ends this handle's life before the name is removed, for the same reason.
        QSqlDatabase database = QSqlDatabase::database(m_name, false);
        if (database.isValid())
            database.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
}

QSqlQuery Connection::query() const
{
    QSqlQuery q(db());
    q.setForwardOnly(true);
    return q;
}

void Connection::run(const QString &sql, Activity activity) const
{
    QSqlQuery q = query();
    if (!q.exec(sql))
        throw failure(q.lastError(), activity);
}

QSqlQuery Connection::prepared(const QString &sql, const QVariantList &values, Activity activity) const
{
    QSqlQuery q = query();
    if (!q.prepare(sql))
        throw failure(q.lastError(), activity);
    for (const QVariant &value : values)
        q.addBindValue(value);
    if (!q.exec())
        throw failure(q.lastError(), activity);
    return q;
}

QVariant Connection::scalar(const QString &sql, const QVariantList &values, Activity activity) const
{
    QSqlQuery q = prepared(sql, values, activity);
    if (!q.next()) {
        // next() returns false both at the end of the rows and on an error; only lastError() tells
        // them apart.
        if (q.lastError().isValid())
            throw failure(q.lastError(), activity);
        return {};
    }
    return q.value(0);
}

Connection::Statement Connection::kept(const QString &sql, const QVariantList &values,
                                       Activity activity) const
{
    QSqlQuery *kept = nullptr;
    std::unique_ptr<QSqlQuery> own;
    const auto found = m_kept.find(sql);
    // A kept statement still active is being read, so the caller gets a fresh one of its own.
    if (found != m_kept.end() && !found->second->isActive()) {
        kept = found->second.get();
    } else {
        auto fresh = std::make_unique<QSqlQuery>(db());
        fresh->setForwardOnly(true);
        if (!fresh->prepare(sql))
            throw failure(fresh->lastError(), activity);
        if (found == m_kept.end())
            kept = m_kept.emplace(sql, std::move(fresh)).first->second.get();
        else
            own = std::move(fresh);
    }
    QSqlQuery &q = own ? *own : *kept;
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec()) {
        const JournalError error = failure(q.lastError(), activity);
        // No Statement exists yet to finish the query, so it is done here.
        q.finish();
        throw error;
    }
    return Statement(kept, std::move(own));
}

void Connection::rollback() const
{
    QSqlQuery q = query();
    // The result is ignored, so a failed ROLLBACK cannot hide the error being handled.
    q.exec(QStringLiteral("ROLLBACK"));
}

} // namespace kassando::journal
