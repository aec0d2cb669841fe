#include "journal/Journal.h"

#include "base/Version.h"
#include "journal/ClosingRow.h"
#include "journal/PostgresUri.h"
#include "journal/Schema.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <atomic>
#include <thread>

namespace kassando::journal {

namespace {

// How long a save waits for another program holding the SQLite file.
constexpr int kBusyTimeoutMs = 2000;
// How long a save waits for another till's on PostgreSQL.
constexpr int kLockTimeoutMs = 10000;
// The PostgreSQL lock that puts the tills' saves one after the other, so
// that each takes the next number: "Kassando" in ASCII.
constexpr qint64 kRecordLock = 0x4B617373616E646FLL;

// SQLite's primary result codes that the journal tells apart.
enum SqliteCode
{
    kPerm = 3,
    kBusy = 5,
    kLocked = 6,
    kReadOnly = 8,
    kIoErr = 10,
    kCorrupt = 11,
    kFull = 13,
    kCantOpen = 14,
    kNotADb = 26,
};

using Kind = JournalError::Kind;

QString quoted(const QString &text)
{
    return u"«\u202F" + text + u"\u202F»";
}

QString newConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("kassando-journal-%1").arg(++counter);
}

// Two entries are the same closing whatever moment they were made at: the
// journal keeps the moment it recorded, not the one the window stamped.
bool sameEntry(closing::Entry a, const closing::Entry &b)
{
    a.moment = b.moment;
    return a == b;
}

enum class Activity
{
    Opening,
    Recording,
    Reading
};

// The journal's current version as the program writes it: "1.1".
QString programVersion()
{
    return versionLine().section(u' ', 1);
}

} // namespace

class Journal::Store
{
public:
    explicit Store(StoreLocation where)
        : location(std::move(where)),
          dialect(location.kind == StoreLocation::Kind::SQLite ? Dialect::SQLite : Dialect::PostgreSQL)
    {}

    ~Store()
    {
        if (check) {
            check->stop = true;
            check->thread.join();
        }
        closeConnection();
    }

    StoreLocation location;
    Dialect dialect;
    QString connection;
    bool readOnly = false;
    bool damaged = false; // read-only for good: the file fails its checks
    QString readOnlyReason;
    bool reopenBeforeNextUse = false;
    std::int64_t pageLimit = 0;
    bool loseNextAnswer = false; // tests: the next commit's answer is lost

    // The check of an existing SQLite file runs on a thread of its own with a
    // connection of its own, so that the journal reads at once; the file is
    // read through a connection that cannot write until the check has
    // passed, and a save waits for it.
    struct Check
    {
        std::thread thread;
        std::atomic<bool> done{false};
        std::atomic<bool> stop{false};
        QString damage;                    // why the file failed, once done
        std::optional<JournalError> error; // the check could not run
    };
    std::unique_ptr<Check> check;
    std::optional<JournalError> checkFailure;
    bool checkAgain = false;                     // the last check could not run: the next save runs it first
    bool writable = false;                       // the connection may write (the file passed its check)
    bool immutable = false;                      // read as it stands: no room beside it for the log's index
    const std::atomic<bool> *stopFlag = nullptr; // the checking thread's: the journal closes

    QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }

    void closeConnection()
    {
        if (connection.isEmpty())
            return;
        {
            QSqlDatabase database = QSqlDatabase::database(connection, false);
            if (database.isValid())
                database.close();
        }
        QSqlDatabase::removeDatabase(connection);
        connection.clear();
    }

    // ---- messages -------------------------------------------------------

    QString place() const
    {
        if (dialect == Dialect::SQLite)
            return u"fichier " + quoted(location.displayName());
        return u"base PostgreSQL " + quoted(location.displayName());
    }

    QString lead(Activity activity) const
    {
        switch (activity) {
        case Activity::Opening:
            return u"Le journal des clôtures (" + place() + u") ne peut pas être ouvert\u202F: ";
        case Activity::Recording:
            return u"La clôture n\u2019a pas été enregistrée dans le journal (" + place() + u")\u202F: ";
        case Activity::Reading:
            break;
        }
        return u"Le journal des clôtures (" + place() + u") ne peut pas être lu\u202F: ";
    }

    // Before a whole sentence about the journal.
    static QString notRecorded() { return QStringLiteral("La clôture n\u2019a pas été enregistrée. "); }

    QString folder() const { return QDir::toNativeSeparators(QFileInfo(location.sqliteFile).absolutePath()); }

    static QString detail(const QSqlError &error)
    {
        QString text = error.databaseText().trimmed();
        if (text.isEmpty())
            text = error.driverText().trimmed();
        text.replace(u'\n', u' ');
        return text;
    }

    JournalError failure(const QSqlError &error, Activity activity) const
    {
        return dialect == Dialect::SQLite ? sqliteFailure(error, activity) : postgresFailure(error, activity);
    }

    JournalError sqliteFailure(const QSqlError &error, Activity activity) const
    {
        const QString text = detail(error);
        switch (error.nativeErrorCode().toInt() & 0xff) {
        case kBusy:
        case kLocked:
            return {Kind::Locked, lead(activity) +
                                      u"le fichier est verrouillé par un autre programme. Réessayez "
                                      u"dans un instant\u202F; si le verrou persiste, fermez les autres "
                                      u"fenêtres de Kassando ou le programme qui utilise ce fichier."};
        case kFull:
            return {Kind::DiskFull, lead(activity) + u"le disque du dossier " + quoted(folder()) +
                                        u" est plein. Libérez de la place, puis réessayez."};
        case kReadOnly:
        case kPerm:
        case kCantOpen:
            return {Kind::Unwritable, lead(activity) + u"le dossier " + quoted(folder()) +
                                          u" ou le fichier n\u2019est pas accessible en écriture (" + text +
                                          u"). Vérifiez les droits, puis réessayez."};
        case kCorrupt:
        case kNotADb:
            return {Kind::Corrupted, lead(activity) + u"le fichier est endommagé (" + text +
                                         u"). Il est laissé tel quel\u202F; gardez-en une copie."};
        case kIoErr:
            return {Kind::Other, lead(activity) + u"le disque a refusé une lecture ou une écriture (" + text +
                                     u"). Réessayez\u202F; si cela se répète, vérifiez le disque."};
        default:
            break;
        }
        return {Kind::Other, lead(activity) + text + u'.'};
    }

    static bool mentions(const QString &text, std::initializer_list<const char16_t *> words)
    {
        return std::any_of(words.begin(), words.end(), [&](const char16_t *word) {
            return text.contains(QStringView(word), Qt::CaseInsensitive);
        });
    }

    JournalError postgresFailure(const QSqlError &error, Activity activity) const
    {
        const QString text = detail(error);
        const QString state = error.nativeErrorCode();
        if (state == u"42501")
            return {Kind::Credentials, lead(activity) +
                                           u"l\u2019utilisateur n\u2019a pas le droit d\u2019écrire "
                                           u"dans le journal (" +
                                           text + u")."};
        if (state == u"55P03")
            return {Kind::Locked, lead(activity) +
                                      u"l\u2019enregistrement d\u2019une autre caisse occupe le journal "
                                      u"au-delà du délai d\u2019attente (" +
                                      text + u"). Réessayez dans un instant."};
        if (state == u"53100")
            return {Kind::DiskFull, lead(activity) + u"le disque du serveur est plein (" + text + u")."};
        if (state.startsWith(u"28") ||
            mentions(text,
                     {u"password authentication failed", u"no password supplied", u"authentication failed",
                      u"fe_sendauth", u"pg_hba.conf", u"authentification", u"mot de passe"}))
            return {Kind::Credentials, lead(activity) + u"le serveur refuse l\u2019identification (" + text +
                                           u"). Le mot de passe se donne dans ~/.pgpass ou dans la variable "
                                           u"PGPASSWORD, jamais dans les réglages de Kassando."};
        const bool lost = state.startsWith(u"08") || state.startsWith(u"57P") ||
                          mentions(text, {u"server closed the connection", u"terminating connection",
                                          u"no connection to the server", u"could not receive data",
                                          u"could not send data", u"connection to server", u"connexion"});
        if (lost && activity == Activity::Recording)
            return {Kind::Interrupted,
                    lead(activity) + u"la connexion au serveur s\u2019est interrompue (" + text +
                        u"). Rien n\u2019est enregistré à moitié\u202F; réessayez quand le "
                        u"serveur répond de nouveau."};
        if (lost || error.type() == QSqlError::ConnectionError)
            return {Kind::Unreachable, lead(activity) + u"le serveur ne répond pas (" + text +
                                           u"). Vérifiez le réseau et le serveur, puis réessayez."};
        return {Kind::Other, lead(activity) + text + u'.'};
    }

    // What the database's mapping makes of an answer lost after the commit:
    // the connection closed under the save (PostgreSQL), the disk's
    // answer lost (SQLite).
    JournalError lostAnswer()
    {
        if (dialect == Dialect::SQLite)
            return failure(QSqlError(QStringLiteral("disk I/O error"), QStringLiteral("disk I/O error"),
                                     QSqlError::StatementError, QString::number(kIoErr)),
                           Activity::Recording);
        closeConnection();
        return failure(QSqlError(QStringLiteral("server closed the connection unexpectedly"), QString(),
                                 QSqlError::ConnectionError),
                       Activity::Recording);
    }

    // ---- statements -----------------------------------------------------

    QSqlQuery query() const
    {
        QSqlQuery q(db());
        q.setForwardOnly(true);
        return q;
    }

    void run(const QString &sql, Activity activity) const
    {
        QSqlQuery q = query();
        if (!q.exec(sql))
            throw failure(q.lastError(), activity);
    }

    QSqlQuery prepared(const QString &sql, const QVariantList &values, Activity activity) const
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

    QVariant scalar(const QString &sql, const QVariantList &values, Activity activity) const
    {
        QSqlQuery q = prepared(sql, values, activity);
        if (!q.next()) {
            if (q.lastError().isValid())
                throw failure(q.lastError(), activity);
            return {};
        }
        return q.value(0);
    }

    void begin(Activity activity) const
    {
        if (dialect == Dialect::SQLite) {
            // Takes the write lock now, so that the newest number read next
            // is still the newest when the closing is written.
            run(QStringLiteral("BEGIN IMMEDIATE"), activity);
        } else {
            run(QStringLiteral("BEGIN"), activity);
            run(u"SELECT pg_advisory_xact_lock(" + QString::number(kRecordLock) + u')', activity);
        }
    }

    void rollback() const
    {
        QSqlQuery q = query();
        q.exec(QStringLiteral("ROLLBACK"));
    }

    // ---- opening --------------------------------------------------------

    void connectSqlite(bool forWriting, bool asItStands = false)
    {
        connection = newConnectionName();
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        QString options = u"QSQLITE_BUSY_TIMEOUT=" + QString::number(kBusyTimeoutMs);
        if (!forWriting)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        if (asItStands) {
            // A folder nobody may write to leaves no room for the index of
            // the write-ahead log: the file is read as it stands.
            options += QStringLiteral(";QSQLITE_OPEN_URI");
            database.setDatabaseName(QUrl::fromLocalFile(location.sqliteFile).toString(QUrl::FullyEncoded) +
                                     QStringLiteral("?mode=ro&immutable=1"));
        } else {
            database.setDatabaseName(location.sqliteFile);
        }
        database.setConnectOptions(options);
        if (!database.open())
            throw failure(database.lastError(), Activity::Opening);
    }

    struct FileState
    {
        std::int32_t applicationId = 0;
        int version = 0;
        int tables = 0;
        bool preRelease = false; // the version 0 layout
    };

    FileState readFileState() const
    {
        FileState state;
        state.applicationId = scalar(QStringLiteral("PRAGMA application_id"), {}, Activity::Opening).toInt();
        state.version = scalar(QStringLiteral("PRAGMA user_version"), {}, Activity::Opening).toInt();
        state.tables = scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), {},
                              Activity::Opening)
                           .toInt();
        if (state.version == 0 && state.applicationId == 0 && state.tables > 0) {
            const QVariant columns =
                scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('closing') "
                                      "WHERE name IN ('serial', 'ecart', 'c_500e')"),
                       {}, Activity::Opening);
            state.preRelease = columns.toInt() == 3;
        }
        return state;
    }

    void refuseNewer(int version) const
    {
        throw JournalError(Kind::NewerVersion, u"Le journal des clôtures (" + place() +
                                                   u") a été écrit par une version plus récente de Kassando "
                                                   u"(schéma " +
                                                   QString::number(version) +
                                                   u"\u202F; cette version-ci lit jusqu\u2019au schéma " +
                                                   QString::number(Schema::kVersion) +
                                                   u"). Il n\u2019est pas modifié\u202F: ouvrez-le avec la "
                                                   u"version de Kassando qui l\u2019a écrit.");
    }

    void refuseForeign() const
    {
        throw JournalError(Kind::NotAJournal,
                           u"Le " + place() +
                               u" n\u2019est pas un journal des clôtures de Kassando. Il n\u2019est "
                               u"pas modifié\u202F; choisissez un autre fichier dans les réglages.");
    }

    void becomeReadOnly(bool forGood, const QString &reason)
    {
        readOnly = true;
        damaged = forGood;
        readOnlyReason = reason;
    }

    // The file's own check, then the closings' digests; a failure leaves the
    // journal readable only.
    void checkIntegrity()
    {
        QSqlQuery q = prepared(QStringLiteral("PRAGMA quick_check"), {}, Activity::Opening);
        QStringList problems;
        while (q.next()) {
            if (q.value(0).toString() != u"ok")
                problems << q.value(0).toString();
        }
        if (!problems.isEmpty()) {
            becomeReadOnly(
                true, u"Le journal des clôtures (" + place() + u") est endommagé (" +
                          problems.mid(0, 3).join(QStringLiteral("\u202F; ")) +
                          u"). Il reste lisible, mais aucune clôture ne peut plus y être enregistrée\u202F: "
                          u"il est laissé tel quel, gardez-en une copie.");
            return;
        }
        checkDigests();
    }

    // Each closing's digest against the one before it and its own values:
    // a closing changed, or taken out from between two others, breaks the
    // chain (a new closing takes the next number, the triggers see to it). PostgreSQL works the digests out
    // itself; from SQLite the journal reads each row's text and hashes it.
    void checkDigests()
    {
        const QString chain = u"SELECT serial, number_year, digest, "
                              u"coalesce(lag(digest) OVER (ORDER BY serial), '" +
                              ClosingRow::firstDigest() + u"') AS previous, " +
                              Schema::canonicalText(dialect) + u" AS canonical FROM closing";
        std::optional<ClosingNumber> broken;
        if (dialect == Dialect::PostgreSQL) {
            QSqlQuery q =
                prepared(u"SELECT serial, number_year FROM (" + chain +
                             u") AS chain WHERE "
                             u"encode(sha256(convert_to(previous || canonical, 'UTF8')), 'hex') <> digest "
                             u"ORDER BY serial LIMIT 1",
                         {}, Activity::Opening);
            if (q.next())
                broken = ClosingNumber{q.value(0).toLongLong(), q.value(1).toInt()};
            else if (q.lastError().isValid())
                throw failure(q.lastError(), Activity::Opening);
        } else {
            // SQLite would build each row's text slowly: the values are read
            // one by one and written out here.
            QSqlQuery q =
                prepared(u"SELECT " + Schema::columns().join(u',') + u" FROM closing ORDER BY serial", {},
                         Activity::Opening);
            const int digestColumn = static_cast<int>(Schema::columns().size()) - 1;
            QString previous = ClosingRow::firstDigest();
            QByteArray text;
            while (q.next()) {
                if (stopFlag && *stopFlag)
                    return;
                text.clear();
                for (int i = 0; i < digestColumn; ++i)
                    ClosingRow::appendCanonical(text, q.value(i));
                const QString digest = q.value(digestColumn).toString();
                if (ClosingRow::digestOfText(text, previous) != digest) {
                    broken = ClosingNumber{q.value(0).toLongLong(), q.value(1).toInt()};
                    break;
                }
                previous = digest;
            }
            if (!broken && q.lastError().isValid())
                throw failure(q.lastError(), Activity::Opening);
        }
        if (broken)
            becomeReadOnly(true, u"Le journal des clôtures (" + place() +
                                     u") est endommagé\u202F: une clôture ne correspond plus à ce qui a été "
                                     u"enregistré (" +
                                     broken->label() +
                                     u"). Le journal reste lisible, mais aucune clôture ne peut plus y être "
                                     u"enregistrée\u202F: il est laissé tel quel, gardez-en une copie.");
    }

    void createSqliteFile()
    {
        const QString dir = QFileInfo(location.sqliteFile).absolutePath();
        if (!QDir().mkpath(dir))
            throw JournalError(Kind::Unwritable,
                               lead(Activity::Opening) + u"le dossier " + quoted(folder()) +
                                   u" ne peut pas être créé. Vérifiez les droits, puis réessayez.");
        connectSqlite(true);
        setSqlitePragmas();
    }

    void setSqlitePragmas()
    {
        run(QStringLiteral("PRAGMA journal_mode = WAL"), Activity::Opening);
        // Each commit reaches the disk before it is reported done.
        run(QStringLiteral("PRAGMA synchronous = FULL"), Activity::Opening);
        run(QStringLiteral("PRAGMA foreign_keys = ON"), Activity::Opening);
        if (pageLimit > 0)
            run(u"PRAGMA max_page_count = " + QString::number(pageLimit), Activity::Opening);
    }

    void createSchema(Activity activity)
    {
        begin(activity);
        try {
            // Another till may have made it in the meantime.
            if (!hasClosingTable()) {
                for (const QString &statement : Schema::create(dialect))
                    run(statement, activity);
            }
            run(QStringLiteral("COMMIT"), activity);
        } catch (...) {
            rollback();
            throw;
        }
    }

    bool hasClosingTable() const
    {
        if (dialect == Dialect::SQLite)
            return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'closing'"), {},
                          Activity::Opening)
                       .toInt() > 0;
        return !scalar(QStringLiteral("SELECT to_regclass('closing')::text"), {}, Activity::Opening).isNull();
    }

    void upgradeFrom(int version)
    {
        const Schema::Upgrade steps = Schema::upgrade(dialect, version);
        if (steps.before.isEmpty())
            throw JournalError(Kind::NotAJournal,
                               lead(Activity::Opening) + u"son schéma " + QString::number(version) +
                                   u" est inconnu de cette version de Kassando. Il n\u2019est pas "
                                   u"modifié.");
        begin(Activity::Opening);
        try {
            for (const QString &statement : steps.before)
                run(statement, Activity::Opening);
            copyRows(steps.copyFrom);
            for (const QString &statement : steps.after)
                run(statement, Activity::Opening);
            run(QStringLiteral("COMMIT"), Activity::Opening);
        } catch (...) {
            rollback();
            throw;
        }
    }

    // Every row of an earlier table, in number order, written again in
    // today's layout: a save key made from its number, the year it was
    // recorded (never going back) and its digest in the chain.
    void copyRows(const QString &table)
    {
        QSqlQuery rows = prepared(u"SELECT * FROM " + table + u" ORDER BY serial", {}, Activity::Opening);
        QString previous = ClosingRow::firstDigest();
        int year = 0;
        QSqlQuery insert = query();
        const QString placeholders = QStringList(Schema::columns().size(), QStringLiteral("?")).join(u',');
        if (!insert.prepare(u"INSERT INTO closing (" + Schema::columns().join(u',') + u") VALUES (" +
                            placeholders + u')'))
            throw failure(insert.lastError(), Activity::Opening);
        std::vector<QVariantList> all;
        while (rows.next()) {
            const QSqlRecord record = rows.record();
            QVariantList values;
            for (const QString &column : Schema::columns()) {
                if (column == u"save_key") {
                    // The numbers stay those printed on the slips.
                    values << QStringLiteral("00000000-0000-0000-0000-%1")
                                  .arg(record.value(QStringLiteral("serial")).toLongLong(), 12, 10,
                                       QChar(u'0'));
                } else if (column == u"number_year") {
                    year = std::max(year,
                                    record.value(QStringLiteral("recorded_at")).toString().left(4).toInt());
                    values << QVariant::fromValue<qlonglong>(year);
                } else if (column == u"digest") {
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
            throw failure(rows.lastError(), Activity::Opening);
        for (const QVariantList &values : all) {
            for (const QVariant &value : values)
                insert.addBindValue(value);
            if (!insert.exec())
                throw failure(insert.lastError(), Activity::Opening);
        }
    }

    void openSqlite()
    {
        if (!QFileInfo::exists(location.sqliteFile)) {
            createSqliteFile();
            createSchema(Activity::Opening);
            writable = true;
            return;
        }
        // Every check first on a connection that cannot write, so that a
        // file refused is a file untouched.
        connectSqlite(false);
        FileState state;
        try {
            state = readFileState();
        } catch (const JournalError &error) {
            if (error.kind() != Kind::Unwritable)
                throw;
            // No room beside the file for the write-ahead log's index.
            closeConnection();
            immutable = true;
            connectSqlite(false, true);
            state = readFileState();
        }
        if (state.version > Schema::kVersion)
            refuseNewer(state.version);
        const bool empty = state.tables == 0 && state.applicationId == 0 && state.version == 0;
        if (!empty && !state.preRelease && state.applicationId != Schema::kSqliteApplicationId)
            refuseForeign();
        if (!empty && !state.preRelease) {
            startCheck();
            return;
        }
        if (state.preRelease) {
            QSqlQuery q = prepared(QStringLiteral("PRAGMA quick_check"), {}, Activity::Opening);
            if (q.next() && q.value(0).toString() != u"ok")
                throw JournalError(Kind::Corrupted,
                                   lead(Activity::Opening) +
                                       u"le fichier est endommagé et son ancien schéma ne peut "
                                       u"pas être mis à jour. Il est laissé tel quel.");
        }
        closeConnection();
        connectSqlite(true);
        setSqlitePragmas();
        writable = true;
        if (empty)
            createSchema(Activity::Opening);
        else
            upgradeFrom(0);
    }

    // A journal made before the index on corrects gets it once it may be
    // written; one that cannot take it (a role that does not own the table)
    // reads without it.
    void addCorrectionIndex()
    {
        const QString probe = dialect == Dialect::SQLite
                                  ? QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                                   "AND name = 'closing_by_corrects'")
                                  : QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname = "
                                                   "'closing_by_corrects'");
        try {
            if (scalar(probe, {}, Activity::Opening).toInt() == 0)
                run(Schema::correctionIndex(), Activity::Opening);
        } catch (const JournalError &) {
        }
    }

    void startCheck()
    {
        check = std::make_unique<Check>();
        Check *c = check.get();
        c->thread = std::thread([c, where = location, asItStands = immutable] {
            try {
                Store checker(where);
                checker.stopFlag = &c->stop;
                checker.connectSqlite(false, asItStands);
                checker.checkIntegrity();
                if (checker.readOnly)
                    c->damage = checker.readOnlyReason;
            } catch (const JournalError &error) {
                c->error = error;
            } catch (const std::exception &error) {
                c->error = JournalError(Kind::Other, QString::fromUtf8(error.what()));
            }
            c->done = true;
        });
    }

    // Takes the check's verdict once it is in, or waits for it.
    void settle(bool wait)
    {
        if (!check || (!wait && !check->done))
            return;
        check->thread.join();
        const std::unique_ptr<Check> c = std::move(check);
        if (c->error) {
            checkFailure = c->error;
            checkAgain = true;
        } else if (!c->damage.isEmpty()) {
            becomeReadOnly(true, c->damage);
        }
    }

    // Before a save: the check passed, and the connection may write.
    void ensureWritable()
    {
        settle(true);
        if (checkFailure) {
            const JournalError error = *checkFailure;
            checkFailure.reset();
            throw JournalError(error.kind(), notRecorded() + error.message());
        }
        if (checkAgain) {
            checkIntegrity();
            checkAgain = false;
        }
        if (readOnly && damaged)
            throw JournalError(Kind::ReadOnly, notRecorded() + readOnlyReason);
        if (writable)
            return;
        // The folder may have become writable since the last try.
        readOnly = false;
        readOnlyReason.clear();
        closeConnection();
        try {
            connectSqlite(true);
            setSqlitePragmas();
            writable = true;
            immutable = false;
            addCorrectionIndex();
        } catch (const JournalError &error) {
            if (error.kind() != Kind::Unwritable)
                throw;
            closeConnection();
            try {
                connectSqlite(false, immutable);
                readFileState();
            } catch (const JournalError &) {
                closeConnection();
                immutable = true;
                connectSqlite(false, true);
            }
            becomeReadOnly(false,
                           u"Le journal des clôtures (" + place() +
                               u") est ouvert en lecture seule\u202F: le dossier " + quoted(folder()) +
                               u" ou le fichier n\u2019est pas accessible en écriture. Vérifiez les droits, "
                               u"puis réessayez.");
            throw JournalError(Kind::Unwritable, notRecorded() + readOnlyReason);
        }
    }

    void openPostgres()
    {
        const PostgresUri uri = PostgresUri::parse(location.postgresUri);
        connection = newConnectionName();
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        database.setHostName(uri.host);
        if (uri.port > 0)
            database.setPort(uri.port);
        database.setDatabaseName(uri.database);
        database.setUserName(uri.user);
        database.setConnectOptions(uri.connectOptions());
        if (!database.open())
            throw failure(database.lastError(), Activity::Opening);
        // Each commit is on the server's disk before it is reported done.
        run(QStringLiteral("SET synchronous_commit TO on"), Activity::Opening);
        // A save waits so long for another till's, then says so.
        run(u"SET lock_timeout TO " + QString::number(kLockTimeoutMs), Activity::Opening);

        if (scalar(QStringLiteral("SELECT to_regclass('journal_schema')::text"), {}, Activity::Opening)
                .isNull()) {
            if (hasClosingTable())
                refuseForeign();
            createSchema(Activity::Opening);
        }
        const int version =
            scalar(QStringLiteral("SELECT max(version) FROM journal_schema"), {}, Activity::Opening).toInt();
        if (version > Schema::kVersion)
            refuseNewer(version);
        if (version < Schema::kVersion)
            upgradeFrom(version);
        checkDigests();
        if (readOnly)
            return;
        writable = true;
        addCorrectionIndex();
        if (!scalar(QStringLiteral("SELECT has_table_privilege('closing', 'INSERT')"), {}, Activity::Opening)
                 .toBool())
            becomeReadOnly(false, u"Le journal des clôtures (" + place() +
                                      u") est ouvert en lecture seule\u202F: "
                                      u"l\u2019utilisateur n\u2019a pas le droit "
                                      u"d\u2019y enregistrer une clôture.");
    }

    void open()
    {
        if (dialect == Dialect::SQLite)
            openSqlite();
        else
            openPostgres();
    }

    // A store that failed on its connection opens again before its next use.
    void reopen()
    {
        closeConnection();
        readOnly = false;
        damaged = false;
        readOnlyReason.clear();
        reopenBeforeNextUse = false;
        if (check) {
            check->stop = true;
            check->thread.join();
            check.reset();
        }
        checkFailure.reset();
        checkAgain = false;
        writable = false;
        immutable = false;
        open();
    }

    void ensureConnection(Activity activity)
    {
        if (!reopenBeforeNextUse)
            return;
        try {
            reopen();
        } catch (const JournalError &error) {
            reopenBeforeNextUse = true;
            if (activity == Activity::Recording && error.kind() != Kind::NewerVersion)
                throw JournalError(error.kind(), notRecorded() + error.message());
            throw;
        }
    }

    void noteFailure(const JournalError &error)
    {
        if (dialect == Dialect::PostgreSQL)
            reopenBeforeNextUse = true;
        else if (error.kind() == Kind::Unwritable)
            writable = false; // the next save opens the file for writing again
    }

    // ---- recording ------------------------------------------------------

    ClosingNumber record(const QUuid &key, const closing::Closing &closing,
                         std::optional<ClosingNumber> corrects)
    {
        ensureConnection(Activity::Recording);
        if (dialect == Dialect::SQLite) {
            ensureWritable();
        } else {
            if (readOnly && !damaged)
                reopen(); // the role may have been given the right since
            if (readOnly)
                throw JournalError(damaged ? Kind::ReadOnly : Kind::Unwritable,
                                   notRecorded() + readOnlyReason);
        }
        ClosingRow::checkRecordable(closing, lead(Activity::Recording));
        if (key.isNull())
            throw JournalError(Kind::Other,
                               lead(Activity::Recording) + u"la sauvegarde n\u2019a pas de clé.");
        const QString saveKey = key.toString(QUuid::WithoutBraces);
        try {
            begin(Activity::Recording);
            try {
                const ClosingNumber number = insert(saveKey, closing, corrects);
                run(QStringLiteral("COMMIT"), Activity::Recording);
                if (loseNextAnswer) {
                    loseNextAnswer = false;
                    throw lostAnswer();
                }
                return number;
            } catch (...) {
                rollback();
                throw;
            }
        } catch (const JournalError &error) {
            noteFailure(error);
            throw;
        }
    }

    ClosingNumber insert(const QString &saveKey, const closing::Closing &closing,
                         std::optional<ClosingNumber> corrects)
    {
        // A save tried again after its answer was lost.
        const QVariant earlier = scalar(QStringLiteral("SELECT serial FROM closing WHERE save_key = ?"),
                                        {saveKey}, Activity::Recording);
        if (earlier.isValid() && !earlier.isNull()) {
            const StoredClosing stored = readSerial(earlier.toLongLong(), Activity::Recording).value();
            const RecordedClosing &r = stored.recorded;
            if (!sameEntry(r.closing.entry(), closing.entry()) ||
                r.corrects.has_value() != corrects.has_value() ||
                (corrects && r.corrects->serial != corrects->serial))
                throw JournalError(Kind::Other,
                                   lead(Activity::Recording) +
                                       u"une autre clôture a déjà été enregistrée sous la même clé (" +
                                       r.number.label() + u").");
            return r.number;
        }
        if (corrects) {
            const std::optional<StoredClosing> corrected = readSerial(corrects->serial, Activity::Recording);
            if (!corrected || corrected->recorded.number.year != corrects->year)
                throw JournalError(Kind::NotFound,
                                   lead(Activity::Recording) +
                                       u"la clôture qu\u2019elle corrige n\u2019est pas dans le journal (" +
                                       corrects->label() + u").");
        }
        StoredClosing row;
        RecordedClosing &r = row.recorded;
        QString previous = ClosingRow::firstDigest();
        {
            QSqlQuery last =
                prepared(QStringLiteral(
                             "SELECT serial, number_year, digest FROM closing ORDER BY serial DESC LIMIT 1"),
                         {}, Activity::Recording);
            if (last.next()) {
                r.number.serial = last.value(0).toLongLong();
                r.number.year = last.value(1).toInt();
                previous = last.value(2).toString();
            } else if (last.lastError().isValid()) {
                throw failure(last.lastError(), Activity::Recording);
            }
        }
        r.number.serial += 1;
        r.number.year = std::max(r.number.year, QDate::currentDate().year());
        r.corrects = corrects;
        r.recordedAt =
            QDateTime::currentDateTime().toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc());
        r.programVersion = programVersion();
        r.closing = closing;
        row.saveKey = saveKey;
        QVariantList values = ClosingRow::values(row);
        values.removeLast();
        row.digest = ClosingRow::digest(values, previous);
        values << row.digest;
        const QString placeholders = QStringList(Schema::columns().size(), QStringLiteral("?")).join(u',');
        prepared(u"INSERT INTO closing (" + Schema::columns().join(u',') + u") VALUES (" + placeholders +
                     u')',
                 values, Activity::Recording);
        return r.number;
    }

    // ---- reading --------------------------------------------------------

    std::optional<StoredClosing> readSerial(std::int64_t serial, Activity activity) const
    {
        QSqlQuery q = prepared(u"SELECT " + Schema::columns().join(QStringLiteral(", ")) +
                                   u" FROM closing WHERE serial = ?",
                               {QVariant::fromValue<qlonglong>(serial)}, activity);
        if (!q.next()) {
            if (q.lastError().isValid())
                throw failure(q.lastError(), activity);
            return std::nullopt;
        }
        StoredClosing row = ClosingRow::fromRecord(q.record(), lead(activity));
        if (row.recorded.corrects) {
            const QVariant year =
                scalar(QStringLiteral("SELECT number_year FROM closing WHERE serial = ?"),
                       {QVariant::fromValue<qlonglong>(row.recorded.corrects->serial)}, activity);
            row.recorded.corrects->year = year.toInt();
        }
        QSqlQuery corrector =
            prepared(QStringLiteral("SELECT serial, number_year FROM closing WHERE corrects = ? "
                                    "ORDER BY serial DESC LIMIT 1"),
                     {QVariant::fromValue<qlonglong>(serial)}, activity);
        if (corrector.next())
            row.recorded.correctedBy =
                ClosingNumber{corrector.value(0).toLongLong(), corrector.value(1).toInt()};
        else if (corrector.lastError().isValid())
            throw failure(corrector.lastError(), activity);
        return row;
    }

    std::optional<RecordedClosing> find(const ClosingNumber &number)
    {
        ensureConnection(Activity::Reading);
        try {
            const std::optional<StoredClosing> row = readSerial(number.serial, Activity::Reading);
            if (!row || row->recorded.number.year != number.year)
                return std::nullopt;
            return row->recorded;
        } catch (const JournalError &error) {
            noteFailure(error);
            throw;
        }
    }

    // The closings that a later closing corrects, each with its newest
    // corrector: few rows, read through the index on corrects.
    static QString correctors()
    {
        return QStringLiteral("(SELECT corrects, max(serial) AS corrector FROM closing "
                              "WHERE corrects IS NOT NULL GROUP BY corrects)");
    }

    static QString rowColumns()
    {
        return u"c.serial, c.number_year, c.corrects, k.number_year, c.day, c.shop, c.till, "
               u"c.counted_total, c.expected, c.ecart, c.kept_total, c.bank_total, c.recorded_at, "
               u"c.recorded_offset, n.corrector, ny.number_year "
               u"FROM closing c LEFT JOIN closing k ON k.serial = c.corrects LEFT JOIN " +
               correctors() + u" n ON n.corrects = c.serial LEFT JOIN closing ny ON ny.serial = n.corrector";
    }

    // A closing no later closing corrects.
    static QString isCurrent(const QString &prefix)
    {
        return prefix + u"serial NOT IN (SELECT corrects FROM closing WHERE corrects IS NOT NULL)";
    }

    static QString where(const JournalFilter &filter, QVariantList &values, const QString &prefix)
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

    static JournalRow rowFrom(const QSqlQuery &q)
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

    template <typename Visit>
    void selectRows(const JournalFilter &filter, const JournalPage *page, Visit &&visit)
    {
        ensureConnection(Activity::Reading);
        try {
            QVariantList values;
            QString terms = where(filter, values, QStringLiteral("c."));
            QString sql = u"SELECT " + rowColumns() + terms;
            if (page && page->before) {
                sql += terms.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
                sql += QStringLiteral("c.serial < ?");
                values << QVariant::fromValue<qlonglong>(page->before->serial);
            }
            sql += QStringLiteral(" ORDER BY c.serial DESC");
            if (page)
                sql += u" LIMIT " + QString::number(std::max(page->limit, 0));
            QSqlQuery q = prepared(sql, values, Activity::Reading);
            while (q.next())
                visit(rowFrom(q));
            if (q.lastError().isValid())
                throw failure(q.lastError(), Activity::Reading);
        } catch (const JournalError &error) {
            noteFailure(error);
            throw;
        }
    }

    // The totals of every closing the filter selects, less those of the
    // corrected ones among them (few, found through the index on corrects):
    // a corrected closing is counted, never summed.
    JournalTotals totals(const JournalFilter &filter)
    {
        ensureConnection(Activity::Reading);
        try {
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
        } catch (const JournalError &error) {
            noteFailure(error);
            throw;
        }
    }

    static QString selected(const JournalFilter &filter, QVariantList &values, bool correctedOnly)
    {
        const QString terms = where(filter, values, QString());
        if (!correctedOnly)
            return terms;
        return terms + (terms.isEmpty() ? u" WHERE " : u" AND ") +
               u"serial IN (SELECT corrects FROM closing WHERE corrects IS NOT NULL)";
    }

    JournalTotals sums(const JournalFilter &filter, bool correctedOnly)
    {
        {
            QVariantList values;
            const auto sum = [](const QString &expression) -> QString {
                return u"CAST(coalesce(sum(" + expression + u"), 0) AS BIGINT)";
            };
            const QString sql = u"SELECT count(*), " + sum(QStringLiteral("counted_total")) + u", " +
                                sum(QStringLiteral("expected")) + u", " + sum(QStringLiteral("ecart")) +
                                u", " + sum(QStringLiteral("CASE WHEN ecart < 0 THEN 1 ELSE 0 END")) + u", " +
                                sum(QStringLiteral("CASE WHEN ecart < 0 THEN ecart ELSE 0 END")) + u", " +
                                sum(QStringLiteral("CASE WHEN ecart > 0 THEN 1 ELSE 0 END")) + u", " +
                                sum(QStringLiteral("CASE WHEN ecart > 0 THEN ecart ELSE 0 END")) + u", " +
                                sum(QStringLiteral("kept_total")) + u", " +
                                sum(QStringLiteral("bank_total")) + u" FROM closing" +
                                selected(filter, values, correctedOnly);
            QSqlQuery q = prepared(sql, values, Activity::Reading);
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
                throw failure(q.lastError(), Activity::Reading);
            }
            return totals;
        }
    }

    QStringList names(const QString &column)
    {
        ensureConnection(Activity::Reading);
        try {
            QSqlQuery q = prepared(u"SELECT DISTINCT " + column + u" FROM closing", {}, Activity::Reading);
            QStringList list;
            while (q.next())
                list << q.value(0).toString();
            if (q.lastError().isValid())
                throw failure(q.lastError(), Activity::Reading);
            QCollator collator(QLocale(QLocale::French, QLocale::France));
            std::sort(list.begin(), list.end(), collator);
            return list;
        } catch (const JournalError &error) {
            noteFailure(error);
            throw;
        }
    }

    std::optional<ClosingNumber> newest()
    {
        ensureConnection(Activity::Reading);
        try {
            QSqlQuery q = prepared(
                QStringLiteral("SELECT serial, number_year FROM closing ORDER BY serial DESC LIMIT 1"), {},
                Activity::Reading);
            if (q.next())
                return ClosingNumber{q.value(0).toLongLong(), q.value(1).toInt()};
            if (q.lastError().isValid())
                throw failure(q.lastError(), Activity::Reading);
            return std::nullopt;
        } catch (const JournalError &error) {
            noteFailure(error);
            throw;
        }
    }
};

