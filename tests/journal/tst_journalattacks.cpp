// The journal attacked as a dishonest employee or a broken disk would, on
// real SQLite files: each attack done with a plain SQLite connection of the
// test's own (or with the file's bytes), then the journal opened on it. The
// file must come out byte for byte as the attack left it, the journal must
// open in the state the attack calls for, and say it in French, naming the
// file and what fails; a save is then refused with the same words.
#include "JournalTestTools.h"
#include "SampleClosings.h"

#include "journal/Journal.h"
#include "journal/SlipCheck.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

using namespace kassando;
using journal::ClosingNumber;
using journal::Journal;
using journal::JournalError;
using journal::StoreLocation;
using Kind = journal::JournalError::Kind;
using test::fileDigest;
using test::RawSqlite;

namespace {

const QString nnbsp = QString(QChar(0x202F));

// How the journal meets an attacked file.
enum class Outcome
{
    ReadOnly, // opens, reads, and refuses to record, saying why
    Refused,  // does not open, saying why
};

// Closing n° serial of this year, as the journal labels it.
QString label(int serial)
{
    return u"Clôture n°"_qs + QChar(0x00A0) + QString::number(QDate::currentDate().year()) + u'-' +
           QStringLiteral("%1").arg(serial, 6, 10, QChar(u'0'));
}

// English words SQLite would put in a message: none may reach the user.
bool speaksEnglish(const QString &text)
{
    static const QRegularExpression english(
        QStringLiteral(R"(\b(database|malformed|disk image|file is not|error|unable)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return english.match(text).hasMatch();
}

// A digest's check code, worked out here: its first 60 bits, five at a
// time in Crockford's base 32, in groups of four.
QString codeOf(const QString &digest)
{
    const QString alphabet = u"0123456789ABCDEFGHJKMNPQRSTVWXYZ"_qs;
    const quint64 bits = digest.left(15).toULongLong(nullptr, 16);
    QString code;
    for (int i = 11; i >= 0; --i) {
        code += alphabet.at((bits >> (5 * i)) & 0x1f);
        if (i == 8 || i == 4)
            code += u'-';
    }
    return code;
}

// The files in a folder, by name.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(Outcome)

class TestJournalAttacks : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QTemporaryDir m_settings; // this till's settings, the test's own
    QString file(const QString &name = u"journal.sqlite"_qs) const { return m_dir->filePath(name); }

    // A sound journal of four closings, all in the file itself (in
    // write-ahead-log mode, as the journal keeps it, its log emptied into
    // it and removed when the journal closed).
    void makeJournal()
    {
        const auto journal = Journal::open(StoreLocation::sqlite(file()));
        for (int i = 0; i < 4; ++i)
            journal->record(QUuid::createUuid(), test::sampleClosing(41, i));
    }

    // The statements that change closing `from`'s expected amount and write
    // its digest and every later one again, as one who knows the rule would:
    // SHA-256 of the digest before and the row's canonical text.
    static QStringList rechained(RawSqlite &raw, int from)
    {
        const QString updateGuard =
            raw.value(u"SELECT sql FROM sqlite_master WHERE name = 'closing_never_updated'"_qs).toString();
        QStringList steps{u"DROP TRIGGER closing_never_updated"_qs};
        QString previous =
            raw.value(u"SELECT digest FROM closing WHERE serial = "_qs + QString::number(from - 1))
                .toString();
        QSqlQuery q(QSqlDatabase::database(raw.name()));
        for (int serial = from; serial <= 4; ++serial) {
            if (!q.exec(u"SELECT * FROM closing WHERE serial = "_qs + QString::number(serial)) || !q.next())
                return {}; // nothing changed: the journal opens sound, and the test says so
            QByteArray text;
            for (int i = 0; i < q.record().count(); ++i) {
                const QString column = q.record().fieldName(i);
                if (column == u"digest")
                    continue;
                QVariant value = q.value(i);
                if (serial == from && column == u"expected")
                    value = value.toLongLong() + 1000;
                if (serial == from && column == u"ecart")
                    value = value.toLongLong() - 1000;
                if (value.isNull()) {
                    text += "-;";
                } else {
                    const QByteArray bytes = value.toString().toUtf8();
                    text += QByteArray::number(bytes.size()) + ':' + bytes + ';';
                }
            }
            const QString digest = QString::fromLatin1(
                QCryptographicHash::hash(QByteArray(previous.toLatin1() + text), QCryptographicHash::Sha256)
                    .toHex());
            steps << u"UPDATE closing SET digest = '"_qs + digest + u"'"_qs +
                         (serial == from ? u", expected = expected + 1000, ecart = ecart - 1000"_qs
                                         : QString()) +
                         u" WHERE serial = "_qs + QString::number(serial);
            previous = digest;
        }
        return steps << updateGuard; // the guard put back as it was
    }

    void attack(const QString &how)
    {
        if (how == u"zero-length") {
            QFile f(file());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            return;
        }
        if (how == u"truncated") {
            QFile f(file());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(f.size() / 2));
            return;
        }
        if (how == u"foreign") {
            QFile f(file());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray("\x89PNG\r\n\x1a\n", 8));
            for (int i = 0; i < 1000; ++i)
                f.write(QByteArray::number(i * 7919).repeated(5));
            return;
        }
        RawSqlite raw(file());
        QVERIFY(raw.isOpen());
        const QString deleteGuard =
            raw.value(u"SELECT sql FROM sqlite_master WHERE name = 'closing_never_deleted'"_qs).toString();
        QVERIFY(!deleteGuard.isEmpty());
        QStringList steps;
        if (how == u"trigger dropped, row changed")
            steps
                << u"DROP TRIGGER closing_never_updated"_qs
                << u"UPDATE closing SET expected = expected + 1000, ecart = ecart - 1000 WHERE serial = 2"_qs;
        else if (how == u"middle row deleted")
            steps << u"DROP TRIGGER closing_never_deleted"_qs << u"DELETE FROM closing WHERE serial = 2"_qs
                  << deleteGuard;
        else if (how == u"newest row deleted")
            steps << u"DROP TRIGGER closing_never_deleted"_qs << u"DELETE FROM closing WHERE serial = 4"_qs
                  << deleteGuard;
        else if (how == u"chain recomputed")
            steps << rechained(raw, 2);
        else if (how == u"trigger missing")
            steps << u"DROP TRIGGER closing_never_deleted"_qs;
        else if (how == u"trigger changed")
            steps << u"DROP TRIGGER closing_never_updated"_qs
                  << u"CREATE TRIGGER closing_never_updated BEFORE UPDATE ON closing WHEN 0 "
                     "BEGIN SELECT RAISE(ABORT, 'non'); END"_qs;
        else if (how == u"check removed")
            steps << u"PRAGMA writable_schema = ON"_qs
                  << u"UPDATE sqlite_master SET sql = replace(sql, ',\n    CHECK (ecart = counted_total - "
                     "expected)', '') WHERE name = 'closing'"_qs
                  << u"PRAGMA writable_schema = OFF"_qs;
        else
            QFAIL(qPrintable(u"no such attack: "_qs + how));
        for (const QString &step : steps)
            QCOMPARE(raw.exec(step), QString());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_settings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    void attacksAreSeen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("says");
        QTest::newRow("trigger dropped, then a row changed")
            << u"trigger dropped, row changed"_qs << Outcome::ReadOnly << label(2);
        QTest::newRow("a middle row deleted, the trigger put back")
            << u"middle row deleted"_qs << Outcome::ReadOnly << label(3);
        QTest::newRow("the newest row deleted, the trigger put back")
            << u"newest row deleted"_qs << Outcome::ReadOnly
            << u"la clôture n°"_qs + label(4).mid(10) +
                   u" que cette caisse a enregistrée manque au journal ou a changé"_qs;
        QTest::newRow("a row changed and every digest after it made again")
            << u"chain recomputed"_qs << Outcome::ReadOnly
            << u"la clôture n°"_qs + label(4).mid(10) +
                   u" que cette caisse a enregistrée manque au journal ou a changé"_qs;
        QTest::newRow("the no-delete trigger missing")
            << u"trigger missing"_qs << Outcome::ReadOnly
            << u"une de ses protections manque ou a été changée («"_qs + nnbsp + u"closing_never_deleted"_qs +
                   nnbsp + u"»"_qs;
        QTest::newRow("the no-update trigger made harmless")
            << u"trigger changed"_qs << Outcome::ReadOnly
            << u"une de ses protections manque ou a été changée («"_qs + nnbsp + u"closing_never_updated"_qs +
                   nnbsp + u"»"_qs;
        QTest::newRow("the écart's check taken out of the table")
            << u"check removed"_qs << Outcome::ReadOnly
            << u"une de ses protections manque ou a été changée («"_qs + nnbsp + u"closing"_qs + nnbsp +
                   u"»"_qs;
        QTest::newRow("a zero-length file") << u"zero-length"_qs << Outcome::Refused << u"est vide"_qs;
        QTest::newRow("a file cut in half") << u"truncated"_qs << Outcome::Refused << u"endommagé"_qs;
        QTest::newRow("another program's file") << u"foreign"_qs << Outcome::Refused << u"endommagé"_qs;
    }

