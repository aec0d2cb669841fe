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
// clipboard). "Enregistrer" asks the recorder (journal/Recorder.h), which
// holds the rules of recording (one key per save, kept for a retry; already
// recorded; modified since, a correction; the day's current closing looked
// for first) and records in the journal the user's settings name; the
// window only shows its answers: the number and "Enregistrée", or, when the
// day already has a current closing, the question with its two choices
// ("Corriger la clôture n° …", "Nouvelle clôture de la journée"), neither the
// default. Printing records first, so that the bordereau carries the number
// and the moment recorded; a copy of a recorded closing carries them too. A
// failure is the journal's French error, shown by the central error
// display, and leaves the window as it was. Closing the window saves the
// shop, the till and the float.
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
#include "journal/Recorder.h"
#include "ui/closing/ClosingForm.h"

#include <QDialog>
#include <QSettings>

#include <functional>
#include <memory>
#include <optional>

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
    void btnCorrigerClick();    // the day's closing had one: record this one as its correction
    void btnNouvelleClick();    // or as a closing of its own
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
    // What a command does once the closing is recorded.
    enum class Then
    {
        Nothing,
        Print,
    };
    // Asks the recorder to save the closing and shows its answer; false when
    // nothing is recorded yet (the cashier has to choose). Throws the
    // journal's error.
    // The lines under the recorded closing's number on its paper: what it
    // corrects, then its check code.
    QStringList recordedLines() const;
    bool record(const Closing &closing, Then then, std::optional<journal::Recorder::DayChoice> choice = {});
    void answerDayQuestion(journal::Recorder::DayChoice::Kind kind);
    void askAboutTheDay(const journal::ClosingNumber &daysClosing);
    void hideDayQuestion();
    void printRecorded();
    void showRecording();
    // What has changed since it was last heard, announced after a pause.
    void announceChanges();
    QStringList spokenParts() const;
    void sayOutcome(); // the recording and the status line, at once
    // A label whose text changes: its text reaches screen readers too (a
    // status line carries it itself).
    static void showText(QLabel *label, const QString &text);
    static void showText(StatusLine *line, const QString &text);

    ClosingForm ui;
    Counts m_counts;
    Totals m_totals;
    QString m_program;
    NearAmounts m_near;

    // The rules of recording and the journal they record in.
    journal::Recorder m_recorder;
    // The day's current closing the question is about, and what the command
    // that asked does once the cashier has chosen.
    std::optional<journal::ClosingNumber> m_daysClosing;
    Then m_then = Then::Nothing;

    // The height the window comes back to once a message under a field goes.
    int m_restingHeight = 0;
    bool m_fitting = false; // while the window resizes itself

    // The texts a screen reader last heard: the two fields' errors, the
    // float's explanation, the écart.
    QStringList m_heard;
};

} // namespace kassando::closing
