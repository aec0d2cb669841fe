/*
 * Lets tests read and change the Windows side of things: registry values, the user's separators,
 * session messages and memory figures. Registry writes and removals open a key, use it and close
 * it again, so no handle is kept between calls. Changing the separators and announcing the change
 * are two steps: setUserSeparators() stores them, and broadcastSettingChange() tells the running
 * windows. The session calls send the question and the final word separately, in that order.
 */
#include "tests/windows/WindowsSide.h"

#include <windows.h>

namespace kassando::test::windows {

namespace {
HKEY rootKey(Root root)
{
    return root == Root::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}
REGSAM viewFlag(View view)
{
    return view == View::Bits32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
}
// Borrows the string's own buffer, so the pointer holds only while the text lives unchanged.
const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}
} // namespace

bool writeRaw(Root root, const QString &path, const QString &name, std::uint32_t type, const QByteArray &data,
              View view)
{
    HKEY key = nullptr;
    // Creates the key if it is missing, so callers need not prepare the path.
    if (RegCreateKeyExW(rootKey(root), wide(path), 0, nullptr, 0, KEY_WRITE | viewFlag(view), nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const LONG status = RegSetValueExW(key, wide(name), 0, type,
                                       reinterpret_cast<const BYTE *>(data.constData()), DWORD(data.size()));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

// The closing zero is counted in the size: "ab" is written as (2 + 1) * 2 = 6 bytes.
bool writeText(Root root, const QString &path, const QString &name, const QString &text, bool expandable,
               View view)
{
    // As Windows stores a text: UTF-16 with its closing zero.
    const QByteArray data(reinterpret_cast<const char *>(text.utf16()), (text.size() + 1) * 2);
    return writeRaw(root, path, name, expandable ? REG_EXPAND_SZ : REG_SZ, data, view);
}

bool removeValue(Root root, const QString &path, const QString &name, View view)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(rootKey(root), wide(path), 0, KEY_WRITE | viewFlag(view), &key) != ERROR_SUCCESS)
        return false;
    const LONG status = RegDeleteValueW(key, wide(name));
    RegCloseKey(key);
    // A value that is already absent counts as removed, but a key that cannot be opened gives
    // false above.
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool removeTree(Root root, const QString &path, View view)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(rootKey(root), wide(path), 0, KEY_ALL_ACCESS | viewFlag(view), &key) != ERROR_SUCCESS)
        return true; // nothing to remove
    // With no subkey named, this empties the key but leaves the key itself, which the last call
    // deletes.
    RegDeleteTreeW(key, nullptr);
    RegCloseKey(key);
    return RegDeleteKeyExW(rootKey(root), wide(path), viewFlag(view), 0) == ERROR_SUCCESS;
}

QString readText(Root root, const QString &path, const QString &name, View view)
{
    wchar_t buffer[512];
    // The size is in bytes, not characters. A text that does not fit makes the call fail and gives
    // a null string.
    DWORD size = sizeof buffer;
    if (RegGetValueW(rootKey(root), wide(path), wide(name),
                     RRF_RT_REG_SZ | (view == View::Bits32 ? RRF_SUBKEY_WOW6432KEY : RRF_SUBKEY_WOW6464KEY),
                     nullptr, buffer, &size) != ERROR_SUCCESS)
        return QString();
    return QString::fromWCharArray(buffer);
}

namespace {
QString localeText(LCTYPE type)
{
    wchar_t buffer[16];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 16);
    // The length includes the closing zero: for "," it is 2, and one character is kept.
    return length > 0 ? QString::fromWCharArray(buffer, length - 1) : QString();
}
} // namespace

QString userDecimal()
{
    return localeText(LOCALE_SDECIMAL);
}

QString userThousands()
{
    return localeText(LOCALE_STHOUSAND);
}

bool setUserSeparators(const QString &decimal, const QString &thousands)
{
    // The thousands separator is not written when the decimal one fails.
    return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, wide(decimal)) &&
           SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, wide(thousands));
}

void broadcastSettingChange(const QString &area)
{
    DWORD_PTR answer = 0;
    // Waits for the windows to answer, up to 5000 milliseconds for each.
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(wide(area)),
                        SMTO_NORMAL, 5000, &answer);
}

bool queryEndSession(WId window)
{
    return SendMessageW(reinterpret_cast<HWND>(window), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) != 0;
}

void endSession(WId window, bool ending)
{
    SendMessageW(reinterpret_cast<HWND>(window), WM_ENDSESSION, ending ? TRUE : FALSE, ENDSESSION_LOGOFF);
}

Memory memoryStatus()
{
    MEMORYSTATUSEX status{};
    // Windows requires the size to be filled in before the call, which fails otherwise.
    status.dwLength = sizeof status;
    GlobalMemoryStatusEx(&status);
    return {status.ullTotalPhys, status.ullAvailPhys, status.dwMemoryLoad};
}

} // namespace kassando::test::windows
