#include "platform/events/windows/SettingsBroadcast.h"

#include "platform/events/Application.h"
#include "platform/events/Dispatch.h"

#include <windows.h>

#include <cwchar>

namespace kassando::platform {

namespace {
constexpr char kWindowsMessage[] = "windows_generic_MSG";
constexpr wchar_t kRegionalSettings[] = L"intl";
} // namespace

SettingsBroadcast::SettingsBroadcast(Application &app) : m_app(app) {}

bool SettingsBroadcast::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != kWindowsMessage)
        return false;
    const MSG *msg = static_cast<const MSG *>(message);
    if (msg->message != WM_SETTINGCHANGE || msg->lParam == 0 ||
        std::wcscmp(reinterpret_cast<const wchar_t *>(msg->lParam), kRegionalSettings) != 0)
        return false;
    // Each top-level window of the program receives the broadcast; reading
    // the separators again is the same each time. The message goes on to Qt.
    guard([this] {
        SetThreadLocale(LOCALE_USER_DEFAULT);
        Q_EMIT m_app.settingsChanged();
    });
    return false;
}

} // namespace kassando::platform
