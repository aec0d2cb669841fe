// The window of every modal box: an optional system icon at the top left,
// the text to its right, and one centred row of equal-width buttons. The
// text lies on one line up to half its screen's width, then wraps (a word
// too long for a line breaks anywhere); a text taller than the screen
// scrolls inside the box. Fixed size, no minimize or maximize box, centred
// on the screen.
#pragma once

#include "platform/dialogs/Dialogs.h"

#include <QDialog>
#include <QList>

class QPushButton;
class QScreen;
class QTextEdit;

namespace kassando::platform {

class MessageDialog : public QDialog
{
    Q_OBJECT
public:
    struct Button
    {
        QString text;
        int result;
        bool isDefault; // Enter chooses it unless another button has the focus
        bool isCancel;  // Escape chooses it
    };

    MessageDialog(const DialogRequest &request, QWidget *parent = nullptr);

    DialogKind kind() const { return m_kind; }
    QString text() const;
    QList<QPushButton *> buttons() const { return m_buttons; }

    // The buttons each kind of box has, left to right.
    static QList<Button> buttonsFor(DialogKind kind);

public Q_SLOTS:
    // The close box, the system menu and Alt+F4 end up here.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildButtons(const QList<Button> &specs);
    int buttonSpacing() const;
    static QScreen *screenOf(const QWidget *parent);
    void fitText(const QString &caption, const QScreen *screen);

    DialogKind m_kind;
    QList<QPushButton *> m_buttons;
    QList<Button> m_specs;
    QTextEdit *m_text = nullptr;
};

} // namespace kassando::platform
