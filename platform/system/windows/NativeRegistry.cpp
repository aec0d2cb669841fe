/*
 * Opens a key, reads one value from it and closes it again within the same call, so no handle
 * outlives a call. readValue() asks for the data's size first, then fetches the data into a buffer
 * of that size. A missing key or value comes back as nothing, whereas a value whose data cannot be
 * fetched comes back with readable false and no data.
 */
#include "platform/system/windows/NativeRegistry.h"

#include <windows.h>

#include <memory>

namespace kassando::platform::native {

namespace {
constexpr REGSAM kReadAccess = KEY_READ | KEY_WOW64_64KEY;
// A value that keeps growing while it is read is given up after this many
// attempts.
constexpr int kReadAttempts = 4;

HKEY rootKey(Root root)
{
    return root == Root::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

struct KeyCloser
{
    // unique_ptr calls this only for a non-null key, so a failed open closes nothing.
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using Key = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

Key openForReading(Root root, const QString &path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(rootKey(root), wide(path), 0, kReadAccess, &key) != ERROR_SUCCESS)
        return nullptr;
    return Key(key);
}
} // namespace

bool canOpenForReading(Root root, const QString &path)
{
    return openForReading(root, path) != nullptr;
}

std::optional<Value> readValue(Root root, const QString &path, const QString &name)
{
    const Key key = openForReading(root, path);
    if (!key)
        return std::nullopt;
    DWORD type = REG_NONE;
    DWORD size = 0;
    LONG status = RegQueryValueExW(key.get(), wide(name), nullptr, &type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND)
        return std::nullopt;
    Value value;
    value.type = type;
    if (status != ERROR_SUCCESS) {
        value.readable = false;
        return value;
    }
    // ERROR_MORE_DATA leaves the size now needed in `size`, which the next turn allocates: a value
    // that grew from 10 to 24 bytes is read on the second turn.
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        value.data.resize(qsizetype(size));
        status = RegQueryValueExW(key.get(), wide(name), nullptr, &type,
                                  reinterpret_cast<BYTE *>(value.data.data()), &size);
        value.type = type;
        if (status == ERROR_SUCCESS) {
            // The value may have shrunk since its size was asked: only the bytes written are kept.
            value.data.resize(qsizetype(size));
            return value;
        }
        if (status != ERROR_MORE_DATA)
            break;
    }
    if (status == ERROR_FILE_NOT_FOUND) // removed meanwhile
        return std::nullopt;
    value.data.clear();
    value.readable = false;
    return value;
}

} // namespace kassando::platform::native
