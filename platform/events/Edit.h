// A single-line edit field with the program's event model.
//
// A program write (writeText) compares the new text with the current one,
// exactly; when they are equal nothing happens, otherwise the text is
// replaced and the field's change handler runs to its end before the write
// returns. The user's editing runs the handler once per change of the text.
// An error escaping the handler ends only the handler: the central error
// display shows it and the write returns normally.
//
// The selection is painted only while the field's window is active, so a box
// or another program never sits over a highlighted field; the selection
// itself is kept and shows again when the window comes back.
#pragma once

#include <QLineEdit>

#include <functional>

namespace kassando::platform {

class Edit : public QLineEdit
{
    Q_OBJECT
public:
    explicit Edit(QWidget *parent = nullptr);

    void writeText(const QString &text);

    // The change event. Set once the field's initial text is in place, so
    // that building a window runs no handler.
    void setOnChange(std::function<void()> handler);
    const std::function<void()> &onChange() const { return m_onChange; }

protected:
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void textHasChanged();
    void hideInactiveSelection();

    std::function<void()> m_onChange;
    bool m_focusLeftWithWindow = false;
};

} // namespace kassando::platform
