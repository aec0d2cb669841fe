/*
 * Keeps keys in one flat map, where each entry holds its granted access and its values. Writers
 * and readers build their map keys with the same helpers, which is what makes lookups ignore case.
 */
#include "platform/system/RegistryMemoryStore.h"

namespace kassando::platform {

namespace {
// Key paths and value names are compared without regard to case.
QString folded(const QString &name)
{
    return name.toCaseFolded();
}
} // namespace

QString RegistryMemoryStore::keyOf(RegRootKey root, const QString &path)
{
    // The root is written in hexadecimal: HKEY_LOCAL_MACHINE with "Software\Test" gives
    // "80000002\software\test".
    return QString::number(std::uint32_t(root), 16) + QLatin1Char('\\') + folded(path);
}

void RegistryMemoryStore::addKey(RegRootKey root, const QString &path, RegAccess granted)
{
    // On a key that exists, only the access changes and its values stay.
    m_keys[keyOf(root, path)].granted = granted;
}

void RegistryMemoryStore::removeKey(RegRootKey root, const QString &path)
{
    // Drops the key's values too; deeper paths are entries of their own and remain.
    m_keys.remove(keyOf(root, path));
}

void RegistryMemoryStore::setValue(RegRootKey root, const QString &path, const QString &name,
                                   const RegValue &value)
{
    m_keys[keyOf(root, path)].values.insert(folded(name), value);
}

void RegistryMemoryStore::removeValue(RegRootKey root, const QString &path, const QString &name)
{
    const auto key = m_keys.find(keyOf(root, path));
    if (key != m_keys.end())
        key->values.remove(folded(name));
}

bool RegistryMemoryStore::canOpen(RegRootKey root, const QString &path, RegAccess access) const
{
    const auto key = m_keys.constFind(keyOf(root, path));
    // Any requested bit that was not granted refuses the key: KEY_ALL_ACCESS (3) on a KEY_READ (1)
    // key leaves 2.
    return key != m_keys.constEnd() && (access & ~key->granted) == 0;
}

std::optional<RegValue> RegistryMemoryStore::value(RegRootKey root, const QString &path,
                                                   const QString &name) const
{
    // The granted access is not checked here; callers ask canOpen() first.
    const auto key = m_keys.constFind(keyOf(root, path));
    if (key == m_keys.constEnd())
        return std::nullopt;
    const auto found = key->values.constFind(folded(name));
    if (found == key->values.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace kassando::platform
