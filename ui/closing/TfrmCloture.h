// The closing window: the float kept for tomorrow, the amount the register
// expects, the écart and the bank deposit, for the count on the sheet.
//
// How the pieces fit: the counting sheet's command reads its fifteen count
// texts into closing::Counts (closing/Closing.h, readCounts) and opens this
// window, modal, on them; the count does not change while it is open.
// ClosingForm builds the components; the constructor fills them from the
// user's settings (shop, till, float) and attaches the handlers. A
// keystroke in the float or the expected amount runs that field's change
// handler (platform::Edit), which calls recompute(): it reads both amounts
// with parseMoney, shows a bad one by a message under its field and a
// tinted field (no box), and writes the total, the écart and the table from
// a closing::Closing worked out by the closing floor (the float split and
// the nearest amounts, FloatSplit.cpp; the table of lines, ClosingTable).
// "Imprimer le bordereau…" and "Copier la clôture" build the whole Closing
// from the fields and hand it to the bordereau (slips/:
// ClosingDocument through print::PrintPreview, ClosingText for the
// clipboard). "Enregistrer" records the closing in the journal the user's
// settings name (journal/Journal.h) and shows its number and "Enregistrée";
// printing records it first, so that the bordereau carries the number. A
// save keeps one key for one closing, so that a retry after a failure is the
// same save; a failure is the journal's French error, shown by the central
// error display, and leaves the window as it was. A closing changed after
// it was recorded is recorded as a new closing correcting it. Closing the
// window saves the shop, the till and the float.
//
// A screen reader hears, through the window's announcer, what appears as
// the cashier types (after a pause: a field's error, the float's
// explanation, the écart, each only when it changed since it was last
// heard) and what a command did (the closing's number once recorded, the
// status line).
#pragma once

#include "closing/Closing.h"
#include "closing/MoneyText.h"
#include "journal/ClosingNumber.h"
#include "ui/closing/ClosingForm.h"

#include <QDialog>
#include <QSettings>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace kassando::journal {
class Journal;
}

namespace kassando::closing {

class TfrmCloture : public QDialog
{
    Q_OBJECT
public:
    // The settings keys, said once.
    static constexpr const char *kShopKey = "cloture/etablissement";
    static constexpr const char *kTillKey = "cloture/caisse";
    static constexpr const char *kFloatKey = "cloture/fondDeCaisse"; // whole cents

    // The test seam: an inspector gets the real window once it is on screen.
    using Inspector = std::function<void(TfrmCloture &)>;
    static void setInspector(Inspector inspector);
    static void reset();

    // Opens the closing of these counts, modal over parent, and returns once
    // it is closed. program is the name and version for the bordereau's foot.
    static void open(const Counts &counts, const QString &program, QWidget *parent);

    TfrmCloture(const Counts &counts, QString program, QWidget *parent = nullptr);
    ~TfrmCloture() override;

    const ClosingForm &form() const { return ui; }

    // The closing as the fields say. Throws the error of the first field
    // that cannot be read (EConvertError) or asked (EClosingError).
    Closing currentClosing() const;

    void edFondDeCaisseChange();
    void edMontantAttenduChange();
    void btnFondDessousClick(); // take the nearest amount below as the float
    void btnFondDessusClick();  // the nearest above
    void btnEnregistrerClick(); // records the closing in the journal
    void btnImprimerClick();    // records it if need be, then the bordereau through the print preview
    void btnCopierClick();      // the closing onto the clipboard
    void btnFermerClick();

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Reading
    {
        std::optional<Cents> floatToKeep;
        std::optional<Cents> expected;
        QString floatError;
        QString expectedError;
    };

    Reading readAmounts(bool emptyIsError) const;
    void recompute();
    void showReading(const Reading &reading);
    void showFieldError(QWidget *field, QLabel *line, const QString &message);
    void fitHeight();
    void showTable(const Closing &closing, bool withSplit);
    void showFloat(const Closing &closing);
    // The whole closing, or nothing after showing what stops it.
    std::optional<Closing> closingOrShowWhy();
    void loadSettings();
    void saveSettings() const;
    void connectHandlers();
    // Records the closing unless it is recorded as it stands; returns its
    // number. Throws the journal's error.
    journal::ClosingNumber record(const Closing &closing);
    void showRecording();
    // What has changed since it was last heard, announced after a pause.
    void announceChanges();
    QStringList spokenParts() const;
    void sayOutcome(); // the recording and the status line, at once

    ClosingForm ui;
    Counts m_counts;
    Totals m_totals;
    QString m_program;
    NearAmounts m_near;

    // The journal, opened at the first save and kept for the next ones.
    std::unique_ptr<journal::Journal> m_journal;
    // The last closing recorded from this window, as entered (its moment
    // aside), and its number.
    std::optional<Entry> m_recordedEntry;
    std::optional<journal::ClosingNumber> m_recorded;
    // The closing being saved and its save's key: a retry of the same
    // closing is the same save.
    std::optional<Entry> m_pendingEntry;
    QUuid m_saveKey;

    // The height the window comes back to once a message under a field goes.
    int m_restingHeight = 0;
    bool m_fitting = false; // while the window resizes itself

    // The texts a screen reader last heard: the two fields' errors, the
    // float's explanation, the écart.
    QStringList m_heard;
};

} // namespace kassando::closing
