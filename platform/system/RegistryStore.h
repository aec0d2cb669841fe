// The registry as the program sees it: keys under a few roots, each holding
// named values of a type with their raw data.
//
// RegistryStore is the small interface the registry reader works over. The
// program reads the system's store (RegistrySystemStore); tests put a store
// of their own (RegistryMemoryStore) in its place with setCurrent().
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace kassando::platform {

// The one key the program reads, under HKEY_LOCAL_MACHINE, and its values.
inline const QString kCurrentVersionKey = QStringLiteral("SOFTWARE\\MICROSOFT\\Windows\\CurrentVersion");
inline const QString kRegisteredOwner = QStringLiteral("RegisteredOwner");
inline const QString kRegisteredOrganization = QStringLiteral("RegisteredOrganization");

enum RegRootKey : std::uint32_t
{
    HKEY_CLASSES_ROOT = 0x80000000u,
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
    HKEY_USERS = 0x80000003u,
};

enum RegDataType : std::uint32_t
{
    REG_NONE = 0,
    REG_SZ = 1,        // a text ended by a zero character
    REG_EXPAND_SZ = 2, // the same, holding %NAME% references to expand
    REG_BINARY = 3,
    REG_DWORD = 4, // 32 bits, little-endian
    REG_MULTI_SZ = 7,
};

// The access a key is opened for.
enum RegAccess : std::uint32_t
{
    KEY_READ = 0x1,
    KEY_WRITE = 0x2,
    KEY_ALL_ACCESS = KEY_READ | KEY_WRITE,
};

struct RegValue
{
    RegDataType type = REG_NONE;
    // The data as stored; a text holds its characters in UTF-8, normally
    // followed by a zero byte.
    QByteArray data;
    // False for a value that is listed but whose data cannot be fetched.
    bool readable = true;

    static RegValue text(const QString &text, RegDataType type = REG_SZ);
    static RegValue dword(std::uint32_t value);
};

class RegistryStore
{
public:
    virtual ~RegistryStore();

    // Whether the key root\path exists and grants the access asked for.
    // Key paths are compared without regard to case.
    virtual bool canOpen(RegRootKey root, const QString &path, RegAccess access) const = 0;

    // The named value of a key, or nothing when the key has no such value.
    virtual std::optional<RegValue> value(RegRootKey root, const QString &path,
                                          const QString &name) const = 0;

    // The store registry readers use: the system's unless a test put another
    // in its place. setCurrent(nullptr) brings the system's back.
    static RegistryStore &current();
    static void setCurrent(RegistryStore *store);
};

} // namespace kassando::platform
