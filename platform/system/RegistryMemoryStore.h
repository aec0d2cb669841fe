// A registry store held in memory, filled by whoever creates it. Tests use
// it to give the registry reader exactly the keys and values a case needs.
#pragma once

#include "platform/system/RegistryStore.h"

#include <QMap>

namespace kassando::platform {

class RegistryMemoryStore : public RegistryStore
{
public:
    // Creates the key if needed; `granted` is the access it allows (an
    // account that may only read the key is granted KEY_READ).
    void addKey(RegRootKey root, const QString &path, RegAccess granted = KEY_ALL_ACCESS);
    void removeKey(RegRootKey root, const QString &path);
    // Creates the key with full access if it does not exist yet.
    void setValue(RegRootKey root, const QString &path, const QString &name, const RegValue &value);
    void removeValue(RegRootKey root, const QString &path, const QString &name);

    bool canOpen(RegRootKey root, const QString &path, RegAccess access) const override;
    std::optional<RegValue> value(RegRootKey root, const QString &path, const QString &name) const override;

private:
    struct Key
    {
        RegAccess granted = KEY_ALL_ACCESS;
        QMap<QString, RegValue> values; // by folded name
    };
    static QString keyOf(RegRootKey root, const QString &path);

    QMap<QString, Key> m_keys; // by root and folded path
};

} // namespace kassando::platform
