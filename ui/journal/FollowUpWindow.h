// Suivi (the journal window's "Suivi…"): for the period and the tills
// chosen, one line per till and one per cashier ("Compté par") with the
// number of closings, the sum of the écarts, the shortages and surpluses,
// the largest shortage, the mean écart and the closings beyond the
// tolerance ("Écart toléré", kept in the user's settings); the month's or
// the year's recap shown in the print preview or copied as a table; the
// cash entries for the accountant ("Exporter les écritures…").
//
// How the pieces fit: the window reads the journal the journal window owns
// (it lives no longer than that window). Each change of the period, of a
// till or of the tolerance runs refresh(), which asks FollowUpFigures
// (journal/browse/) and fills the table, and EcartChartData for the chart
// under it (EcartChart, drawn with QPainter), which "Enregistrer le
// graphique…" saves as a PNG picture. The recap is read by CashRecap and
// laid out by RecapDocument or copied through RecapTable (journal/recap/).
// The export asks for a file name through a seam (a test answers it; the
// program asks Qt's file dialog) and writes CashEntries into a QSaveFile,
// so that a failed export leaves no half-written file. Every handler runs
// behind the dispatch guard: the journal's French errors end that handler
// and are shown by the central error display; the window stays.
#pragma once

#include "journal/browse/FollowUpFigures.h"
#include "journal/browse/FollowUpSettings.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace kassando::journal {

class CashRecap;
class EcartChart;

class FollowUpWindow : public QDialog
{
    Q_OBJECT
public:
    // The entries' file: given the window and a suggested path, the chosen
    // path, or an empty string when the user cancels.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;
    static void setFileChooser(FileChooser chooser);
    static void resetFileChooser();

    // The table's columns, left to right.
    static QStringList titles();

    // period: the journal window's filter (a null bound: none).
    FollowUpWindow(const Journal &journal, const JournalFilter &period, QWidget *parent = nullptr);

    FollowUpScope scope() const;
    const FollowUpSettings &settings() const { return m_settings; }
    const FollowUpFigures &figures() const { return m_figures; }
    QTableWidget &table() const { return *m_table; }
    EcartChart &chart() const { return *m_chart; }

    // Handlers.
    void refresh();
    void toleranceEdited();
    void previewClick();   // the recap chosen, in the print preview
    void copyClick();      // the same as a table on the clipboard
    void exportClick();    // the cash entries of the period and tills chosen
    void saveChartClick(); // the chart as a PNG picture

    // The recap the month box and the period box choose.
    CashRecap chosenRecap() const;

    // "ecritures-caisse-2027-01-01-2027-12-31.txt" in the documents folder.
    static QString suggestedExportFile(const FollowUpScope &scope, const QDate &today);

private:
    void build();
    void connectHandlers();
    void fillTable();
    void showStatus(const QString &text);

    const Journal &m_journal;
    FollowUpSettings m_settings;
    FollowUpFigures m_figures;

    QCheckBox *m_period = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QListWidget *m_tills = nullptr;
    QLineEdit *m_tolerance = nullptr;
    QTableWidget *m_table = nullptr;
    EcartChart *m_chart = nullptr;
    QPushButton *m_saveChart = nullptr;
    QComboBox *m_recapKind = nullptr;
    QDateEdit *m_recapMonth = nullptr;
    QPushButton *m_preview = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace kassando::journal
