// A key pressed with Alt is a command or nothing. The commands (a menu's
// letter, a field's caption, a button's letter) are shortcuts, which take
// the key before any widget sees it; a key with Alt that reaches a widget
// is no command, and types nothing: no letter in a field, no jump in a list
// or a table. AltGr (Ctrl+Alt on Windows, its own key on X11) still types
// its characters, and a key with Alt but no text (Alt+F4, Alt+↓) does what
// it does. Menus, which answer their own letters, keep them.
#pragma once

class QEvent;
class QObject;

namespace kassando::platform {

class AltKeys
{
public:
    // Whether this event, sent to receiver, is a key with Alt that would
    // type: the application drops it.
    static bool typesNothing(const QObject *receiver, const QEvent *event);
};

} // namespace kassando::platform
