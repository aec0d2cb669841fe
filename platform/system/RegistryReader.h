// Reads text values from the registry, one value per call, over the current
// registry store.
//
// A read opens the key for reading only: the program never writes the
// registry, and asking for more would fail under an account that may read
// the key but not change it.
#pragma once

#include "base/Error.h"
#include "platform/system/RegistryStore.h"

#include <QString>

namespace kassando::platform {

// A value that exists but cannot be given as a text.
class ERegistryException : public Error
{
public:
    using Error::Error;
};

class RegistryReader
{
public:
    explicit RegistryReader(RegistryStore &store = RegistryStore::current());

    RegRootKey rootKey() const { return m_root; }
    void setRootKey(RegRootKey root) { m_root = root; }

    // The text of the value `name` of the key `keyPath` under the root key:
    //  - the key cannot be opened, or has no such value: `defaultValue`;
    //  - the value's data is empty: the empty text;
    //  - REG_SZ or REG_EXPAND_SZ: the text up to its first zero character,
    //    with nothing expanded;
    //  - any other type: raises "Type de données incorrect pour '<name>'";
    //  - data that cannot be fetched: raises "Erreur à l'obtention des
    //    données pour '<name>'".
    QString readString(const QString &keyPath, const QString &name, const QString &defaultValue) const;

private:
    RegistryStore &m_store;
    RegRootKey m_root = HKEY_CURRENT_USER;
};

} // namespace kassando::platform
