// System sounds. The program beeps before its confirmation, on the franc
// conversion and when the about box opens; tests record the sounds instead.
#pragma once

#include <functional>

namespace kassando::platform {

// Sound identifiers, as the program names them.
enum BeepType : unsigned
{
    MB_OK = 0x00,
    MB_ICONHAND = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONASTERISK = 0x40,
};

void MessageBeep(unsigned type);

class SoundSeam
{
public:
    using Recorder = std::function<void(unsigned type)>;
    // While a recorder is set, sounds go to it instead of the speaker.
    static void setRecorder(Recorder recorder);
    static void reset();
};

} // namespace kassando::platform
