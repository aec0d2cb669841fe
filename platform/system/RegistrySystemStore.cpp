/*
 * Answers look-ups of two value names under one registry path, taking their texts from the account
 * database and the environment. canOpen and value share the same root-and-path test, so a path
 * that one refuses has no values in the other. An empty optional means a missing value, which is
 * not the same as a present but empty text.
 */
#include "platform/system/RegistrySystemStore.h"

#include <QtGlobal>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace kassando::platform {

namespace {
constexpr long kFallbackAccountBuffer = 16384;
constexpr char kOrganizationVariable[] = "ORGANIZATION";
} // namespace

bool RegistrySystemStore::isCurrentVersionKey(RegRootKey root, const QString &path)
{
    return root == HKEY_LOCAL_MACHINE && path.compare(kCurrentVersionKey, Qt::CaseInsensitive) == 0;
}

bool RegistrySystemStore::canOpen(RegRootKey root, const QString &path, RegAccess access) const
{
    // Clearing the KEY_READ bits leaves whatever is asked beyond reading; a single leftover bit
    // refuses the key.
    return isCurrentVersionKey(root, path) && (access & ~KEY_READ) == 0;
}

std::optional<RegValue> RegistrySystemStore::value(RegRootKey root, const QString &path,
                                                   const QString &name) const
{
    if (!isCurrentVersionKey(root, path))
        return std::nullopt;
    if (name.compare(kRegisteredOwner, Qt::CaseInsensitive) == 0) {
        if (const std::optional<QString> owner = accountOwner())
            return RegValue::text(*owner);
        return std::nullopt;
    }
    if (name.compare(kRegisteredOrganization, Qt::CaseInsensitive) == 0) {
        // A variable that is set but empty passes this test and gives an empty text, not a missing
        // value.
        if (!qEnvironmentVariableIsSet(kOrganizationVariable))
            return std::nullopt;
        return RegValue::text(QString::fromUtf8(qgetenv(kOrganizationVariable)));
    }
    return std::nullopt;
}

QString RegistrySystemStore::ownerFromAccount(const QByteArray &gecos, const QByteArray &login)
{
    // "Till One,Room 3" gives "Till One", while ",Room 3" leaves nothing before the comma and
    // falls back to the login.
    const qsizetype comma = gecos.indexOf(',');
    const QByteArray fullName = comma >= 0 ? gecos.left(comma) : gecos;
    return QString::fromUtf8(fullName.isEmpty() ? login : fullName);
}

std::optional<QString> RegistrySystemStore::accountOwner()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no limit to report; cast to size_t, that would ask for an
    // enormous buffer.
    if (size <= 0)
        size = kFallbackAccountBuffer;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    passwd entry{};
    passwd *found = nullptr;
    // An account without an entry is no error: the call returns 0 and leaves found null, hence
    // both tests.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return std::nullopt;
    // The entry's strings point into the local buffer, so they are copied into byte arrays before
    // it goes away.
    return ownerFromAccount(QByteArray(entry.pw_gecos ? entry.pw_gecos : ""),
                            QByteArray(entry.pw_name ? entry.pw_name : ""));
}

} // namespace kassando::platform
