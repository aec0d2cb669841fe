// The memory status of the machine: total and available physical memory,
// and the share of it in use.
//
// Byte counts are 64 bits wide: a machine may hold far more than the 4 GiB
// a 32-bit count can tell.
#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <functional>

namespace kassando::platform {

struct PhysicalMemory
{
    std::uint64_t total = 0;     // bytes
    std::uint64_t available = 0; // bytes that can be had without swapping
};

struct TMemoryStatus
{
    std::uint32_t dwMemoryLoad = 0; // share of physical memory in use, 0 to 100
    std::uint64_t ullTotalPhys = 0;
    std::uint64_t ullAvailPhys = 0;
};

// Fills the status from the machine (or from the seam's source).
void GlobalMemoryStatus(TMemoryStatus &status);

// The share in use, in whole percent cut toward zero:
// (total - available) x 100 / total; 0 when the total is unknown.
std::uint32_t memoryLoad(const PhysicalMemory &memory);

// MemTotal and MemAvailable of a /proc/meminfo text, in bytes; a field
// that is missing or unreadable counts 0.
PhysicalMemory parseMeminfo(QByteArrayView text);

class MemoryStatusSeam
{
public:
    using Source = std::function<PhysicalMemory()>;
    // While a source is set, the status is computed from its figures
    // instead of the machine's.
    static void setSource(Source source);
    static void reset();
};

} // namespace kassando::platform
