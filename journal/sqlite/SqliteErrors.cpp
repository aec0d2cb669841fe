#include "journal/sqlite/SqliteErrors.h"

#include <QDir>
#include <QStorageInfo>

namespace kassando::journal {

namespace {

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

QString detail(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    text.replace(u'\n', u' ');
    return text;
}

// Less room than this left beside the journal: a failed write is the disk
// being full (SQLite needs a few pages for the log and its index).
constexpr qint64 kRoomNeeded = 256 * 1024;

bool diskLooksFull(const JournalMessages &messages)
{
    QStorageInfo storage(QDir::fromNativeSeparators(messages.folder()));
    storage.refresh();
    return storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < kRoomNeeded;
}

} // namespace

JournalError sqliteFailure(const JournalMessages &messages, const QSqlError &error, Activity activity)
{
    using Kind = JournalError::Kind;
    const QString text = detail(error);
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case kBusy:
    case kLocked:
        return {Kind::Locked, messages.fileLocked(activity)};
    case kFull:
        return {Kind::DiskFull, messages.diskFull(activity)};
    case kReadOnly:
    case kPerm:
    case kCantOpen:
        return {Kind::Unwritable, messages.fileUnwritable(activity, text)};
    case kCorrupt:
        // SQLite's own words are English: the sentence says it in French.
        return {Kind::Corrupted,
                messages.fileDamaged(activity, QStringLiteral("son contenu est abîmé ou tronqué"))};
    case kNotADb:
        return {
            Kind::Corrupted,
            messages.fileDamaged(activity, QStringLiteral("ce n\u2019est pas une base de données SQLite"))};
    case kIoErr:
        // A full disk is often reported as a failed write, not as full.
        if (diskLooksFull(messages))
            return {Kind::DiskFull, messages.diskFull(activity)};
        return {Kind::Other, messages.diskRefused(activity, text)};
    default:
        break;
    }
    return {Kind::Other, messages.other(activity, text)};
}

QSqlError sqliteDiskError()
{
    return QSqlError(QStringLiteral("disk I/O error"), QStringLiteral("disk I/O error"),
                     QSqlError::StatementError, QString::number(kIoErr));
}

} // namespace kassando::journal