    void attacksAreSeen()
    {
        QFETCH(QString, how);
        QFETCH(Outcome, outcome);
        QFETCH(QString, says);
        makeJournal();
        attack(how);
        if (QTest::currentTestFailed())
            return;
        const QStringList beside = filesIn(m_dir->path());
        const QByteArray before = fileDigest(file());

        QString message;
        try {
            const auto journal = Journal::open(StoreLocation::sqlite(file()));
            journal->waitForCheck();
            QVERIFY2(outcome == Outcome::ReadOnly, "the journal opened");
            QVERIFY(journal->isChecked());
            QVERIFY2(journal->isReadOnly(), "the attacked journal opened as sound");
            message = journal->readOnlyReason();
            // It still reads, and a save is refused with the same words.
            QVERIFY(!journal->rows({}).empty());
            try {
                journal->record(QUuid::createUuid(), test::sampleClosing(41, 9));
                QFAIL("the attacked journal recorded a closing");
            } catch (const JournalError &error) {
                QCOMPARE(error.kind(), Kind::ReadOnly);
                QVERIFY2(error.message().contains(message), qPrintable(error.message()));
            }
        } catch (const JournalError &error) {
            QVERIFY2(outcome == Outcome::Refused, qPrintable(error.message()));
            message = error.message();
        }
        QVERIFY2(message.contains(says), qPrintable(message));
        QVERIFY2(message.contains(QDir::toNativeSeparators(file())), qPrintable(message));
        QVERIFY2(!speaksEnglish(message), qPrintable(message));
        QCOMPARE(fileDigest(file()), before);
        if (outcome == Outcome::Refused)
            QCOMPARE(filesIn(m_dir->path()), beside);
    }

