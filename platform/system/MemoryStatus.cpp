/*
 * Fills the memory status from the machine, or from a substitute source while one is set. Both
 * paths compute the load with memoryLoad(), and parseMeminfo() turns the text of /proc/meminfo
 * into the byte counts it needs.
 */
#include "platform/system/MemoryStatus.h"

#include "base/SeamResets.h"
#include "platform/system/MachineMemory.h"

#include <QByteArray>
#include <QList>

namespace kassando::platform {

namespace {
constexpr std::uint64_t kKibibyte = 1024;
constexpr std::uint64_t kWholePercent = 100;

MemoryStatusSeam::Source &source()
{
    static MemoryStatusSeam::Source s;
    return s;
}

// "   16318460 kB" -> bytes; nothing read gives 0.
std::uint64_t kibibytesOf(QByteArrayView rest)
{
    // Trimming comes first, so that the first blank found is the one before the unit: "16318460
    // kB" is cut at 8 and gives 16318460 x 1024 = 16710103040.
    const QByteArray field = rest.trimmed().toByteArray();
    const qsizetype unit = field.indexOf(' ');
    bool ok = false;
    const qulonglong value = (unit >= 0 ? field.left(unit) : field).toULongLong(&ok, 10);
    return ok ? std::uint64_t(value) * kKibibyte : 0;
}
} // namespace

PhysicalMemory parseMeminfo(QByteArrayView text)
{
    PhysicalMemory memory;
    const QList<QByteArray> lines = text.toByteArray().split('\n');
    for (const QByteArray &line : lines) {
        const qsizetype colon = line.indexOf(':');
        // Skips lines without a name, such as the empty piece after the final line feed.
        if (colon < 0)
            continue;
        const QByteArrayView name = QByteArrayView(line).first(colon);
        const QByteArrayView rest = QByteArrayView(line).sliced(colon + 1);
        if (name == "MemTotal")
            memory.total = kibibytesOf(rest);
        else if (name == "MemAvailable")
            memory.available = kibibytesOf(rest);
    }
    return memory;
}

std::uint32_t memoryLoad(const PhysicalMemory &memory)
{
    // Guards the division against a zero total and the unsigned subtraction against wrapping
    // round.
    if (memory.total == 0 || memory.available >= memory.total)
        return 0;
    // The product cannot overflow before the total reaches 2^57 bytes.
    const std::uint64_t used = memory.total - memory.available;
    // Multiplying before dividing keeps the fraction: 12000 used of 16000 gives 1200000 / 16000 =
    // 75, where dividing first would give 0.
    return std::uint32_t(used * kWholePercent / memory.total);
}

void GlobalMemoryStatus(TMemoryStatus &status)
{
    if (!source()) {
        machineMemoryStatus(status);
        return;
    }
    const PhysicalMemory memory = source()();
    status.ullTotalPhys = memory.total;
    status.ullAvailPhys = memory.available;
    status.dwMemoryLoad = memoryLoad(memory);
}

void MemoryStatusSeam::setSource(Source s)
{
    source() = std::move(s);
}

void MemoryStatusSeam::reset()
{
    source() = nullptr;
}

namespace {
[[maybe_unused]] const bool kSeamRegistered = registerSeamReset(&MemoryStatusSeam::reset);
} // namespace

} // namespace kassando::platform
