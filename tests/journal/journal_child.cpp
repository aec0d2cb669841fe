// A second program on the same journal, for the tests that need one:
//   journal_child record <file|uri> <run> <count> [till]
//       records closings sampleClosing(run, 0 ...), printing "recorded
//       <serial> <index>" once each is reported recorded;
//   journal_child hold-write <file>
//       holds the SQLite file's write lock until its input closes;
//   journal_child hold-exclusive <file>
//       holds the file in exclusive locking mode until its input closes.
#include "journal/Journal.h"
#include "tests/journal/SampleClosings.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>
#include <unistd.h>

using namespace kassando;

namespace {

journal::StoreLocation locationOf(const QString &where)
{
    return where.startsWith(u"postgres") ? journal::StoreLocation::postgres(where)
                                         : journal::StoreLocation::sqlite(where);
}

int record(const QString &where, int run, int count, int till)
{
    try {
        const auto journal = journal::Journal::open(locationOf(where));
        for (int index = 0; index < count; ++index) {
            const journal::ClosingNumber number =
                journal->record(test::sampleKey(run, index, till), test::sampleClosing(run, index, till));
            std::printf("recorded %lld %d\n", static_cast<long long>(number.serial), index);
            std::fflush(stdout);
        }
    } catch (const journal::JournalError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    return 0;
}

int hold(const QString &file, bool exclusive)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hold"));
        db.setDatabaseName(file);
        if (!db.open())
            return 2;
        QSqlQuery q(db);
        if (exclusive && !q.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")))
            return 2;
        if (!q.exec(exclusive ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE")))
            return 2;
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next())
            return 2;
        std::printf("holding\n");
        std::fflush(stdout);
        char byte;
        while (::read(0, &byte, 1) > 0) {
        }
        q.exec(QStringLiteral("ROLLBACK"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hold"));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args.at(1) == u"record")
        return record(args.at(2), args.at(3).toInt(), args.at(4).toInt(),
                      args.size() > 5 ? args.at(5).toInt() : 1);
    if (args.size() == 3 && args.at(1) == u"hold-write")
        return hold(args.at(2), false);
    if (args.size() == 3 && args.at(1) == u"hold-exclusive")
        return hold(args.at(2), true);
    std::fprintf(stderr, "usage: journal_child record|hold-write|hold-exclusive ...\n");
    return 1;
}
