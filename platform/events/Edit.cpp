#include "platform/events/Edit.h"

#include "platform/events/Dispatch.h"

#include <QFocusEvent>

namespace kassando::platform {

Edit::Edit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &Edit::textHasChanged);
}

void Edit::writeText(const QString &text)
{
    if (text == this->text())
        return;
    setText(text); // emits textChanged, which runs the handler synchronously
}

void Edit::setOnChange(std::function<void()> handler)
{
    m_onChange = std::move(handler);
}

void Edit::textHasChanged()
{
    if (m_onChange)
        guard(m_onChange);
}

void Edit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The whole text is selected when the focus comes from elsewhere by the
    // keyboard or the program, so that typing replaces it; a mouse click
    // places the caret instead, and the focus coming back with its window
    // (after a box closed, say) leaves the text and caret as they were.
    const Qt::FocusReason reason = event->reason();
    const bool returning =
        (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) && m_focusLeftWithWindow;
    m_focusLeftWithWindow = false;
    if (reason != Qt::MouseFocusReason && !returning)
        selectAll();
}

void Edit::focusOutEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    m_focusLeftWithWindow = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    QLineEdit::focusOutEvent(event);
}

} // namespace kassando::platform
