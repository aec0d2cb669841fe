/*
 * Turns one stored value into text, a default or an exception. The store is bound when the reader
 * is constructed, so a later setCurrent() does not affect an existing reader.
 */
#include "platform/system/RegistryReader.h"

namespace kassando::platform {

namespace {
const QString kWrongType = QStringLiteral("Type de données incorrect pour '%1'");
const QString kReadFailed = QStringLiteral("Erreur à l'obtention des données pour '%1'");
} // namespace

RegistryReader::RegistryReader(RegistryStore &store) : m_store(store) {}

QString RegistryReader::readString(const QString &keyPath, const QString &name,
                                   const QString &defaultValue) const
{
    if (!m_store.canOpen(m_root, keyPath, KEY_READ))
        return defaultValue;
    const std::optional<RegValue> value = m_store.value(m_root, keyPath, name);
    if (!value)
        return defaultValue;
    // Tested before the type, so an empty REG_BINARY value gives empty text instead of raising.
    if (value->data.isEmpty())
        return QString();
    if (value->type != REG_SZ && value->type != REG_EXPAND_SZ)
        throw ERegistryException(kWrongType.arg(name));
    if (!value->readable)
        throw ERegistryException(kReadFailed.arg(name));
    // Data without a zero byte is taken whole.
    const qsizetype end = value->data.indexOf('\0');
    return QString::fromUtf8(end >= 0 ? value->data.left(end) : value->data);
}

} // namespace kassando::platform
