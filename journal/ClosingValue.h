// What the journal records of one closing: everything its bordereau shows.
// The closing floor's own value of a whole closing takes this one's place
// once it exists; until then the journal names the facts it stores here, in
// whole cents and whole counts, screen order (1 cent ... 500 euros).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>

namespace kassando::journal {

using Cents = std::int64_t;
using Counts = std::array<std::int64_t, 15>;

struct ClosingValue
{
    QString shop;     // Établissement
    QString till;     // Caisse
    QDate day;        // Journée: the business day closed, which may be yesterday
    QDateTime moment; // when the closing was made, as the bordereau prints it

    Counts counted{}; // the fifteen counts as read from the sheet
    Counts kept{};    // the float kept in the drawer, by denomination
    Counts bank{};    // the bank deposit, by denomination

    Cents floatToKeep = 0; // Fond de caisse à conserver, as typed
    Cents expected = 0;    // Montant attendu

    QString countedBy;  // Compté par
    QString verifiedBy; // Vérifié par
    QString observations;
};

} // namespace kassando::journal
