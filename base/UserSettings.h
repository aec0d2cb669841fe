// The user's settings of the program, one place for every window that keeps
// some: the closing's shop, till and float, where the journal lives
// (journal::StoreLocation's keys). Qt keeps them in the user's
// configuration folder, as Kassando/Kassando.conf under Linux, and under the
// Kassando key of the user's registry under Windows.
#pragma once

#include <QSettings>
#include <QString>

namespace kassando {

class UserSettings
{
public:
    // The settings' folder and file (under Windows, the registry key).
    static QString name() { return QStringLiteral("Kassando"); }

    static QSettings open() { return QSettings(name(), name()); }
};

} // namespace kassando
