// The system's own sound for a beep type: the desktop's bell on Linux
// (SystemBeep.cpp), the sound Windows plays for the type on Windows
// (windows/SystemBeep.cpp). The build takes one of the two.
#pragma once

namespace kassando::platform {

void systemBeep(unsigned type);

} // namespace kassando::platform
