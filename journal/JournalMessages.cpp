#include "journal/JournalMessages.h"

#include "journal/Schema.h"

#include <QDir>
#include <QFileInfo>

namespace kassando::journal {

// The place is stored without an article, so that it fits between parentheses as well as after "Le
// ". The folder is set for SQLite alone: messages that quote it make sense only for a file.
JournalMessages::JournalMessages(const StoreLocation &location)
{
    if (location.kind == StoreLocation::Kind::SQLite) {
        m_place = u"fichier " + quoted(location.displayName());
        // Worked out from the path's text, so it is right even when the file does not exist yet;
        // native separators show backslashes on Windows.
        m_folder = QDir::toNativeSeparators(QFileInfo(location.sqliteFile).absolutePath());
    } else {
        m_place = u"base PostgreSQL " + quoted(location.displayName());
    }
}

QString JournalMessages::quoted(const QString &text)
{
    // No-break spaces keep the guillemets on the same line as the text they enclose.
    return u"«\u202F" + text + u"\u202F»";
}

QString JournalMessages::lead(Activity activity) const
{
    // Without a default label, compilers can warn when an Activity is added and not handled.
    // Reading leaves the switch for the last return, which also gives any unlisted value a
    // sentence.
    switch (activity) {
    case Activity::Opening:
        return u"Le journal des clôtures (" + m_place + u") ne peut pas être ouvert\u202F: ";
    case Activity::Recording:
        return u"La clôture n\u2019a pas été enregistrée dans le journal (" + m_place + u")\u202F: ";
    case Activity::Reading:
        break;
    }
    // Like the two other leads, it ends with a colon and a space, so what is appended starts in
    // lower case.
    return u"Le journal des clôtures (" + m_place + u") ne peut pas être lu\u202F: ";
}

QString JournalMessages::notRecorded()
{
    // Names no place, and ends with a space so that another sentence can follow directly.
    return QStringLiteral("La clôture n\u2019a pas été enregistrée. ");
}

// ---- Opening and checking -----------------------------------------------------

QString JournalMessages::newerVersion(int version) const
{
    // Gives two numbers, the schema found and the highest one this program reads, so version is
    // meant to be above Schema::kVersion. The text promises that the journal is not modified: it
    // has to be raised before anything is written.
    return u"Le journal des clôtures (" + m_place +
           u") a été écrit par une version plus récente de Kassando (schéma " + QString::number(version) +
           u"\u202F; cette version-ci lit jusqu\u2019au schéma " + QString::number(Schema::kVersion) +
           u"). Il n\u2019est pas modifié\u202F: ouvrez-le avec la version de Kassando qui l\u2019a écrit.";
}

QString JournalMessages::notAJournal() const
{
    // The article agrees with "fichier", so this wording suits a SQLite file; emptyFile() begins
    // the same way.
    return u"Le " + m_place +
           u" n\u2019est pas un journal des clôtures de Kassando. Il n\u2019est pas modifié\u202F; "
           u"choisissez "
           u"un autre fichier dans les réglages.";
}

QString JournalMessages::unknownSchema(int version) const
{
    // Unlike newerVersion(), this does not say that a newer Kassando wrote the journal, only that
    // the number is not known.
    return lead(Activity::Opening) + u"son schéma " + QString::number(version) +
           u" est inconnu de cette version de Kassando. Il n\u2019est pas modifié.";
}

QString JournalMessages::folderNotCreated() const
{
    return lead(Activity::Opening) + u"le dossier " + quoted(m_folder) +
           u" ne peut pas être créé. Vérifiez les droits, puis réessayez.";
}

QString JournalMessages::oldLayoutDamaged() const
{
    // Here opening fails altogether, whereas damaged() describes a journal that can still be read.
    return lead(Activity::Opening) +
           u"le fichier est endommagé et son ancien schéma ne peut pas être mis à jour. Il est laissé tel "
           u"quel.";
}

// Only the number of findings is used. One finding, or an empty list, reads "une anomalie"; three
// read "3 anomalies".
QString JournalMessages::damaged(const QStringList &problems) const
{
    // SQLite's findings are English: how many there are is said in French.
    const QString count = problems.size() < 2 ? QStringLiteral("une anomalie")
                                              : QString::number(problems.size()) + u" anomalies";
    return u"Le journal des clôtures (" + m_place + u") est endommagé\u202F: SQLite y relève " + count +
           u" de structure. Il reste lisible, mais aucune clôture ne peut plus y être enregistrée\u202F: il "
           u"est laissé tel quel, gardez-en une copie.";
}

QString JournalMessages::guardMissing(const QString &guard) const
{
    // The description follows the guard's raw name and a comma. Most are clauses starting with
    // "qui", as in "« closing_never_deleted », qui interdit d’effacer une clôture"; the table
    // itself gets a noun phrase instead.
    QString what;
    // Whole names are compared, so "closing" does not catch "closing_in_sequence". Only
    // journal_identity is matched by its beginning, which covers several names. A guard not listed
    // falls to the last branch and is described as forbidding changes and deletions: one that does
    // something else needs a branch of its own.
    if (guard == u"closing")
        what = QStringLiteral("la table des clôtures et ses contrôles des montants");
    else if (guard == u"closing_in_sequence")
        what = QStringLiteral("qui numérote les clôtures à la suite");
    else if (guard == u"closing_never_updated")
        what = QStringLiteral("qui interdit de modifier une clôture");
    else if (guard == u"closing_never_deleted")
        what = QStringLiteral("qui interdit d\u2019effacer une clôture");
    else if (guard == u"closing_never_truncated")
        what = QStringLiteral("qui interdit de vider le journal");
    else if (guard.startsWith(u"journal_identity"))
        what = QStringLiteral("qui garde l\u2019identité du journal");
    else
        what = QStringLiteral("qui interdit de modifier ou d\u2019effacer une clôture");
    return u"Le journal des clôtures (" + m_place +
           u") n\u2019est plus protégé\u202F: une de ses protections manque ou a été changée (" +
           quoted(guard) + u", " + what +
           u"). Le journal reste lisible, mais aucune clôture ne peut plus y être enregistrée\u202F: il est "
           u"laissé tel quel, gardez-en une copie.";
}

QString JournalMessages::anchorLost(const ClosingNumber &number) const
{
    // One sentence serves both cases, the closing missing and the closing changed. inSentence() is
    // used because the number follows "la" in running text, where other messages put label()
    // between parentheses.
    return u"Le journal des clôtures (" + m_place + u") est endommagé\u202F: la " + number.inSentence() +
           u" que cette caisse a enregistrée manque au journal ou a changé. Le journal reste lisible, mais "
           u"aucune clôture ne peut plus y être enregistrée\u202F: il est laissé tel quel, gardez-en une "
           u"copie.";
}

QString JournalMessages::emptyFile() const
{
    // Separate from notAJournal(), so that the user learns the file has no content rather than
    // foreign content.
    return u"Le " + m_place +
           u" est vide\u202F: ce n\u2019est pas un journal des clôtures de Kassando. Il n\u2019est pas "
           u"modifié\u202F; choisissez un autre fichier dans les réglages.";
}

QString JournalMessages::damagedClosing(const ClosingNumber &number) const
{
    // Names a single closing, which lets the user compare it with its paper; the others stay
    // readable.
    return u"Le journal des clôtures (" + m_place +
           u") est endommagé\u202F: une clôture ne correspond plus à ce qui a été enregistré (" +
           number.label() +
           u"). Le journal reste lisible, mais aucune clôture ne peut plus y être enregistrée\u202F: il est "
           u"laissé tel quel, gardez-en une copie.";
}

QString JournalMessages::readOnlyFolder() const
{
    // The folder is named along with the file because SQLite creates its own side files next to
    // the database: a writable file in a folder closed to writing is not enough.
    return u"Le journal des clôtures (" + m_place + u") est ouvert en lecture seule\u202F: le dossier " +
           quoted(m_folder) +
           u" ou le fichier n\u2019est pas accessible en écriture. Vérifiez les droits, puis réessayez.";
}

QString JournalMessages::readOnlyRole() const
{
    // Concerns the database user's rights, so there is no folder to check and no retry is
    // suggested.
    return u"Le journal des clôtures (" + m_place +
           u") est ouvert en lecture seule\u202F: l\u2019utilisateur n\u2019a pas le droit d\u2019y "
           u"enregistrer une clôture.";
}

// ---- Recording and reading ----------------------------------------------------

QString JournalMessages::noKey() const
{
    return lead(Activity::Recording) + u"la sauvegarde n\u2019a pas de clé.";
}

QString JournalMessages::keyTaken(const ClosingNumber &number) const
{
    // The number is that of the closing already stored under the key; the refused one has none
    // yet.
    return lead(Activity::Recording) + u"une autre clôture a déjà été enregistrée sous la même clé (" +
           number.label() + u").";
}

QString JournalMessages::correctedNotFound(const ClosingNumber &number) const
{
    // Here the number is the corrected closing's, again because the refused one was never
    // numbered.
    return lead(Activity::Recording) + u"la clôture qu\u2019elle corrige n\u2019est pas dans le journal (" +
           number.label() + u").";
}

QString JournalMessages::notFound(const ClosingNumber &number) const
{
    // Journal::read() throws this sentence; Journal::find() returns an empty result instead.
    return lead(Activity::Reading) + u"la clôture demandée n\u2019y est pas (" + number.label() + u").";
}

// ---- The databases' failures ----------------------------------------------------

QString JournalMessages::fileLocked(Activity activity) const
{
    return lead(activity) +
           u"le fichier est verrouillé par un autre programme. Réessayez dans un instant\u202F; si le verrou "
           u"persiste, fermez les autres fenêtres de Kassando ou le programme qui utilise ce fichier.";
}

QString JournalMessages::diskFull(Activity activity) const
{
    // Speaks of the disk that holds the journal's folder on this machine; serverDiskFull() is its
    // counterpart for a server.
    return lead(activity) + u"le disque du dossier " + quoted(m_folder) +
           u" est plein. Libérez de la place, puis réessayez.";
}

QString JournalMessages::fileUnwritable(Activity activity, const QString &detail) const
{
    // The detail is put between parentheses, so it should be a short phrase without a final full
    // stop.
    return lead(activity) + u"le dossier " + quoted(m_folder) +
           u" ou le fichier n\u2019est pas accessible en écriture (" + detail +
           u"). Vérifiez les droits, puis réessayez.";
}

QString JournalMessages::fileDamaged(Activity activity, const QString &detail) const
{
    // Asks for a copy and not for another try, since trying again does not mend a damaged file.
    return lead(activity) + u"le fichier est endommagé (" + detail +
           u"). Il est laissé tel quel\u202F; gardez-en une copie.";
}

QString JournalMessages::diskRefused(Activity activity, const QString &detail) const
{
    // A refused read or write may be passing, so this one does suggest trying again, and checking
    // the disk only if it recurs.
    return lead(activity) + u"le disque a refusé une lecture ou une écriture (" + detail +
           u"). Réessayez\u202F; si cela se répète, vérifiez le disque.";
}

QString JournalMessages::noRightToWrite(Activity activity, const QString &detail) const
{
    return lead(activity) + u"l\u2019utilisateur n\u2019a pas le droit d\u2019écrire dans le journal (" +
           detail + u").";
}

QString JournalMessages::noRightToRead(Activity activity, const QString &detail) const
{
    // Reading needs rights of its own on the tables, which only the database's administrator can
    // give, hence the different advice from noRightToWrite().
    return lead(activity) + u"l\u2019utilisateur n\u2019a pas le droit de lire le journal (" + detail +
           u")\u202F: demandez à l\u2019administrateur de la base de lui donner la lecture de ses tables.";
}

QString JournalMessages::anotherTillSaving(Activity activity, const QString &detail) const
{
    // The wait for the other till has already run out when this is shown, so the advice is to try
    // a little later.
    return lead(activity) +
           u"l\u2019enregistrement d\u2019une autre caisse occupe le journal au-delà du délai d\u2019attente "
           u"(" +
           detail + u"). Réessayez dans un instant.";
}

QString JournalMessages::serverDiskFull(Activity activity, const QString &detail) const
{
    return lead(activity) + u"le disque du serveur est plein (" + detail + u").";
}

QString JournalMessages::credentialsRefused(Activity activity, const QString &detail) const
{
    // ~/.pgpass and PGPASSWORD are read by PostgreSQL's own client library, so the password does
    // not have to pass through Kassando's settings.
    return lead(activity) + u"le serveur refuse l\u2019identification (" + detail +
           u"). Le mot de passe se donne dans ~/.pgpass ou dans la variable PGPASSWORD, jamais dans les "
           u"réglages de Kassando.";
}

QString JournalMessages::connectionLost(Activity activity, const QString &detail) const
{
    // A transaction is kept whole or not at all, but a connection lost just after the commit
    // leaves the outcome unknown to the till. Trying again is sound when the same key is passed,
    // as Journal::record() asks.
    return lead(activity) + u"la connexion au serveur s\u2019est interrompue (" + detail +
           u"). Rien n\u2019est enregistré à moitié\u202F; réessayez quand le serveur répond de nouveau.";
}

QString JournalMessages::serverUnreachable(Activity activity, const QString &detail) const
{
    // For a server that gives no answer, where connectionLost() is about a connection that had
    // been working.
    return lead(activity) + u"le serveur ne répond pas (" + detail +
           u"). Vérifiez le réseau et le serveur, puis réessayez.";
}

QString JournalMessages::other(Activity activity, const QString &detail) const
{
    // Adds the full stop itself, so a detail that already ends with one would show two.
    return lead(activity) + detail + u'.';
}

} // namespace kassando::journal
