#include "platform/system/Sound.h"

#include "base/SeamResets.h"

#include <QApplication>

namespace kassando::platform {

namespace {
SoundSeam::Recorder &recorder()
{
    static SoundSeam::Recorder r;
    return r;
}
} // namespace

void MessageBeep(unsigned type)
{
    if (recorder()) {
        recorder()(type);
        return;
    }
    // The desktop has one bell; every sound of the program rings it.
    QApplication::beep();
}

void SoundSeam::setRecorder(Recorder r)
{
    recorder() = std::move(r);
}

void SoundSeam::reset()
{
    recorder() = nullptr;
}

namespace {
[[maybe_unused]] const bool kSeamRegistered = registerSeamReset(&SoundSeam::reset);
} // namespace

} // namespace kassando::platform
