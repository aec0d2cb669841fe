// The settings Suivi and the accountant's export read: the écart tolerated
// ("Écart toléré", 1,00 € by default) and the accounts and journal code the
// cash entries are written to. Kept in the user's settings (UserSettings)
// under the "suivi/" keys; a missing or unreadable value gives the default.
#pragma once

#include "numbers/Money.h"

#include <QSettings>
#include <QString>

namespace kassando::journal {

struct FollowUpSettings
{
    Cents tolerance = 100; // "Écart toléré": beyond it, either way, a closing is flagged
    QString journalCode = QStringLiteral("CA"); // the cash journal
    QString journalName = QStringLiteral("Caisse");
    QString cashAccount = QStringLiteral("530");     // Caisse
    QString transferAccount = QStringLiteral("580"); // Virements internes: the deposit on its way to the bank
    QString shortageAccount = QStringLiteral("658"); // Charges diverses de gestion courante
    QString surplusAccount = QStringLiteral("758");  // Produits divers de gestion courante
    bool barSeparator = false;                       // the entries' fields apart by "|" rather than a tab

    // Whether an écart lies beyond the tolerance, a shortage or a surplus.
    bool beyondTolerance(Cents ecart) const { return (ecart < 0 ? -ecart : ecart) > tolerance; }

    static FollowUpSettings load(const QSettings &settings);
    void save(QSettings &settings) const;
};

} // namespace kassando::journal
