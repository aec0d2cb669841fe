// The registry of this system, as far as the program reads it.
//
// Linux has no registry; the one key the about box reads is presented from
// what the system knows, read afresh at every look-up:
//
//   HKEY_LOCAL_MACHINE\SOFTWARE\MICROSOFT\Windows\CurrentVersion
//     RegisteredOwner         REG_SZ  the user's full name from the account
//                                     database (the first field of the
//                                     GECOS entry), or the login name when
//                                     that is empty; missing when the
//                                     account has no entry
//     RegisteredOrganization  REG_SZ  the ORGANIZATION environment variable;
//                                     missing when it is not set
//
// The key may be read, never written.
//
// On Windows (windows/RegistrySystemStore.cpp) the store is the real
// registry: any key under the two roots, opened for reading only, in the
// 64-bit view. Windows NT keeps the registered owner and organisation under
// "SOFTWARE\Microsoft\Windows NT\CurrentVersion" (the key above is where
// the older Windows kept them, and may hold empty copies): they are read
// from there, and from the key above only when Windows NT lacks them.
#pragma once

#include "platform/system/RegistryStore.h"

#include <QtGlobal>

namespace kassando::platform {

class RegistrySystemStore : public RegistryStore
{
public:
    bool canOpen(RegRootKey root, const QString &path, RegAccess access) const override;
    std::optional<RegValue> value(RegRootKey root, const QString &path, const QString &name) const override;

#ifndef Q_OS_WIN
    // The owner's name from an account entry: the GECOS field up to its
    // first comma, or the login name when that part is empty.
    static QString ownerFromAccount(const QByteArray &gecos, const QByteArray &login);

private:
    static bool isCurrentVersionKey(RegRootKey root, const QString &path);
    static std::optional<QString> accountOwner();
#endif
};

} // namespace kassando::platform
