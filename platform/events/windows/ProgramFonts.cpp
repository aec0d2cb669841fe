/*
 * Adds the shipped font files to Qt's font database once per process, then substitutes another
 * family if the design one is still unknown.
 */
#include "platform/events/windows/ProgramFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace kassando::platform {

namespace {
const QString kFontFolder = QStringLiteral("fonts");
const QString kFontFiles = QStringLiteral("*.ttf");
const QString kDesignFamily = QStringLiteral("Liberation Sans");
const QString kMetricTwin = QStringLiteral("Arial"); // the same widths, on every Windows
} // namespace

void registerProgramFonts()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    const QDir folder(QDir(QCoreApplication::applicationDirPath()).filePath(kFontFolder));
    const QStringList files = folder.entryList({kFontFiles}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        QFontDatabase::addApplicationFont(folder.filePath(file));
    // Tested after the loop so that files just added count; a missing folder lists no files, and
    // then only an installed copy of the family avoids the substitution.
    if (!QFontDatabase::hasFamily(kDesignFamily))
        QFont::insertSubstitution(kDesignFamily, kMetricTwin);
}

} // namespace kassando::platform
