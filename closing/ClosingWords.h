// The closing's sentences, said once for the window, the bordereau and the
// copy: the shop and the till, the day, the moment, the float that cannot
// be made exactly, and the amount the till is settled at, in words.
#pragma once

#include "closing/Closing.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace kassando::closing {

class ClosingWords
{
public:
    // "Établissement : Boulangerie du Port — Caisse : Caisse 2"; a part left
    // empty says "non renseigné".
    static QString shopAndTill(const Entry &entry);
    // "samedi 2 janvier 2027"; the first of the month is "1er".
    static QString day(const QDate &day);
    // "Établi le samedi 2 janvier 2027 à 21 h 05".
    static QString moment(const QDateTime &moment);
    // "Les pièces et billets comptés ne font pas exactement 150,00 € ; au
    // plus près, 149,98 € ou 150,20 €." For a closing without a split.
    static QString noExactFloat(const Closing &closing);
    // "Arrêté la présente caisse à la somme de mille quatre cent treize euros
    // et soixante-seize centimes."
    static QString settledAt(const Closing &closing);
};

} // namespace kassando::closing
