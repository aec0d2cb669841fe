#include "platform/system/MachineMemory.h"

#include <QFile>

namespace kassando::platform {

namespace {
const QString kMeminfoPath = QStringLiteral("/proc/meminfo");

PhysicalMemory machineMemory()
{
    QFile file(kMeminfoPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // /proc files report a size of 0: read to the end.
    return parseMeminfo(file.readAll());
}
} // namespace

void machineMemoryStatus(TMemoryStatus &status)
{
    const PhysicalMemory memory = machineMemory();
    status.ullTotalPhys = memory.total;
    status.ullAvailPhys = memory.available;
    status.dwMemoryLoad = memoryLoad(memory);
}

} // namespace kassando::platform
