#include "platform/system/MachineMemory.h"

#include <windows.h>

namespace kassando::platform {

void machineMemoryStatus(TMemoryStatus &status)
{
    // Windows' own figures, its share in use included.
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    if (!GlobalMemoryStatusEx(&memory)) {
        status = TMemoryStatus{};
        return;
    }
    status.ullTotalPhys = memory.ullTotalPhys;
    status.ullAvailPhys = memory.ullAvailPhys;
    status.dwMemoryLoad = memory.dwMemoryLoad;
}

} // namespace kassando::platform
