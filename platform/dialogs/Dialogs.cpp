/*
 * Turns a request into a modal box and hands back its result code. ShowMessage() and MessageDlg()
 * only build the request; runDialog() completes it, then gives it to an installed answerer or runs
 * a MessageDialog. The title and both hooks last for the whole process, and DialogSeam::reset()
 * clears the hooks but keeps the title.
 */
#include "platform/dialogs/Dialogs.h"

#include "base/SeamResets.h"

#include "platform/dialogs/MessageDialog.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace kassando::platform {

namespace {
QString g_applicationTitle;

DialogSeam::Answerer &answerer()
{
    // Built on first call, so static initialisers elsewhere can use it in any order.
    static DialogSeam::Answerer a;
    return a;
}

DialogSeam::Inspector &inspector()
{
    static DialogSeam::Inspector i;
    return i;
}

DialogRequest withButtons(DialogRequest request)
{
    // Button texts passed in by a caller are discarded; the kind alone decides them.
    request.buttons.clear();
    for (const MessageDialog::Button &b : MessageDialog::buttonsFor(request.kind))
        request.buttons.append(b.text);
    return request;
}
} // namespace

void DialogSeam::setAnswerer(Answerer a)
{
    answerer() = std::move(a);
}

void DialogSeam::setInspector(Inspector i)
{
    inspector() = std::move(i);
}

void DialogSeam::reset()
{
    answerer() = nullptr;
    inspector() = nullptr;
}

namespace {
[[maybe_unused]] const bool kSeamRegistered = registerSeamReset(&DialogSeam::reset);
} // namespace

QString applicationTitle()
{
    return g_applicationTitle;
}

void setApplicationTitle(const QString &title)
{
    g_applicationTitle = title;
}

int runDialog(const DialogRequest &request)
{
    const DialogRequest full = withButtons(request);
    if (answerer())
        return answerer()(full);

    // Owned by the active window so that the box stays above it; exec()
    // makes it application-modal, which disables every other window.
    QPointer<MessageDialog> box = new MessageDialog(full, QApplication::activeWindow());
    if (inspector()) {
        // Queued before exec() blocks, it fires inside the box's own event loop. The hook is
        // tested again because it may have been cleared meanwhile.
        QTimer::singleShot(0, box, [box] {
            if (box && inspector())
                inspector()(*box);
        });
    }
    const int result = box->exec();
    // If the parent window destroyed the box during exec(), the QPointer is null and this does
    // nothing.
    delete box;
    return result;
}

void ShowMessage(const QString &text)
{
    runDialog({DialogKind::Message, applicationTitle(), text, {}});
}

int MessageDlg(const QString &text, MsgDlgType type, MsgDlgButtons buttons, int helpContext)
{
    // The program asks only yes/no confirmations; that is the one kind of
    // message dialog this layer draws.
    Q_UNUSED(helpContext)
    Q_ASSERT(type == MsgDlgType::mtConfirmation && buttons == (mbYes | mbNo));
    Q_UNUSED(type)
    Q_UNUSED(buttons)
    return runDialog({DialogKind::Confirmation, QStringLiteral("Confirmation"), text, {}});
}

} // namespace kassando::platform
