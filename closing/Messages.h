// The closing's French messages that more than one of its rules gives.
#pragma once

#include "closing/Closing.h"

namespace kassando::closing::messages {

// «  » around a text, with the narrow no-break spaces inside.
inline QString quoted(const QString &text)
{
    return QStringLiteral("«\u202F") + text + QStringLiteral("\u202F»");
}

// A lead ending in "de" and an amount in words: "de un" is written "d’un".
inline QString ofWords(const QString &lead, const QString &words)
{
    if (lead.endsWith(QStringLiteral("de ")) && words.startsWith(QStringLiteral("un ")))
        return lead.chopped(2) + QStringLiteral("’") + words;
    return lead + words;
}

inline QString negativeCount(std::size_t row, std::int64_t count)
{
    return QStringLiteral("Le nombre de la ligne ") + quoted(kDenominations.at(row).name.toString()) +
           QStringLiteral(" est négatif (") + formatCount(count) +
           QStringLiteral(")\u202F: une caisse ne compte que les pièces et les billets présents.");
}

inline QString emptyCount(std::size_t row)
{
    const Denomination &d = kDenominations.at(row);
    return QStringLiteral("Le nombre de la ligne ") + quoted(d.name.toString()) +
           QStringLiteral(" est vide\u202F: tapez 0 s’il n’y a ") +
           (d.isCoin ? QStringLiteral("aucune pièce.") : QStringLiteral("aucun billet."));
}

inline QString unreadableCount(std::size_t row, const QString &text)
{
    return QStringLiteral("Le nombre de la ligne ") + quoted(kDenominations.at(row).name.toString()) +
           QStringLiteral(" n’est pas un nombre entier\u202F: ") + quoted(text) + u'.';
}

inline QString floatTooLarge()
{
    return QStringLiteral("Le fond de caisse à conserver ne peut dépasser ") + formatMoney(kMaxFloat) +
           QStringLiteral(".");
}

} // namespace kassando::closing::messages