std::unique_ptr<Journal> Journal::open(const StoreLocation &location)
{
    auto store = std::make_unique<Store>(location);
    store->open();
    return std::unique_ptr<Journal>(new Journal(std::move(store)));
}

Journal::Journal(std::unique_ptr<Store> store) : m_store(std::move(store)) {}

Journal::~Journal() = default;

const StoreLocation &Journal::location() const
{
    return m_store->location;
}

bool Journal::isReadOnly() const
{
    m_store->settle(false);
    return m_store->readOnly;
}

bool Journal::isChecked() const
{
    m_store->settle(false);
    return !m_store->check;
}

void Journal::waitForCheck()
{
    m_store->settle(true);
    if (m_store->checkFailure)
        throw *m_store->checkFailure;
}

QString Journal::readOnlyReason() const
{
    m_store->settle(false);
    return m_store->readOnlyReason;
}

ClosingNumber Journal::record(const QUuid &key, const closing::Closing &closing,
                              std::optional<ClosingNumber> corrects)
{
    return m_store->record(key, closing, corrects);
}

RecordedClosing Journal::read(const ClosingNumber &number) const
{
    std::optional<RecordedClosing> closing = find(number);
    if (!closing)
        throw JournalError(Kind::NotFound, m_store->lead(Activity::Reading) +
                                               u"la clôture demandée n\u2019y est pas (" + number.label() +
                                               u").");
    return *closing;
}

