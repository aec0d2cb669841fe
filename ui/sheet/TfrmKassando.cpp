#include "ui/sheet/TfrmKassando.h"

#include "base/UserSettings.h"
#include "base/Version.h"
#include "closing/Closing.h"
#include "controls/Picture.h"
#include "journal/Journal.h"
#include "numbers/AmountSum.h"
#include "numbers/Francs.h"
#include "numbers/NumberText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Application.h"
#include "platform/events/Dispatch.h"
#include "platform/events/Edit.h"
#include "platform/help/WinHelp.h"
#include "platform/speech/Announcer.h"
#include "platform/system/Sound.h"
#include "print/preview/PrintPreview.h"
#include "report/Report.h"
#include "report/ReportDocument.h"
#include "report/ReportText.h"
#include "ui/about/TAboutBox.h"
#include "ui/closing/TfrmCloture.h"
#include "ui/journal/JournalWindow.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>

#include <array>

namespace kassando {

namespace {
const QString kZero = QStringLiteral("0");
const QString kQuitQuestion = QStringLiteral("Voulez-vous vraiment quitter le programme ?");
constexpr int kHelpNameBuffer = 256; // the help viewer takes names of at most 255 characters
const QString kCopiedMessage = QStringLiteral("Le comptage a été copié dans le presse-papiers.");
constexpr int kStatusMessageMs = 4000; // then the author line comes back
const QString kSpokenTotal = QStringLiteral("Total d'Euros\u202F: ");
const QString kSpokenSeparator = QStringLiteral("\u202F; ");
const QString kSpokenColon = QStringLiteral("\u202F: ");

// The handler of each row's count field, in the order of kDenominations.
constexpr std::array<void (TfrmKassando::*)(), kRowCount> kRowHandlers = {
    &TfrmKassando::ed001Change,  &TfrmKassando::ed002Change,  &TfrmKassando::ed005Change,
    &TfrmKassando::ed10Change,   &TfrmKassando::ed20Change,   &TfrmKassando::ed50Change,
    &TfrmKassando::ed1Change,    &TfrmKassando::ed2Change,    &TfrmKassando::edB5Change,
    &TfrmKassando::edB10Change,  &TfrmKassando::edB20Change,  &TfrmKassando::edB50Change,
    &TfrmKassando::edB100Change, &TfrmKassando::edB200Change, &TfrmKassando::edB500Change,
};
} // namespace

TfrmKassando::TfrmKassando(QWidget *parent, int fontPixelSize) : QMainWindow(parent)
{
    ui.setupUi(this, fontPixelSize);
    // The about component, owned by the window, with its three texts.
    AboutBox1 = new about::TAboutBox(this);
    AboutBox1->setObjectName(QStringLiteral("AboutBox1"));
    AboutBox1->setProductName(QStringLiteral("Kassando"));
    AboutBox1->setVersion(versionLine());
    AboutBox1->setCopyright(about::TAboutBox::makerCopyright());
    connectHandlers();
}

TfrmKassando::~TfrmKassando() = default;

void TfrmKassando::connectHandlers()
{
    using platform::guarded;
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const auto onChange = kRowHandlers[i];
        ui.counts[i]->setOnChange([this, onChange] { (this->*onChange)(); });
        ui.totals[i]->setOnChange([this, i] {
            lineTotalChanged(i);
            edT001Change();
        });
    }
    connect(ui.edTotal, &QLineEdit::textChanged, this, &TfrmKassando::totalsChanged);
    connect(ui.btnEffacer, &QPushButton::clicked, this, guarded(this, &TfrmKassando::btnEffacerClick));
    connect(ui.Effacer1, &QAction::triggered, this, guarded(this, &TfrmKassando::btnEffacerClick));
    connect(ui.Copierlecomptage1, &QAction::triggered, this,
            guarded(this, &TfrmKassando::Copierlecomptage1Click));
    connect(ui.Imprimer1, &QAction::triggered, this, guarded(this, &TfrmKassando::Imprimer1Click));
    connect(ui.Cloturedecaisse1, &QAction::triggered, this,
            guarded(this, &TfrmKassando::Cloturedecaisse1Click));
    connect(ui.Journaldesclotures1, &QAction::triggered, this,
            guarded(this, &TfrmKassando::Journaldesclotures1Click));
    connect(ui.Image2, &controls::Picture::clicked, this, guarded(this, &TfrmKassando::Image2Click));
    connect(ui.Conversionenfrancs1, &QAction::triggered, this, guarded(this, &TfrmKassando::Image2Click));
    connect(ui.btnQuitter, &QPushButton::clicked, this, guarded(this, &TfrmKassando::btnQuitterClick));
    connect(ui.Quitter1, &QAction::triggered, this, guarded(this, &TfrmKassando::btnQuitterClick));
    connect(ui.Rubriquesdelaide1, &QAction::triggered, this,
            guarded(this, &TfrmKassando::Rubriquesdelaide1Click));
    connect(ui.Aproposde1, &QAction::triggered, this, guarded(this, &TfrmKassando::Aproposde1Click));