    // The check code on a closing's paper holds the journal to it: the
    // code verifies against the journal as recorded, and no longer once a
    // closing before it was edited and every digest after it made again.
    void checkCodeAgainstAChainMadeAgain()
    {
        makeJournal();
        QString digest;
        {
            RawSqlite raw(file(), QStringLiteral("QSQLITE_OPEN_READONLY"));
            digest = raw.value(u"SELECT digest FROM closing WHERE serial = 3"_qs).toString();
        }
        const QString code = codeOf(digest);
        const QString number = QString::number(QDate::currentDate().year()) + u"-000003"_qs;
        using journal::SlipCheck;
        {
            const auto journal = Journal::open(StoreLocation::sqlite(file()));
            const SlipCheck::Answer answer = SlipCheck::check(*journal, number, code);
            QCOMPARE(answer.verdict, SlipCheck::Verdict::Conforming);
            QVERIFY2(answer.text.endsWith(u" est conforme au journal."_qs), qPrintable(answer.text));
            QCOMPARE(SlipCheck::check(*journal, number, code.toLower().remove(u'-')).verdict,
                     SlipCheck::Verdict::Conforming);
            QCOMPARE(SlipCheck::check(*journal, u"2027-000099"_qs, code).verdict,
                     SlipCheck::Verdict::NotInJournal);
            QCOMPARE(SlipCheck::check(*journal, u"quarante-deux"_qs, code).verdict,
                     SlipCheck::Verdict::BadNumber);
        }
        {
            RawSqlite raw(file());
            for (const QString &step : rechained(raw, 2))
                QCOMPARE(raw.exec(step), QString());
        }
        // Read by a till that never saw the journal: only the paper can tell.
        QTemporaryDir otherTill;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, otherTill.path());
        const auto journal = Journal::open(StoreLocation::sqlite(file()));
        journal->waitForCheck();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QVERIFY2(!journal->isReadOnly(), "the chain made again passes the journal's own checks");
        const SlipCheck::Answer answer = SlipCheck::check(*journal, number, code);
        QCOMPARE(answer.verdict, SlipCheck::Verdict::Different);
        QVERIFY2(answer.text.contains(u"ne correspond pas au journal"_qs), qPrintable(answer.text));
    }

    // A real small disk filled up: however SQLite words the failure, the
    // save says the disk is full, and goes through once there is room.
    void fullDiskOnARealTmpfs_data()
    {
        QTest::addColumn<bool>("openBefore");
        QTest::newRow("the journal open when the disk fills") << true;
        QTest::newRow("the disk full before the journal opens") << false;
    }

    void fullDiskOnARealTmpfs()
    {
        QFETCH(bool, openBefore);
        if (geteuid() != 0)
            QSKIP("mounting a small tmpfs needs root");
        const QString mountPoint = file(u"petit-disque"_qs);
        QVERIFY(QDir().mkpath(mountPoint));
        if (QProcess::execute(u"mount"_qs,
                              {u"-t"_qs, u"tmpfs"_qs, u"-o"_qs, u"size=2m"_qs, u"tmpfs"_qs, mountPoint}) != 0)
            QSKIP("this machine cannot mount a tmpfs");
        struct Unmount
        {
            QString at;
            ~Unmount() { QProcess::execute(u"umount"_qs, {u"-l"_qs, at}); }
        } unmount{mountPoint};
        const QString journalFile = mountPoint + u"/journal.sqlite";
        const QString filler = mountPoint + u"/remplissage";
        std::unique_ptr<Journal> journal = Journal::open(StoreLocation::sqlite(journalFile));
        journal->record(QUuid::createUuid(), test::sampleClosing(42, 0));
        if (!openBefore)
            journal.reset(); // its log and the log's index go with it
        {
            // Everything the disk can still take.
            QFile f(filler);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            while (f.write(block) == block.size() && f.flush()) {
            }
        }
        QVERIFY(QStorageInfo(mountPoint).bytesAvailable() < 64 * 1024);
        closing::Entry entry = test::sampleClosing(42, 1).entry();
        entry.observations = QString(20000, u'é');
        const closing::Closing big(entry);
        const QUuid key = QUuid::createUuid();
        try {
            if (!journal)
                journal = Journal::open(StoreLocation::sqlite(journalFile));
            journal->record(key, big);
            QFAIL("a closing was recorded on a full disk");
        } catch (const JournalError &error) {
            QCOMPARE(error.kind(), Kind::DiskFull);
            QVERIFY2(error.message().contains(u"plein"_qs), qPrintable(error.message()));
            QVERIFY2(error.message().contains(mountPoint), qPrintable(error.message()));
        }
        QVERIFY(QFile::remove(filler));
        if (!journal)
            journal = Journal::open(StoreLocation::sqlite(journalFile));
        QCOMPARE(journal->record(key, big).serial, 2);
        QCOMPARE(journal->rows({}).size(), 2u);
    }
};

QTEST_GUILESS_MAIN(TestJournalAttacks)
#include "tst_journalattacks.moc"
