/*
 * Tests a key press for Application::notify, which accepts and drops the event when the answer is
 * true.
 */
#include "platform/events/AltKeys.h"

#include <QKeyEvent>

#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace kassando::platform {

bool AltKeys::typesNothing(const QObject *receiver, const QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !receiver->isWidgetType())
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (!(modifiers & Qt::AltModifier) || (modifiers & (Qt::ControlModifier | Qt::GroupSwitchModifier)))
        return false;
    const QString text = key->text();
    // all_of holds for an empty string, so emptiness is tested apart, or Alt+F4 would be dropped;
    // Alt+Enter passes because its carriage return is not printable.
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); }))
        return false;
    return !qobject_cast<const QMenu *>(receiver) && !qobject_cast<const QMenuBar *>(receiver);
}

} // namespace kassando::platform
