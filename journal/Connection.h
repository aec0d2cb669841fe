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
#include <memory>
#include <unordered_map>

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

    // A statement kept prepared for the next call with the same text, so
    // that the reads the journal window repeats are not parsed each time.
    // It is finished (its read let go) when the Statement goes, even after a
    // failure; one still being read is never handed out twice.
    class Statement
    {
    public:
        Statement(QSqlQuery *kept, std::unique_ptr<QSqlQuery> own)
            : m_own(std::move(own)), m_query(m_own ? m_own.get() : kept)
        {}
        ~Statement() { m_query->finish(); }
        Statement(const Statement &) = delete;
        Statement &operator=(const Statement &) = delete;
        QSqlQuery &operator*() { return *m_query; }
        QSqlQuery *operator->() { return m_query; }

    private:
        std::unique_ptr<QSqlQuery> m_own; // a statement of its own, when the kept one is being read
        QSqlQuery *m_query;
    };
    Statement kept(const QString &sql, const QVariantList &values, Activity activity) const;

private:
    ErrorMapping m_mapping;
    QString m_name;
    mutable std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_kept;
};

} // namespace kassando::journal
