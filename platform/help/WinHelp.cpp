/*
 * Routes help commands to a single viewer, or to a recorder while one is set. The viewer is
 * created at the first request for contents and reused until its owner window destroys it; the
 * guarded pointer then turns null and the next request creates another.
 */
#include "platform/help/WinHelp.h"

#include "base/SeamResets.h"

#include "platform/help/HelpViewer.h"

#include <QPointer>
#include <QWidget>

namespace kassando::platform {

namespace {
HelpSeam::Recorder &recorder()
{
    static HelpSeam::Recorder r;
    return r;
}

QPointer<HelpViewer> &viewer()
{
    static QPointer<HelpViewer> v;
    return v;
}
} // namespace

void HelpSeam::setRecorder(Recorder r)
{
    recorder() = std::move(r);
}

void HelpSeam::reset()
{
    recorder() = nullptr;
}

namespace {
[[maybe_unused]] const bool kSeamRegistered = registerSeamReset(&HelpSeam::reset);
} // namespace

bool WinHelp(QWidget *owner, const QString &helpFile, unsigned command, unsigned long data)
{
    if (recorder()) {
        // The recorder gets every command, even those the switch below would refuse, and the
        // caller is told true.
        recorder()({owner, helpFile, command, data});
        return true;
    }
    switch (command) {
    case HELP_CONTENTS:
        if (!viewer())
            viewer() = new HelpViewer(owner);
        viewer()->showContents(helpFile);
        return true;
    case HELP_QUIT:
        // Closes the viewer if this program opened it; nothing otherwise.
        if (viewer())
            viewer()->close();
        return true;
    default:
        return false;
    }
}

} // namespace kassando::platform
