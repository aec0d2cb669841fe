/*
 * Sends a beep to the recorder when one is set and to systemBeep() otherwise, never to both; the
 * registered seam reset empties the recorder, so that sounds reach the system again.
 */
#include "platform/system/Sound.h"

#include "base/SeamResets.h"
#include "platform/system/SystemBeep.h"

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
    systemBeep(type);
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
