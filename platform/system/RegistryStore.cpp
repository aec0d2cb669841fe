/*
 * Builds registry values in their stored form and holds the process-wide pointer that decides
 * which store readers get. A null pointer means the system's store, so the seam reset registered
 * at the end only has to clear it.
 */
#include "platform/system/RegistryStore.h"

#include "base/SeamResets.h"

#include "platform/system/RegistrySystemStore.h"

namespace kassando::platform {

namespace {
RegistryStore *g_current = nullptr;
} // namespace

RegValue RegValue::text(const QString &text, RegDataType type)
{
    QByteArray data = text.toUtf8();
    data.append('\0');
    return {type, data, true};
}

RegValue RegValue::dword(std::uint32_t value)
{
    QByteArray data(4, '\0');
    // Low byte first whatever the host's byte order: 0x00000102 is stored as 02 01 00 00.
    for (int i = 0; i < 4; ++i)
        data[i] = char((value >> (8 * i)) & 0xFFu);
    return {REG_DWORD, data, true};
}

RegistryStore::~RegistryStore() = default;

RegistryStore &RegistryStore::current()
{
    static RegistrySystemStore system;
    return g_current ? *g_current : system;
}

void RegistryStore::setCurrent(RegistryStore *store)
{
    // Not owned: the caller keeps the store alive while it is current.
    g_current = store;
}

namespace {
// The system's registry store back.
[[maybe_unused]] const bool kSeamRegistered = registerSeamReset([] { RegistryStore::setCurrent(nullptr); });
} // namespace

} // namespace kassando::platform
