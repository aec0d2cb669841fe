// Every French sentence the journal's store says, said once: where the
// journal is ("fichier « … »", "base PostgreSQL « … »"), what was being
// done when it failed, and why, in a written register. The backends choose
// which sentence fits a database's error; the sentences are here.
#pragma once

#include "journal/ClosingNumber.h"
#include "journal/StoreLocation.h"

#include <QString>
#include <QStringList>

namespace kassando::journal {

// What the journal was doing when it failed; a message begins with it.
enum class Activity
{
    Opening,
    Recording,
    Reading
};

class JournalMessages
{
public:
    explicit JournalMessages(const StoreLocation &location);

    // « text », with the narrow no-break spaces French puts inside.
    static QString quoted(const QString &text);
    // "fichier « … »" or "base PostgreSQL « … »".
    QString place() const { return m_place; }
    // The folder of a SQLite file, as the system writes it.
    QString folder() const { return m_folder; }

    // "Le journal des clôtures (…) ne peut pas être ouvert : ", and the like.
    QString lead(Activity activity) const;
    // Before a whole sentence about the journal.
    static QString notRecorded();

    // ---- Opening and checking -------------------------------------------
    QString newerVersion(int version) const;
    QString notAJournal() const;
    QString unknownSchema(int version) const;
    QString folderNotCreated() const;
    QString oldLayoutDamaged() const;
    QString damaged(const QStringList &problems) const;
    QString damagedClosing(const ClosingNumber &number) const;
    // A guard (a check of the closing table, a trigger, its function)
    // missing or changed, by its name in the journal.
    QString guardMissing(const QString &guard) const;
    QString emptyFile() const;
    // The newest closing this till recorded or saw, gone or changed.
    QString anchorLost(const ClosingNumber &number) const;
    QString readOnlyFolder() const;
    QString readOnlyRole() const;

    // ---- Recording and reading ------------------------------------------
    QString noKey() const;
    QString keyTaken(const ClosingNumber &number) const;
    QString correctedNotFound(const ClosingNumber &number) const;
    QString notFound(const ClosingNumber &number) const;

    // ---- The databases' failures, each with the database's own words ----
    QString fileLocked(Activity activity) const;
    QString diskFull(Activity activity) const;
    QString fileUnwritable(Activity activity, const QString &detail) const;
    QString fileDamaged(Activity activity, const QString &detail) const;
    QString diskRefused(Activity activity, const QString &detail) const;
    QString noRightToWrite(Activity activity, const QString &detail) const;
    QString noRightToRead(Activity activity, const QString &detail) const;
    QString anotherTillSaving(Activity activity, const QString &detail) const;
    QString serverDiskFull(Activity activity, const QString &detail) const;
    QString credentialsRefused(Activity activity, const QString &detail) const;
    QString connectionLost(Activity activity, const QString &detail) const;
    QString serverUnreachable(Activity activity, const QString &detail) const;
    QString other(Activity activity, const QString &detail) const;

private:
    QString m_place;
    QString m_folder;
};

} // namespace kassando::journal
