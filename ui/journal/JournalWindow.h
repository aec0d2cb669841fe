// The journal window (Fichier › Journal des clôtures…): every recorded
// closing, one row each, newest first, with filters by period and by till,
// the totals of what is shown, and the export of what is shown as a CSV file.
// By default it shows the current closings only (none corrected by a later
// one); "Montrer aussi les clôtures corrigées" shows them all, the corrected
// ones set apart and counted apart in the totals line.
//
// How the pieces fit: the window owns the Journal it was opened on and a
// JournalTableModel (journal/browse/) over it, which reads the rows a page
// at a time as the list scrolls and the filter's totals from the journal.
// The filter widgets build a JournalFilter; each change runs applyFilter(),
// which hands it to the model and writes the totals line (JournalTexts).
// Enter on a row, or "Ouvrir le bordereau", reads that closing whole from the
// journal and shows its bordereau (slips/) in the print preview,
// marked as a copy of its number; "Copier le bordereau" puts the same copy
// on the clipboard. "Exporter…" asks for a file name through a seam (a test answers it; the
// program asks Qt's file dialog) and writes JournalCsv into a QSaveFile, so
// that a failed export leaves no half-written file. Every handler runs behind
// the dispatch guard: the journal's French errors end that handler and are
// shown by the central error display; the window and its filter stay.
// "Suivi…" opens FollowUpWindow on the same journal and the filter's period
// and till: the figures per till and per cashier, the recaps, the entries
// for the accountant; the écart tolerated it sets is flagged in the list
// and in the CSV export.
// The warning band above the filters says why the journal is read-only;
// the journal's check runs aside as the window opens, and a timer watches
// for its end to show what it found without waiting for a save to say it.
// A screen reader hears a filter change on the filter: the list's current
// row follows it silently (ClosingList), and the till box (TillBox) is
// named "Caisse" with the till chosen as its value, which the window's
// announcer says as the arrows change it.
#pragma once

#include "journal/Journal.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace kassando::platform {
class Announcer;
}

namespace kassando::journal {

class JournalTableModel;

class JournalWindow : public QDialog
{
    Q_OBJECT
public:
    // The file to export to: given the window and a suggested path, the
    // chosen path, or an empty string when the user cancels.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;
    static void setFileChooser(FileChooser chooser);
    static void resetFileChooser();

    JournalWindow(std::unique_ptr<Journal> journal, QWidget *parent = nullptr);
    ~JournalWindow() override;

    const Journal &journal() const { return *m_journal; }
    JournalTableModel &model() const { return *m_model; }
    JournalFilter currentFilter() const;

    // Handlers.
    void applyFilter();
    void openClick(); // the bordereau of the current row, in the print preview
    void copyClick(); // the same onto the clipboard
    void exportClick();
    void followUpClick(); // Suivi, modal over the journal window
    // Reads the journal again (F5; the counting window asks it once a
    // closing window is closed): the closings recorded since, this till's or
    // another's, and the tills met; the filter and the current closing stay.
    void refresh();
    // "Vérifier un bordereau…": a paper's number and check code held
    // against the journal (SlipCheckDialog, its rule in SlipCheck).
    void verifyClick();
    // F5: the journal checked again from its start, then read again.
    void checkAgainClick();
    // The warning band as the journal now stands: shown with its French
    // reason when the journal is read-only (damaged, a guard missing, a
    // folder that cannot be written), hidden otherwise. Runs again when the
    // check running aside ends.
    void showJournalState();

    // The name an export suggests: journal-des-clotures-2027-01-02.csv in
    // the user's documents folder.
    static QString suggestedExportFile(const QDate &today);

private:
    void buildFilters();
    void buildList();
    void buildButtons();
    void connectHandlers();
    void fillTills();
    QSize fittedSize() const;
    void showStatus(const QString &text);
    static void showText(QLabel *label, const QString &text);
    // The closing of the current row, read whole; none when no row is current.
    std::optional<RecordedClosing> currentClosing() const;

    std::unique_ptr<Journal> m_journal;
    JournalTableModel *m_model = nullptr;

    QLabel *m_readOnly = nullptr;   // the warning band
    QTimer *m_checkWatch = nullptr; // until the check running aside ends
    QCheckBox *m_period = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QComboBox *m_till = nullptr;
    QCheckBox *m_corrected = nullptr; // unchecked: the current closings only
    QTableView *m_list = nullptr;
    QLabel *m_totals = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_followUp = nullptr;
    QPushButton *m_verify = nullptr;
    QPushButton *m_close = nullptr;
    platform::Announcer *m_announcer = nullptr; // the till chosen, from the keyboard
};

} // namespace kassando::journal