std::optional<RecordedClosing> Journal::find(const ClosingNumber &number) const
{
    return m_store->find(number);
}

std::vector<JournalRow> Journal::rows(const JournalFilter &filter, const JournalPage &page) const
{
    std::vector<JournalRow> list;
    list.reserve(static_cast<std::size_t>(std::max(page.limit, 0)));
    m_store->selectRows(filter, &page, [&](JournalRow row) { list.push_back(std::move(row)); });
    return list;
}

void Journal::forEachRow(const JournalFilter &filter,
                         const std::function<void(const JournalRow &)> &visit) const
{
    m_store->selectRows(filter, nullptr, [&](const JournalRow &row) { visit(row); });
}

JournalTotals Journal::totals(const JournalFilter &filter) const
{
    return m_store->totals(filter);
}

QStringList Journal::tills() const
{
    return m_store->names(QStringLiteral("till"));
}

QStringList Journal::shops() const
{
    return m_store->names(QStringLiteral("shop"));
}

std::optional<ClosingNumber> Journal::newest() const
{
    return m_store->newest();
}

std::vector<ClosingNumber>
Journal::recordManyForTesting(const std::vector<std::pair<QUuid, closing::Closing>> &closings)
{
    Store &store = *m_store;
    if (store.dialect == Dialect::SQLite)
        store.ensureWritable();
    std::vector<ClosingNumber> numbers;
    store.begin(Activity::Recording);
    try {
        for (const auto &[key, closing] : closings)
            numbers.push_back(store.insert(key.toString(QUuid::WithoutBraces), closing, std::nullopt));
        store.run(QStringLiteral("COMMIT"), Activity::Recording);
    } catch (...) {
        store.rollback();
        throw;
    }
    return numbers;
}

void Journal::loseNextAnswerForTesting()
{
    m_store->loseNextAnswer = true;
}

void Journal::limitPagesForTesting(std::int64_t pages)
{
    m_store->pageLimit = pages;
    if (m_store->dialect == Dialect::SQLite && m_store->writable)
        m_store->run(u"PRAGMA max_page_count = " + QString::number(pages), Activity::Opening);
}

} // namespace kassando::journal
