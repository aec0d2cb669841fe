// What Windows broadcasts to a running program that Qt does not pass on:
// a change of the regional settings (WM_SETTINGCHANGE, once WM_WININICHANGE,
// naming "intl"). The filter turns it into the application object's
// settingsChanged(), after putting the thread back on the user's locale, so
// that the number separators are read again while the broadcast is
// dispatched; no field is rewritten.
//
// The end of the session needs nothing here: Qt answers WM_QUERYENDSESSION
// through QGuiApplication::commitDataRequest and ends the event loop on
// WM_ENDSESSION, which the application object sees as a quit from outside.
#pragma once

#include <QAbstractNativeEventFilter>

namespace kassando::platform {

class Application;

class SettingsBroadcast : public QAbstractNativeEventFilter
{
public:
    explicit SettingsBroadcast(Application &app);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    Application &m_app;
};

} // namespace kassando::platform
