#include "platform/system/SystemBeep.h"

#include <windows.h>

namespace kassando::platform {

void systemBeep(unsigned type)
{
    // The sound the user chose for the type in Windows' sound settings (the
    // question's for MB_ICONQUESTION, the default beep for MB_OK).
    ::MessageBeep(type);
}

} // namespace kassando::platform
