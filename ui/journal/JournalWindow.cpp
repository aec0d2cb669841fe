/*
 * Shows the journal's closings in a list that can be filtered, with their totals, and starts what
 * can be done with them: reprint or copy a slip, export to CSV, open the follow-up or the slip
 * check. The constructor builds the widgets from top to bottom, connects the handlers and ends by
 * applying the filter. After that each change of a control runs applyFilter(), which gets its
 * filter from currentFilter(), gives it to the model and renews the totals and the status line;
 * the export uses the same filter. The window owns the journal and hands it to the model and the
 * dialogs it opens. A timer follows the journal's check until it has ended.
 */
#include "ui/journal/JournalWindow.h"

#include "base/Error.h"
#include "base/UserSettings.h"
#include "base/Version.h"
#include "journal/ClosingMarks.h"
#include "journal/Journal.h"
#include "journal/browse/JournalCsv.h"
#include "journal/browse/JournalTableModel.h"
#include "journal/browse/JournalTexts.h"
#include "numbers/Money.h"
#include "platform/events/Dispatch.h"
#include "platform/speech/Announcer.h"
#include "print/preview/PrintPreview.h"
#include "slips/ClosingDocument.h"
#include "slips/ClosingText.h"
#include "ui/journal/ClosingList.h"
#include "ui/journal/FollowUpWindow.h"
#include "ui/journal/SlipCheckDialog.h"
#include "ui/journal/TillBox.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace kassando::journal {