    // btnQuitter is the window's cancel button: Escape anywhere presses it.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, ui.btnQuitter, &QPushButton::click);

    // Ctrl+T says the grand total; the status bar's messages are announced.
    auto *total = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    total->setContext(Qt::WindowShortcut);
    connect(total, &QShortcut::activated, this, guarded(this, &TfrmKassando::sayTotal));
    connect(ui.announcer, &platform::Announcer::announced, this, [this] { changedLine.reset(); });
    connect(ui.StatusBar1, &QStatusBar::messageChanged, this, [this](const QString &message) {
        if (!message.isEmpty())
            ui.announcer->announce(message);
    });
}

// ---- What a screen reader hears ----------------------------------------------

void TfrmKassando::lineTotalChanged(std::size_t row)
{
    changedLine = (changedLine && *changedLine != row) ? kRowCount : row;
    totalsChanged();
}

void TfrmKassando::totalsChanged()
{
    // One announcement after a pause in typing: the line just changed, if
    // only one did, and the grand total.
    QString spoken = spokenTotal();
    if (changedLine && *changedLine < kRowCount) {
        const platform::Edit *line = ui.totals[*changedLine];
        spoken = line->accessibleName() + kSpokenColon + line->text() + kSpokenSeparator + spoken;
    }
    ui.announcer->announceLater(spoken);
}

QString TfrmKassando::spokenTotal() const
{
    return kSpokenTotal + ui.edTotal->text();
}

void TfrmKassando::sayTotal()
{
    ui.announcer->announce(spokenTotal());
}

// ---- Counting ----------------------------------------------------------------

void TfrmKassando::recomputeRow(std::size_t row)
{
    const std::int32_t count = parseCount(ui.counts[row]->text());
    const long double value = static_cast<long double>(count) * kDenominations[row].faceValue;
    ui.totals[row]->writeText(formatGeneral(value));
}

void TfrmKassando::ed001Change()
{
    recomputeRow(0);
}
void TfrmKassando::ed002Change()
{
    recomputeRow(1);
}
void TfrmKassando::ed005Change()
{
    recomputeRow(2);
}
void TfrmKassando::ed10Change()
{
    recomputeRow(3);
}
void TfrmKassando::ed20Change()
{
    recomputeRow(4);
}
void TfrmKassando::ed50Change()
{
    recomputeRow(5);
}
void TfrmKassando::ed1Change()
{
    recomputeRow(6);
}
void TfrmKassando::ed2Change()
{
    recomputeRow(7);
}
void TfrmKassando::edB5Change()
{
    recomputeRow(8);
}
void TfrmKassando::edB10Change()
{
    recomputeRow(9);
}
void TfrmKassando::edB20Change()
{
    recomputeRow(10);
}
void TfrmKassando::edB50Change()
{
    recomputeRow(11);
}
void TfrmKassando::edB100Change()
{
    recomputeRow(12);
}
void TfrmKassando::edB200Change()
{
    recomputeRow(13);
}
void TfrmKassando::edB500Change()
{
    recomputeRow(14);
}

void TfrmKassando::edT001Change()
{
    // The fifteen line totals in screen order.
    std::array<QString, kRowCount> lines;
    for (std::size_t i = 0; i < kRowCount; ++i)
        lines[i] = ui.totals[i]->text();
    ui.edTotal->writeText(formatGeneral(sumAmounts(lines)));
}

void TfrmKassando::btnEffacerClick()
{
    // The coin counts, the coin line totals, the note counts, the grand
    // total, then the note line totals. Each write that changes a text runs
    // that field's handlers; a failing handler ends only itself.
    for (std::size_t i = 0; i < kCoinCount; ++i)
        ui.counts[i]->writeText(kZero);
    for (std::size_t i = 0; i < kCoinCount; ++i)
        ui.totals[i]->writeText(kZero);
    for (std::size_t i = kCoinCount; i < kRowCount; ++i)
        ui.counts[i]->writeText(kZero);
    ui.edTotal->writeText(kZero);
    for (std::size_t i = kCoinCount; i < kRowCount; ++i)
        ui.totals[i]->writeText(kZero);
    ui.counts[0]->setFocus(Qt::OtherFocusReason);
}

