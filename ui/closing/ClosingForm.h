// The form of the closing window: every component with its name, French
// caption and accessible name, its place in the layout and in the tab
// order. Building the form connects nothing and runs no handler.
#pragma once

#include "numbers/Denominations.h"
#include "ui/closing/DayEdit.h"
#include "ui/closing/StatusLine.h"

class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace kassando {
namespace platform {
class Announcer;
class Edit;
} // namespace platform

namespace closing {

class ClosingForm
{
public:
    void setupUi(QDialog *window);

    // What the cashier enters.
    QLineEdit *edEtablissement = nullptr;
    QLineEdit *edCaisse = nullptr;
    DayEdit *dtJournee = nullptr;
    QLabel *lblErreurJournee = nullptr; // under the day, when the text typed cannot be read
    platform::Edit *edFondDeCaisse = nullptr;
    QLabel *lblErreurFond = nullptr; // under the float, when it cannot be read or asked
    platform::Edit *edMontantAttendu = nullptr;
    QLabel *lblErreurAttendu = nullptr;
    QLineEdit *edComptePar = nullptr;
    QLineEdit *edVerifiePar = nullptr;
    QPlainTextEdit *mmObservations = nullptr;

    // What follows from it, at each keystroke.
    QLineEdit *edTotalCompte = nullptr;    // read-only
    QLineEdit *edEcart = nullptr;          // read-only
    QLabel *lblFond = nullptr;             // whether the float can be made exactly
    QPushButton *btnFondDessous = nullptr; // take the nearest amount below
    QPushButton *btnFondDessus = nullptr;  // take the nearest amount above
    QTableWidget *grdCoupures = nullptr;   // Coupure / Compté / À conserver / À remettre en banque

    // When the day already has a current closing in the journal: what it
    // is, and the cashier's two choices, neither the default.
    QLabel *lblJourneeEnregistree = nullptr;
    QPushButton *btnCorriger = nullptr; // "Corriger la clôture n° …"
    QPushButton *btnNouvelle = nullptr; // "Nouvelle clôture de la journée"

    StatusLine *lblStatut = nullptr;         // what the last command did
    StatusLine *lblEnregistrement = nullptr; // the closing's number once recorded, "Enregistrée"
    QPushButton *btnEnregistrer = nullptr;
    QPushButton *btnImprimer = nullptr;
    QPushButton *btnCopier = nullptr;
    QPushButton *btnFermer = nullptr;

    // What the window says to a screen reader as it appears: an error under
    // a field, the float's explanation, the écart, a command's outcome.
    platform::Announcer *announcer = nullptr;

    // The table's rows: the fifteen denominations, then the three totals.
    static constexpr int kTableRows = int(kRowCount) + 3;
    static constexpr int kTableColumns = 4;

private:
    void buildTable(QDialog *window);
    void buildTabOrder();
};

} // namespace closing
} // namespace kassando