namespace {

const QString kTitle = QStringLiteral("Journal des clôtures");
const QString kEveryTill = QStringLiteral("Toutes les caisses");
constexpr int kTillCharacters = 24; // the till filter's width, in characters
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
const QString kExportCaption = QStringLiteral("Exporter le journal");
const QString kCsvFiles = QStringLiteral("Fichiers CSV (*.csv)");
// Also put before the colon of the error messages, where a plain space could let the line wrap and
// leave the colon alone at its start.
const QChar kNarrowSpace = QChar(0x202F);
constexpr QSize kDesignSize(1040, 560);
// How often the window looks whether the journal's check has ended.
constexpr int kCheckWatchMs = 100;
// What the window manager's frame and title bar take around the window.
constexpr QSize kFrameAllowance(16, 48);

// « text », with the narrow no-break spaces French puts inside.
QString quoted(const QString &text)
{
    return QStringLiteral("«") + kNarrowSpace + text + kNarrowSpace + QStringLiteral("»");
}

// The chooser used unless setFileChooser() has put another in its place. A cancelled dialog gives
// an empty path, which exportClick() takes as "do nothing".
QString askWithQtDialog(QWidget *parent, const QString &suggested)
{
    QFileDialog dialog(parent, kExportCaption, suggested, kCsvFiles);
    dialog.setObjectName(QStringLiteral("exportFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets one: "mars" becomes "mars.csv".
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// One chooser for the whole program, made at the first call. It is returned by reference so that
// the set and reset functions can replace it in place.
JournalWindow::FileChooser &fileChooser()
{
    static JournalWindow::FileChooser chooser = askWithQtDialog;
    return chooser;
}

} // namespace

// The chooser stays in force for every journal window until resetFileChooser() runs. It must be
// callable: exportClick() calls it without testing it.
void JournalWindow::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

void JournalWindow::resetFileChooser()
{
    fileChooser() = askWithQtDialog;
}

// The design's size, or less on a screen too small for it (1024 × 768):
// the whole window, frame included, stays on the screen.
QSize JournalWindow::fittedSize() const
{
    const QScreen *shownOn = screen();
    if (shownOn == nullptr)
        return kDesignSize;
    // On a screen with 1024 × 728 available, the frame leaves 1008 × 680, so 1040 × 560 becomes
    // 1008 × 560. The minimum size is applied last and therefore wins over the screen's limit.
    return kDesignSize.boundedTo(shownOn->availableGeometry().size() - kFrameAllowance)
        .expandedTo(minimumSizeHint());
}

// Takes over the journal, which must not be null: it is dereferenced at once for the model.
JournalWindow::JournalWindow(std::unique_ptr<Journal> journal, QWidget *parent)
    : QDialog(parent), m_journal(std::move(journal))
{
    setObjectName(QStringLiteral("JournalWindow"));
    setWindowTitle(kTitle);
    setAccessibleName(kTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);

    m_model = new JournalTableModel(*m_journal, this);
    // Set before the first rows are loaded, from the same user setting that the follow-up window
    // edits.
    m_model->setTolerance(FollowUpSettings::load(UserSettings::open()).tolerance);
    m_announcer = new platform::Announcer(this);
    auto *layout = new QVBoxLayout(this);
    m_readOnly = new QLabel(this);
    m_readOnly->setObjectName(QStringLiteral("readOnlyNotice"));
    m_readOnly->setWordWrap(true);
    m_readOnly->setAccessibleName(QStringLiteral("Journal en lecture seule"));
    m_readOnly->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Background and text colour are both fixed, so the notice stays legible whatever the
    // desktop's theme.
    m_readOnly->setStyleSheet(QStringLiteral("QLabel { background: #fdecc8; color: #3d2a00; "
                                             "border: 1px solid #c98a00; padding: 6px; }"));
    layout->addWidget(m_readOnly);
    m_checkWatch = new QTimer(this);
    m_checkWatch->setInterval(kCheckWatchMs);
    connect(m_checkWatch, &QTimer::timeout, this, &JournalWindow::showJournalState);
    // The notice and the timer must both exist by now: this call writes to the one and may start
    // the other.
    showJournalState();
    // The three build functions append to the window's layout, so their order is the order on the
    // screen; it is also the order in which the widgets are made, which Tab follows.
    buildFilters();
    buildList();
    buildButtons();
    connectHandlers();
    fillTills();
    // Comes after the widgets are built, because fittedSize() asks for the minimum size and that
    // depends on what the layout holds.
    resize(fittedSize());

    // The first page and the totals of the whole journal; a journal that
    // cannot be read leaves the list empty and says why.
    platform::guard([this] { applyFilter(); });
    m_list->setFocus(Qt::OtherFocusReason);
}

// Defaulted here, where Journal.h is included, because destroying the owned journal needs its
// complete type.
JournalWindow::~JournalWindow() = default;

void JournalWindow::buildFilters()
{
    auto *row = new QHBoxLayout;
    m_period = new QCheckBox(QStringLiteral("&Période du"), this);
    m_period->setObjectName(QStringLiteral("period"));
    m_period->setAccessibleName(QStringLiteral("Période"));
    m_period->setAccessibleDescription(QStringLiteral(
        "Quand la case est cochée, la liste ne montre que les clôtures des journées choisies."));

    const QDate today = QDate::currentDate();
    // The period proposed runs from the first of the month to today: on 17 March 2027, from
    // 01/03/2027 to 17/03/2027.
    m_from = new QDateEdit(QDate(today.year(), today.month(), 1), this);
    m_from->setObjectName(QStringLiteral("from"));
    m_from->setAccessibleName(QStringLiteral("Première journée"));
    m_to = new QDateEdit(today, this);
    m_to->setObjectName(QStringLiteral("to"));
    m_to->setAccessibleName(QStringLiteral("Dernière journée"));
    for (QDateEdit *edit : {m_from, m_to}) {
        edit->setDisplayFormat(kDateFormat);
        edit->setCalendarPopup(true);
        // Disabled to match the unticked period box; the handler in connectHandlers() enables both
        // dates with the tick.
        edit->setEnabled(false);
    }
    auto *toLabel = new QLabel(QStringLiteral("a&u"), this);
    toLabel->setBuddy(m_to);

    auto *tillLabel = new QLabel(QStringLiteral("Cai&sse"), this);
    m_till = new TillBox(this);
    m_till->setObjectName(QStringLiteral("till"));
    m_till->setAccessibleName(QStringLiteral("Caisse"));
    // As wide as a usual till's name, whatever the journal holds: a longer
    // one is shortened in the box and given whole in its tooltip, and the
    // list that opens is as wide as the screen allows.
    m_till->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_till->setMinimumContentsLength(kTillCharacters);
    // Connected before fillTills() runs, so that the first entry gets its tooltip too.
    connect(m_till, &QComboBox::currentIndexChanged, m_till,
            [this] { m_till->setToolTip(m_till->currentText()); });
    tillLabel->setBuddy(m_till);

    row->addWidget(m_period);
    row->addWidget(m_from);
    row->addWidget(toLabel);
    row->addWidget(m_to);
    row->addSpacing(24);
    row->addWidget(tillLabel);
    row->addWidget(m_till);
    row->addStretch(1);
    // The cast is unchecked and relies on the constructor having given the window a QVBoxLayout;
    // buildList() and buildButtons() rely on it in the same way.
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
}

void JournalWindow::buildList()
{
    auto *box = static_cast<QVBoxLayout *>(layout());
    auto *label = new QLabel(QStringLiteral("Clô&tures"), this);
    // Made before the list, so that Tab reaches it first.
    m_corrected = new QCheckBox(QStringLiteral("&Montrer aussi les clôtures corrigées"), this);
    m_corrected->setObjectName(QStringLiteral("corrected"));
    m_corrected->setAccessibleDescription(
        QStringLiteral("Coché\u202F: les clôtures qu\u2019une clôture plus récente corrige sont montrées "
                       "aussi, sans compter dans les totaux"));
    m_list = new ClosingList(this);
    m_list->setObjectName(QStringLiteral("closings"));
    m_list->setAccessibleName(QStringLiteral("Clôtures"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // With editing off, Enter or a double click on a row can activate it, which opens the slip.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setTabKeyNavigation(false); // Tab leaves the list, the arrows move in it
    m_list->setAlternatingRowColors(true);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->horizontalHeader()->setStretchLastSection(true);
    label->setBuddy(m_list);
    auto *above = new QHBoxLayout;
    above->addWidget(label);
    above->addStretch(1);
    above->addWidget(m_corrected);
    box->addLayout(above);
    box->addWidget(m_list, 1);

    m_totals = new QLabel(this);
    m_totals->setObjectName(QStringLiteral("totals"));
    m_totals->setAccessibleName(QStringLiteral("Totaux"));
    m_totals->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Must follow the interaction flags, since QLabel picks a focus policy of its own when they
    // change. With this one Tab reaches the totals, so they can be selected from the keyboard.
    m_totals->setFocusPolicy(Qt::TabFocus);
    box->addWidget(m_totals);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setAccessibleName(QStringLiteral("État"));
    m_status->setWordWrap(true);
    box->addWidget(m_status);
}

void JournalWindow::buildButtons()
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_open = new QPushButton(QStringLiteral("&Ouvrir le bordereau"), this);
    m_open->setObjectName(QStringLiteral("open"));
    m_open->setAccessibleDescription(
        QStringLiteral("Montre le bordereau de la clôture choisie, à réimprimer"));
    m_copy = new QPushButton(QStringLiteral("&Copier le bordereau"), this);
    m_copy->setObjectName(QStringLiteral("copy"));
    m_copy->setAccessibleDescription(
        QStringLiteral("Copie le bordereau de la clôture choisie dans le presse-papiers"));
    m_export = new QPushButton(QStringLiteral("&Exporter…"), this);
    m_export->setObjectName(QStringLiteral("export"));
    m_export->setAccessibleDescription(
        QStringLiteral("Enregistre les clôtures affichées dans un fichier CSV"));
    m_followUp = new QPushButton(QStringLiteral("Su&ivi…"), this);
    m_followUp->setObjectName(QStringLiteral("followUp"));
    m_followUp->setAccessibleDescription(QStringLiteral("Montre les écarts par caisse et par caissier, les "
                                                        "récapitulatifs et les écritures pour le comptable"));
    m_verify = new QPushButton(QStringLiteral("&Vérifier un bordereau…"), this);
    m_verify->setObjectName(QStringLiteral("verify"));
    m_verify->setAccessibleDescription(
        QStringLiteral("Dit si le numéro et le code de contrôle d\u2019un bordereau sont ceux du journal"));
    m_close = new QPushButton(QStringLiteral("&Fermer"), this);
    m_close->setObjectName(QStringLiteral("close"));
    // Enter in the list opens a closing; no button takes it from the list.
    for (QPushButton *button : {m_open, m_copy, m_export, m_followUp, m_verify, m_close}) {
        // A push button in a QDialog is auto-default from the start, so each one has to be told
        // otherwise. A new button belongs in this list, which also adds it to the row.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
}

void JournalWindow::connectHandlers()
{
    using platform::guarded;
    // One guarded handler serves the five filter controls, so an error while reading the journal
    // ends that handler only and the window stays open.
    const auto apply = guarded(this, &JournalWindow::applyFilter);
    // The dates are enabled or disabled first, then the filter is applied, with them or without
    // them.
    connect(m_period, &QCheckBox::toggled, this, [this, apply](bool on) {
        m_from->setEnabled(on);
        m_to->setEnabled(on);
        apply();
    });
    connect(m_from, &QDateEdit::dateChanged, this, apply);
    connect(m_to, &QDateEdit::dateChanged, this, apply);
    connect(m_till, &QComboBox::currentIndexChanged, this, apply);
    // The till chosen is said where the cashier chose it.
    connect(m_till, &QComboBox::currentIndexChanged, this, [this] {
        // Nothing is announced while the drop-down list is open, nor when the selection changes
        // while the focus is elsewhere.
        if (m_till->hasFocus() && !m_till->view()->isVisible())
            m_announcer->announce(m_till->currentText());
    });
    connect(m_corrected, &QCheckBox::toggled, this, apply);
    connect(m_open, &QPushButton::clicked, this, guarded(this, &JournalWindow::openClick));
    // The same handler as the button: openClick() looks up the current row itself and needs
    // nothing from the signal.
    connect(m_list, &QTableView::activated, this, guarded(this, &JournalWindow::openClick));
    connect(m_copy, &QPushButton::clicked, this, guarded(this, &JournalWindow::copyClick));
    connect(m_export, &QPushButton::clicked, this, guarded(this, &JournalWindow::exportClick));
    connect(m_followUp, &QPushButton::clicked, this, guarded(this, &JournalWindow::followUpClick));
    connect(m_verify, &QPushButton::clicked, this, guarded(this, &JournalWindow::verifyClick));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_model, &JournalTableModel::loadFailed, this, &JournalWindow::showStatus);
    // The platform's refresh key, F5 on Windows.
    auto *again = new QShortcut(QKeySequence::Refresh, this);
    connect(again, &QShortcut::activated, this, guarded(this, &JournalWindow::checkAgainClick));
}

// Run by the constructor, by the timer, by refresh() and after a new check. The timer runs just as
// long as the journal is unchecked: it stops itself on the first pass that finds the check ended,
// and a new check sets it going again.
void JournalWindow::showJournalState()
{
    const bool checked = m_journal->isChecked();
    if (checked)
        m_checkWatch->stop();
    else if (!m_checkWatch->isActive())
        m_checkWatch->start();
    // Asked on each pass, so that a change of this state during the check shows at the timer's
    // next tick.
    const bool readOnly = m_journal->isReadOnly();
    showText(m_readOnly, readOnly ? m_journal->readOnlyReason() : QString());
    m_readOnly->setVisible(readOnly);
}

void JournalWindow::verifyClick()
{
    SlipCheckDialog dialog(*m_journal, this);
    dialog.exec();
}

// The new check is asked for before anything is read again, so that showJournalState() sees its
// state and can restart the timer.
void JournalWindow::checkAgainClick()
{
    m_journal->checkAgain();
    showJournalState();
    refresh();
}

// Reads the tills and the closings again while keeping the user's place: the till by its name, the
// selected closing by its number, since its row may have moved.
void JournalWindow::refresh()
{
    const QModelIndex current = m_list->currentIndex();
    const bool wasShown = current.isValid();
    // Copied before applyFilter() replaces the rows; afterwards the old index would no longer
    // point to this closing.
    const ClosingNumber shown = wasShown ? m_model->closingAt(current.row()).number : ClosingNumber{};
    {
        // The till chosen stays chosen, if the journal still has it.
        const QSignalBlocker quiet(m_till);
        // Read before clear() empties the box. The blocker above keeps clearing and refilling from
        // running applyFilter() for each passing selection; the call further down does it once.
        const QString till = m_till->currentData().toString();
        m_till->clear();
        fillTills();
        // findData() gives -1 for a till that has gone, and the maximum turns that into 0, the
        // entry for all tills.
        m_till->setCurrentIndex(std::max(0, m_till->findData(till)));
    }
    showJournalState();
    applyFilter();
    // Searches the rows the model has loaded so far. If the closing is not among them, the first
    // row chosen by applyFilter() stays selected.
    for (int row = 0; wasShown && row < m_model->rowCount(); ++row)
        if (m_model->closingAt(row).number == shown)
            m_list->setCurrentIndex(m_model->index(row, 0));
}

// Appends without clearing, so a caller that refills the box has to empty it first. The entry for
// all tills must stay first: refresh() falls back to index 0.
void JournalWindow::fillTills()
{
    m_till->addItem(kEveryTill, QString());
    QStringList tills;
    // Guarded here, so that a failed read is reported and the box still offers the entry for all
    // tills.
    platform::guard([&] { tills = m_journal->tills(); });
    for (const QString &till : tills) {
        m_till->addItem(till, till);
        m_till->setItemData(m_till->count() - 1, till, Qt::ToolTipRole);
    }
}

// Built from the controls at each call and stored nowhere, so the list, the export and the
// follow-up start from what the window shows at that moment. With the period unticked both dates
// stay null, which means no bound.
JournalFilter JournalWindow::currentFilter() const
{
    JournalFilter filter;
    if (m_period->isChecked()) {
        filter.from = m_from->date();
        filter.to = m_to->date();
    }
    filter.till = m_till->currentData().toString();
    filter.scope = m_corrected->isChecked() ? JournalFilter::Scope::All : JournalFilter::Scope::Current;
    return filter;
}

// The order counts: the model must have its new filter before the columns are measured, the totals
// read and a row selected.
void JournalWindow::applyFilter()
{
    const JournalFilter filter = currentFilter();
    m_model->setFilter(filter);
    m_list->resizeColumnsToContents(); // from the rows of the first page
    showText(m_totals, JournalTexts::totals(m_model->totals()));
    // From 20/03 to 10/03 gives the message, a single day with equal dates does not. With the
    // period unticked both dates are invalid and the test is false.
    const bool backwards = filter.from.isValid() && filter.to.isValid() && filter.from > filter.to;
    // The status is written in either case, so an earlier message about a copy or an export goes
    // away with the next filter.
    showStatus(backwards ? QStringLiteral("La première journée vient après la dernière.") : QString());
    // Selecting the first row gives the open and copy buttons a closing to work on at once; an
    // empty list leaves them without one.
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));
}

// The row supplies only the number; the closing itself is read from the journal. Without a current
// row there is no result, and openClick() and copyClick() then do nothing.
std::optional<RecordedClosing> JournalWindow::currentClosing() const
{
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return m_journal->read(m_model->closingAt(current.row()).number);
}

// The reprint gets the same copy mark and links from ClosingMarks as the text copyClick() puts on
// the clipboard.
void JournalWindow::openClick()
{
    if (const std::optional<RecordedClosing> recorded = currentClosing())
        print::PrintPreview::preview(closing::ClosingDocument(recorded->onPaper(), programTitle(),
                                                              ClosingMarks::copyOf(recorded->number),
                                                              ClosingMarks::links(*recorded)),
                                     this);
}

void JournalWindow::copyClick()
{
    const std::optional<RecordedClosing> recorded = currentClosing();
    if (!recorded)
        return;
    const QString copy = ClosingMarks::copyOf(recorded->number);
    // The clipboard takes ownership of the data, hence release(): a smart pointer that kept it
    // would delete it a second time.
    QGuiApplication::clipboard()->setMimeData(closing::ClosingText::mimeData(recorded->onPaper(),
                                                                             programTitle(), copy,
                                                                             ClosingMarks::links(*recorded))
                                                  .release());
    showStatus(QStringLiteral("Le bordereau a été copié dans le presse-papiers, marqué ") + quoted(copy) +
               u'.');
}

// The date is a parameter, so the result does not depend on the clock. The home folder stands in
// when the documents folder is unknown or does not exist.
QString JournalWindow::suggestedExportFile(const QDate &today)
{
    // The documents folder, where there is one.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    // On 17 March 2027 the name is "journal-des-clotures-2027-03-17.csv"; ISO dates make the files
    // sort by day.
    return QDir(folder).filePath(QStringLiteral("journal-des-clotures-") + today.toString(Qt::ISODate) +
                                 QStringLiteral(".csv"));
}

void JournalWindow::exportClick()
{
    const QString path = fileChooser()(this, suggestedExportFile(QDate::currentDate()));
    if (path.isEmpty())
        return;
    // For messages only, with backslashes on Windows; the file itself is opened with the path as
    // chosen.
    const QString shown = QDir::toNativeSeparators(path);
    // QSaveFile writes beside the target and replaces it only at commit(). If the writing throws,
    // the object is destroyed uncommitted and a file already there keeps its contents.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Impossible de créer le fichier ") + quoted(shown) + kNarrowSpace +
                    QStringLiteral(": ") + file.errorString());
    // Writes from the journal with the current filter, not from the rows loaded in the list. The
    // tolerance is the model's, so file and list use the same one.
    const std::int64_t written =
        JournalCsv::write(*m_journal, currentFilter(), file, shown, m_model->tolerance());
    // Also fails when an earlier write went wrong, so this test must come before the message of
    // success.
    if (!file.commit())
        throw Error(QStringLiteral("Impossible d’enregistrer le fichier ") + quoted(shown) + kNarrowSpace +
                    QStringLiteral(": ") + file.errorString());
    // French keeps the singular for 0 and 1: "1 clôture exportée", but "2 clôtures exportées".
    showStatus(formatCount(written) +
               (written < 2 ? QStringLiteral(" clôture exportée dans ")
                            : QStringLiteral(" clôtures exportées dans ")) +
               quoted(shown) + u'.');
}

void JournalWindow::followUpClick()
{
    // Lives on the stack and keeps a reference to the journal, which this window holds for longer.
    // It must outlast exec(), because its settings are read afterwards.
    FollowUpWindow followUp(*m_journal, currentFilter(), this);
    followUp.exec();
    // The tolerance may have changed there: the list flags anew.
    m_model->setTolerance(followUp.settings().tolerance);
}

// Replaces whatever the line said before; an empty text clears it. Also receives the model's
// loadFailed signal.
void JournalWindow::showStatus(const QString &text)
{
    showText(m_status, text);
}

// A label whose text changes keeps its fixed name and carries its text as
// its description, so that a screen reader reads what is shown.
void JournalWindow::showText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setAccessibleDescription(text);
}

} // namespace kassando::journal
