#include "platform/events/Edit.h"

#include "platform/events/Dispatch.h"

#include <QEvent>
#include <QFocusEvent>

namespace kassando::platform {

Edit::Edit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &Edit::textHasChanged);
    hideInactiveSelection();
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

void Edit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        hideInactiveSelection(); // the colours were set anew
}

void Edit::hideInactiveSelection()
{
    // A field paints with its palette's inactive colours whenever its window
    // is not the active one or is blocked by a modal box; there the
    // selection takes the field's own background and text colours, so it
    // does not show. Within the active window a field that loses the focus
    // to another one drops its selection anyway; only its own context menu
    // leaves it, as the menu acts on it.
    QPalette pal = palette();
    const QColor base = pal.color(QPalette::Inactive, QPalette::Base);
    const QColor text = pal.color(QPalette::Inactive, QPalette::Text);
    if (pal.color(QPalette::Inactive, QPalette::Highlight) == base &&
        pal.color(QPalette::Inactive, QPalette::HighlightedText) == text)
        return;
    pal.setColor(QPalette::Inactive, QPalette::Highlight, base);
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
    setPalette(pal);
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