void TfrmKassando::Image2Click()
{
    const double euros = static_cast<double>(parseAmount(ui.edTotal->text()));
    const double francs = eurosToFrancs(euros);
    platform::MessageBeep(platform::MB_OK);
    platform::ShowMessage(QStringLiteral("Valeur en Francs : ") + formatGeneral(francs) +
                          QStringLiteral(" FF"));
}

// ---- Copying and printing the count --------------------------------------------

report::Report TfrmKassando::currentReport() const
{
    report::Report::Input input;
    for (std::size_t i = 0; i < kRowCount; ++i) {
        input.counts[i] = ui.counts[i]->text();
        input.lineTotals[i] = ui.totals[i]->text();
    }
    input.grandTotal = ui.edTotal->text();
    input.when = QDateTime::currentDateTime();
    input.program = programTitle();
    return report::Report::build(input);
}

void TfrmKassando::Copierlecomptage1Click()
{
    const report::Report count = currentReport();
    QGuiApplication::clipboard()->setMimeData(report::ReportText::mimeData(count).release());
    ui.StatusBar1->showMessage(kCopiedMessage, kStatusMessageMs);
}

void TfrmKassando::Imprimer1Click()
{
    print::PrintPreview::preview(report::ReportDocument(currentReport()), this);
}

// ---- Closing the till ------------------------------------------------------------

void TfrmKassando::Cloturedecaisse1Click()
{
    // The counts as the fields show them; a text the count rules reject, or
    // a negative count, stops the command before the window opens.
    std::array<QString, kRowCount> texts;
    for (std::size_t i = 0; i < kRowCount; ++i)
        texts[i] = ui.counts[i]->text();
    closing::TfrmCloture::open(closing::readCounts(texts), programTitle(), this);
    // An open journal window shows what the closing window recorded.
    if (journalWindow)
        journalWindow->refresh();
}

// ---- The journal of closings ---------------------------------------------------

void TfrmKassando::Journaldesclotures1Click()
{
    if (!journalWindow) {
        // A journal that cannot be opened raises its French error here,
        // naming the file or the server; no window opens.
        auto journal = journal::Journal::open(journal::StoreLocation::fromSettings(UserSettings::open()));
        journalWindow = new journal::JournalWindow(std::move(journal), this);
        journalWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    journalWindow->show();
    journalWindow->raise();
    journalWindow->activateWindow();
}

// ---- Help, about and closing ------------------------------------------------

void TfrmKassando::Rubriquesdelaide1Click()
{
    const QString helpFile = platform::Application::helpFile();
    if (helpFile.isEmpty())
        return;
    platform::WinHelp(this, helpFile, platform::HELP_CONTENTS, 0);
}

void TfrmKassando::Aproposde1Click()
{
    AboutBox1->ShowAbout();
}

void TfrmKassando::btnQuitterClick()
{
    close();
}

void TfrmKassando::FormCloseQuery(bool &canClose)
{
    platform::MessageBeep(platform::MB_ICONQUESTION);
    const int answer = platform::MessageDlg(kQuitQuestion, platform::MsgDlgType::mtConfirmation,
                                            platform::mbYes | platform::mbNo, 0);
    // Only an explicit Yes ends the program: dismissing the question by its
    // close box keeps the count on screen, like No.
    if (answer != platform::mrYes)
        canClose = false;
}

void TfrmKassando::FormClose(CloseAction &action)
{
    const QString helpFile = platform::Application::helpFile().left(kHelpNameBuffer - 1);
    platform::WinHelp(this, helpFile, platform::HELP_QUIT, 0);
    action = CloseAction::caFree;
}

bool TfrmKassando::queryEndSession()
{
    bool canClose = true;
    platform::guard([&] { FormCloseQuery(canClose); });
    return canClose;
}

void TfrmKassando::closeEvent(QCloseEvent *event)
{
    // The window is never closed by Qt itself: an accepted close ends the
    // event loop and the window goes with the program.
    event->ignore();
    platform::guard([this] {
        bool canClose = true;
        FormCloseQuery(canClose);
        if (!canClose)
            return;
        CloseAction action = CloseAction::caHide;
        FormClose(action);
        if (action != CloseAction::caNone)
            platform::Application::postQuit(0);
    });
}

} // namespace kassando
