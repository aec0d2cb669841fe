// The counting window.
//
// How the pieces fit: the window's only state is the text of its 31 fields
// (platform::Edit). KassandoForm builds every component from its tables;
// the constructor then attaches the handlers. A keystroke in a count field
// runs that row's handler (ed001Change ... edB500Change), which parses the
// count (NumberText), multiplies it by the face value (Denominations) in
// extended precision and writes the line total; that write runs
// edT001Change, which re-reads all fifteen line totals and writes the grand
// total. Errors from the parses end only the handler that raised them and
// are shown by the central error display (platform/events/ErrorDisplay).
// Clearing, the franc conversion, copying and printing the count (report/),
// the closing of the till (ui/closing/), help, the about box and the
// closing sequence are handlers of this class too.
//
// A screen reader hears the totals through the window's announcer
// (platform::Announcer): each change of a line total or of the grand total
// is noted, and after a pause in typing the last line changed and the grand
// total are announced once; Ctrl+T says the grand total at once, and the
// status bar's messages are announced as they appear.
#pragma once

#include "ui/sheet/KassandoForm.h"

#include <QMainWindow>
#include <QPointer>

#include <optional>

namespace kassando {

namespace about {
class TAboutBox;
}
namespace report {
class Report;
}
namespace journal {
class JournalWindow;
}

enum class CloseAction
{
    caNone,
    caHide,
    caFree
};

class TfrmKassando : public QMainWindow
{
    Q_OBJECT
public:
    // fontPixelSize 0 uses the design's font at the screen's resolution.
    explicit TfrmKassando(QWidget *parent = nullptr, int fontPixelSize = 0);
    ~TfrmKassando() override;

    const KassandoForm &form() const { return ui; }
    platform::Edit *countField(std::size_t row) const { return ui.counts.at(row); }
    platform::Edit *totalField(std::size_t row) const { return ui.totals.at(row); }
    platform::Edit *edTotal() const { return ui.edTotal; }

    // Row handlers, one per count field.
    void ed001Change();
    void ed002Change();
    void ed005Change();
    void ed10Change();
    void ed20Change();
    void ed50Change();
    void ed1Change();
    void ed2Change();
    void edB5Change();
    void edB10Change();
    void edB20Change();
    void edB50Change();
    void edB100Change();
    void edB200Change();
    void edB500Change();

    void edT001Change();           // grand total, shared by the fifteen line totals
    void btnEffacerClick();        // clear the sheet
    void Copierlecomptage1Click(); // the count onto the clipboard, as a table
    void Imprimer1Click();         // the count as a till sheet, through the print preview
    void Cloturedecaisse1Click();  // the closing of the till on this count
    void Image2Click();            // the total in French francs (also Fichier › Conversion en francs)
    void sayTotal();               // the grand total, to the screen reader (Ctrl+T)
    void btnQuitterClick();        // close request
    void Rubriquesdelaide1Click();
    void Aproposde1Click();

    // The journal window, on the journal the settings name.
    void Journaldesclotures1Click();

    void FormCloseQuery(bool &canClose);
    void FormClose(CloseAction &action);

    // The desktop session is about to end: runs the close query alone and
    // returns whether the session may end.
    bool queryEndSession();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void recomputeRow(std::size_t row);
    void lineTotalChanged(std::size_t row);
    void totalsChanged(); // the announcement after a pause, of what changed
    QString spokenTotal() const;
    report::Report currentReport() const; // the count as the fields show it
    void connectHandlers();

    KassandoForm ui;
    about::TAboutBox *AboutBox1 = nullptr; // owned by the window
    // One journal window at a time, owned by this window.
    QPointer<journal::JournalWindow> journalWindow;
    // The line totals changed since the last announcement: one row, or
    // kRowCount for several.
    std::optional<std::size_t> changedLine;
};

} // namespace kassando
