// The machine's own memory status, read afresh at each call: on Linux from
// /proc/meminfo (MachineMemory.cpp), on Windows from GlobalMemoryStatusEx
// (windows/MachineMemory.cpp). The build takes one of the two.
#pragma once

#include "platform/system/MemoryStatus.h"

namespace kassando::platform {

void machineMemoryStatus(TMemoryStatus &status);

} // namespace kassando::platform
