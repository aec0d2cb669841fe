#include "platform/system/RegistrySystemStore.h"

#include "platform/system/windows/NativeRegistry.h"

namespace kassando::platform {

namespace {
// Windows NT keeps the registered owner and organisation here; the older
// Windows kept them under the program's key, where Windows NT may still
// hold an empty copy.
const QString kWindowsNtCurrentVersionKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");

std::optional<native::Root> nativeRoot(RegRootKey root)
{
    switch (root) {
    case HKEY_CURRENT_USER:
        return native::Root::CurrentUser;
    case HKEY_LOCAL_MACHINE:
        return native::Root::LocalMachine;
    }
    return std::nullopt;
}

bool isRegistration(RegRootKey root, const QString &path, const QString &name)
{
    return root == HKEY_LOCAL_MACHINE && path.compare(kCurrentVersionKey, Qt::CaseInsensitive) == 0 &&
           (name.compare(kRegisteredOwner, Qt::CaseInsensitive) == 0 ||
            name.compare(kRegisteredOrganization, Qt::CaseInsensitive) == 0);
}

RegValue fromNative(const native::Value &value)
{
    RegValue converted;
    converted.type = RegDataType(value.type);
    converted.readable = value.readable;
    if (value.type == REG_SZ || value.type == REG_EXPAND_SZ || value.type == REG_MULTI_SZ) {
        // UTF-16 as stored, to the UTF-8 of the program's values; an odd
        // last byte is no character and is dropped.
        const QString text(reinterpret_cast<const QChar *>(value.data.constData()), value.data.size() / 2);
        converted.data = text.toUtf8();
    } else {
        converted.data = value.data;
    }
    return converted;
}
} // namespace

bool RegistrySystemStore::canOpen(RegRootKey root, const QString &path, RegAccess access) const
{
    // The program only reads: a key is never opened for writing.
    const std::optional<native::Root> r = nativeRoot(root);
    return r && (access & ~KEY_READ) == 0 && native::canOpenForReading(*r, path);
}

std::optional<RegValue> RegistrySystemStore::value(RegRootKey root, const QString &path,
                                                   const QString &name) const
{
    const std::optional<native::Root> r = nativeRoot(root);
    if (!r)
        return std::nullopt;
    std::optional<native::Value> found;
    if (isRegistration(root, path, name))
        found = native::readValue(*r, kWindowsNtCurrentVersionKey, name);
    if (!found)
        found = native::readValue(*r, path, name);
    if (!found)
        return std::nullopt;
    return fromNative(*found);
}

} // namespace kassando::platform
