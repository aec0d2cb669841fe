// What the Windows suite does to Windows itself: writes registry keys, sets
// the user's number settings, sends the session and settings messages, reads
// the memory status. Kept apart from the program's headers, whose registry
// and message names <windows.h> defines as macros.
#pragma once

#include <QString>
#include <QtGui/qwindowdefs.h>

#include <cstdint>

namespace kassando::test::windows {

enum class Root
{
    CurrentUser,
    LocalMachine,
};
enum class View
{
    Bits64,
    Bits32,
};

// Each creates the key as needed; false when Windows refused.
bool writeText(Root root, const QString &path, const QString &name, const QString &text,
               bool expandable = false, View view = View::Bits64);
bool writeRaw(Root root, const QString &path, const QString &name, std::uint32_t type, const QByteArray &data,
              View view = View::Bits64);
bool removeValue(Root root, const QString &path, const QString &name, View view = View::Bits64);
bool removeTree(Root root, const QString &path, View view = View::Bits64);
// The text of a value, or a null string when there is none.
QString readText(Root root, const QString &path, const QString &name, View view = View::Bits64);

// The user's decimal symbol and digit grouping symbol, as the regional
// settings keep them.
QString userDecimal();
QString userThousands();
bool setUserSeparators(const QString &decimal, const QString &thousands);
// Broadcasts WM_SETTINGCHANGE with the area named in lParam to every
// top-level window, as the regional settings do; returns once they answered.
void broadcastSettingChange(const QString &area);

// WM_QUERYENDSESSION to a window: true when it lets the session end.
bool queryEndSession(WId window);
// WM_ENDSESSION: the session really ends (true) or was called off.
void endSession(WId window, bool ending);

struct Memory
{
    std::uint64_t total = 0;
    std::uint64_t available = 0;
    std::uint32_t load = 0;
};
Memory memoryStatus();

} // namespace kassando::test::windows
