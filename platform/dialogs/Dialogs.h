// The modal boxes through which the program speaks to the user: the plain
// message dialog, the confirmation dialog, the error box and the last-resort
// box of a failed start-up.
//
// Every box goes through runDialog(), which is also the seam for tests: an
// answerer replaces the real box (and sees what it would have shown), an
// inspector gets the real box once it is on screen.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kassando::platform {

class MessageDialog;

// Results of a box, by the button or gesture that closed it.
enum ModalResult : int
{
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2, // the close box, the system menu or Alt+F4
    mrYes = 6,
    mrNo = 7,
};

enum class MsgDlgType
{
    mtWarning,
    mtError,
    mtInformation,
    mtConfirmation,
    mtCustom
};

enum MsgDlgButton : unsigned
{
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3
};
using MsgDlgButtons = unsigned;

enum class DialogKind
{
    Message,          // ShowMessage: caption = title, one OK, no icon
    Confirmation,     // MessageDlg with the confirmation kind
    Error,            // the central error display
    ApplicationError, // the last-resort report of a failed start-up
};

struct DialogRequest
{
    DialogKind kind;
    QString caption;
    QString text;
    QStringList buttons; // texts, left to right
};

class DialogSeam
{
public:
    using Answerer = std::function<int(const DialogRequest &)>;
    using Inspector = std::function<void(MessageDialog &)>;

    static void setAnswerer(Answerer answerer);
    static void setInspector(Inspector inspector);
    static void reset();
};

// The application title, the caption of the plain message dialog and of the
// error box. The boxes keep it; the program sets it through the application
// object (Application::setTitle).
QString applicationTitle();
void setApplicationTitle(const QString &title);

// Shows a box and returns its result; the single way every box is shown.
int runDialog(const DialogRequest &request);

// Shows text in the plain message dialog and returns when it is closed.
void ShowMessage(const QString &text);

// Shows a message dialog and returns the result of the button that closed it.
int MessageDlg(const QString &text, MsgDlgType type, MsgDlgButtons buttons, int helpContext);

} // namespace kassando::platform
