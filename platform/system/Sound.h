// System sounds. The program beeps before its confirmation, on the franc
// conversion and when the about box opens; tests record the sounds instead.
#pragma once

#include <functional>

namespace kassando::platform {

// The sounds the program makes: the default beep, and the question's before
// the confirmation.
enum BeepType : unsigned
{
    MB_OK = 0x00,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30, // a command refused: the closing's print or copy with a bad field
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
