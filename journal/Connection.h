// One connection of the journal to its database through Qt SQL, and the
// statements run on it: each failure is turned into the journal's error by
// the database's own mapping (the backend's), so that whoever runs a
// statement gets a French message naming the file or the server.
#pragma once

#include "journal/JournalError.h"
#include "journal/JournalMessages.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>

namespace kassando::journal {

class Connection
{
public:
    using ErrorMapping = std::function<JournalError(const QSqlError &, Activity)>;

    explicit Connection(ErrorMapping mapping) : m_mapping(std::move(mapping)) {}
    ~Connection() { close(); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Adds a Qt SQL connection of a new name with this driver ("QSQLITE",
    // "QPSQL"), closed; the caller sets it up and opens it with open().
    QSqlDatabase add(const QString &driver);
    // Opens what add() made; throws the mapped error.
    void open(Activity activity);
    void close();
    bool isOpen() const { return !m_name.isEmpty(); }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    JournalError failure(const QSqlError &error, Activity activity) const
    {
        return m_mapping(error, activity);
    }

    QSqlQuery query() const;
    void run(const QString &sql, Activity activity) const;
    QSqlQuery prepared(const QString &sql, const QVariantList &values, Activity activity) const;
    // The first column of the first row; none when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &values, Activity activity) const;
    void rollback() const;

private:
    ErrorMapping m_mapping;
    QString m_name;
};

} // namespace kassando::journal
