// The Windows registry functions, kept apart from the program's own registry
// names (RegistryStore.h names its roots, types and access rights as Windows
// does, which <windows.h> defines as macros).
//
// Every key is opened for reading only, in the registry's 64-bit view, so
// that a 64-bit program and a 32-bit one read the same values.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace kassando::platform::native {

enum class Root
{
    CurrentUser,
    LocalMachine,
};

struct Value
{
    std::uint32_t type = 0; // Windows' REG_* number
    QByteArray data;        // as stored (texts in UTF-16)
    bool readable = true;   // false: listed, but its data could not be fetched
};

bool canOpenForReading(Root root, const QString &path);
std::optional<Value> readValue(Root root, const QString &path, const QString &name);

} // namespace kassando::platform::native
