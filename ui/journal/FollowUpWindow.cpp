/*
 * Sums up a journal's écarts per till and per cashier, over a chosen period and tills, and hands
 * them on as a table, a chart, a recap and a file of entries. The choice lives in the controls
 * alone: scope() reads them afresh, and refresh() gives it to both the figures and the chart, so
 * the two cover the same period and tills. The recap shares the tills but takes its dates from its
 * own month field. The tolerance is kept in m_settings, which must be up to date before refresh()
 * runs. The file commands report a failure by throwing Error out of their guarded handlers.
 */
#include "ui/journal/FollowUpWindow.h"

#include "ui/journal/EcartChart.h"

#include "base/Error.h"
#include "base/SeamResets.h"
#include "base/UserSettings.h"
#include "base/Version.h"
#include "journal/Journal.h"
#include "journal/browse/CashEntries.h"
#include "journal/browse/CashRecap.h"
#include "journal/browse/JournalTexts.h"
#include "journal/recap/RecapDocument.h"
#include "journal/recap/RecapTable.h"
#include "numbers/Money.h"
#include "platform/events/Dispatch.h"
#include "print/preview/PrintPreview.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include <numeric>
#include <optional>

namespace kassando::journal {

namespace {

// U+202F, the narrow no-break space French puts inside guillemets and before a colon; a line break
// cannot part the sign from its word.
const QChar kNarrowSpace = QChar(0x202F);
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
const QString kExportCaption = QStringLiteral("Exporter les écritures");
const QString kEntryFiles = QStringLiteral("Fichiers d’écritures (*.txt)");

QString quoted(const QString &text)
{
    return QStringLiteral("«") + kNarrowSpace + text + kNarrowSpace + QStringLiteral("»");
}

// One dialog serves both file commands: a suggested name ending in ".png" gives the chart's
// caption, filter and suffix, anything else those of the entries. An empty result means that the
// user cancelled, and callers then stop without a message.
QString askWithQtDialog(QWidget *parent, const QString &suggested)
{
    const bool picture = suggested.endsWith(QStringLiteral(".png"));
    QFileDialog dialog(parent, picture ? QStringLiteral("Enregistrer le graphique") : kExportCaption,
                       suggested, picture ? QStringLiteral("Images PNG (*.png)") : kEntryFiles);
    dialog.setObjectName(QStringLiteral("entriesFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Added by Qt when the name typed has no extension: "mars" becomes "mars.txt" for entries and
    // "mars.png" for the chart.
    dialog.setDefaultSuffix(picture ? QStringLiteral("png") : QStringLiteral("txt"));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Holds the chooser the file commands call, one for the whole program. It is returned by reference
// so that setFileChooser() and resetFileChooser() can replace it in place.
FollowUpWindow::FileChooser &fileChooser()
{
    static FollowUpWindow::FileChooser chooser = askWithQtDialog;
    return chooser;
}

// Read by nobody: its initialiser is there to register the reset when the program starts.
[[maybe_unused]] const bool kSeamRegistered = registerSeamReset(&FollowUpWindow::resetFileChooser);

// "1,00", "1", "0,5", "2.50 €" as cents; none for anything else.
std::optional<Cents> parseTolerance(const QString &text)
{
    // At most seven digits before the separator, so the largest amount is 9999999,99, or 999999999
    // cents, far within 64 bits. There is no place for a sign: "-1" is refused, and a tolerance
    // cannot be negative.
    static const QRegularExpression amount(
        QStringLiteral("^\\s*(\\d{1,7})(?:[,.](\\d{1,2}))?\\s*(?:\u20AC)?\\s*$"));
    const QRegularExpressionMatch m = amount.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // Padded on the right because a lone decimal means tenths: "0,5" gives "50", hence 50 cents
    // and not 5. With no decimals the capture is empty and becomes "00", so "1" gives 100.
    const QString cents = m.captured(2).leftJustified(2, u'0');
    return m.captured(1).toLongLong() * 100 + cents.toLongLong();
}

// Makes a read-only cell, figures to the right and text to the left. The spoken text, when given,
// is what assistive technology reads in place of the one displayed. The caller has to pass the
// item to setItem(), which takes ownership of it.
QTableWidgetItem *cell(const QString &text, bool number, const QString &spoken = {})
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (!spoken.isEmpty())
        item->setData(Qt::AccessibleTextRole, spoken);
    return item;
}

} // namespace

void FollowUpWindow::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

void FollowUpWindow::resetFileChooser()
{
    fileChooser() = askWithQtDialog;
}

// The order is that of the column numbers 0 to 8 written out in fillTable(), and the count sets
// the table's width in build(). A title added or moved here has to be followed there.
QStringList FollowUpWindow::titles()
{
    return {QStringLiteral("Par"),
            QStringLiteral("Nom"),
            QStringLiteral("Clôtures"),
            QStringLiteral("Somme des écarts"),
            QStringLiteral("Manquants"),
            QStringLiteral("Excédents"),
            QStringLiteral("Plus grand manquant"),
            QStringLiteral("Écart moyen"),
            QStringLiteral("Hors tolérance")};
}

// Order matters: build() creates the controls, then they are filled, and only then are the
// handlers attached. Attached earlier, they would run refresh() for each date and till set here;
// this way the journal is read once, by the call at the end.
FollowUpWindow::FollowUpWindow(const Journal &journal, const JournalFilter &period, QWidget *parent)
    : QDialog(parent), m_journal(journal), m_settings(FollowUpSettings::load(UserSettings::open()))
{
    setObjectName(QStringLiteral("followUpWindow"));
    setWindowTitle(QStringLiteral("Suivi des écarts"));
    build();
    const QDate today = QDate::currentDate();
    // One valid end is enough to tick the period. The dates are filled in any case, by default
    // from 1 January of this year to today, so that ticking the box later starts from usable
    // values.
    m_period->setChecked(period.from.isValid() || period.to.isValid());
    m_from->setDate(period.from.isValid() ? period.from : QDate(today.year(), 1, 1));
    m_to->setDate(period.to.isValid() ? period.to : today);
    m_from->setEnabled(m_period->isChecked());
    m_to->setEnabled(m_period->isChecked());
    // Follows the end of the period at opening only; afterwards the recap's month and the period
    // are changed separately.
    m_recapMonth->setDate(m_to->date());
    QStringList tills;
    // The list is declared outside the guarded call because the loop below needs it; it stays
    // empty unless the read succeeds.
    platform::guard([&] { tills = m_journal.tills(); });
    for (const QString &till : tills) {
        auto *item = new QListWidgetItem(till, m_tills);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // A filter without a till ticks them all; one that names a till ticks that one alone.
        item->setCheckState(period.till.isEmpty() || period.till == till ? Qt::Checked : Qt::Unchecked);
    }
    m_tolerance->setText(formatMoneyFigure(m_settings.tolerance));
    connectHandlers();
    platform::guard([this] { refresh(); });
    // As wide as the table's columns want, within the screen.
    const QSize design(1000, 600);
    const QScreen *shownOn = screen();
    // Width and height are limited separately, with 16 and 48 pixels left for the window's frame.
    // On an available area of 800 by 560 the window gets 784 by 512; on a large screen it keeps
    // 1000 by 600.
    resize(shownOn ? design.boundedTo(shownOn->availableGeometry().size() - QSize(16, 48)) : design);
}

// Creates and lays out the controls without values or handlers; the constructor adds those. The
// object names identify the controls to code that looks them up, and the accessible names stand in
// where a field has no label of its own, such as the two dates.
void FollowUpWindow::build()
{
    auto *box = new QVBoxLayout(this);
    auto *filters = new QHBoxLayout;
    m_period = new QCheckBox(QStringLiteral("&Période du"), this);
    m_period->setObjectName(QStringLiteral("period"));
    m_from = new QDateEdit(this);
    m_from->setObjectName(QStringLiteral("from"));
    m_from->setAccessibleName(QStringLiteral("Du"));
    m_to = new QDateEdit(this);
    m_to->setObjectName(QStringLiteral("to"));
    m_to->setAccessibleName(QStringLiteral("Au"));
    for (QDateEdit *edit : {m_from, m_to}) {
        edit->setDisplayFormat(kDateFormat);
        edit->setCalendarPopup(true);
    }
    filters->addWidget(m_period);
    filters->addWidget(m_from);
    filters->addWidget(new QLabel(QStringLiteral("au"), this));
    filters->addWidget(m_to);
    filters->addSpacing(16);
    auto *toleranceLabel = new QLabel(QStringLiteral("É&cart toléré\u202F:"), this);
    m_tolerance = new QLineEdit(this);
    m_tolerance->setObjectName(QStringLiteral("tolerance"));
    m_tolerance->setAccessibleName(QStringLiteral("Écart toléré"));
    m_tolerance->setAccessibleDescription(QStringLiteral("En euros, de part et d’autre de zéro"));
    m_tolerance->setMaximumWidth(90);
    toleranceLabel->setBuddy(m_tolerance);
    filters->addWidget(toleranceLabel);
    filters->addWidget(m_tolerance);
    filters->addWidget(new QLabel(QStringLiteral("\u20AC"), this));
    filters->addStretch(1);
    box->addLayout(filters);

    auto *middle = new QHBoxLayout;
    auto *tillsBox = new QVBoxLayout;
    auto *tillsLabel = new QLabel(QStringLiteral("Ca&isses\u202F:"), this);
    m_tills = new QListWidget(this);
    m_tills->setObjectName(QStringLiteral("tills"));
    m_tills->setAccessibleName(QStringLiteral("Caisses"));
    m_tills->setMaximumWidth(140);
    tillsLabel->setBuddy(m_tills);
    tillsBox->addWidget(tillsLabel);
    tillsBox->addWidget(m_tills, 1);
    middle->addLayout(tillsBox);
    m_table = new QTableWidget(0, int(titles().size()), this);
    m_table->setObjectName(QStringLiteral("followUp"));
    m_table->setAccessibleName(QStringLiteral("Suivi par caisse et par caissier"));
    // The long titles on two lines, so that every column fits 1024 pixels.
    QStringList heads = titles();
    for (QString &head : heads)
        if (head.size() > 10)
            head.replace(head.indexOf(u' '), 1, u'\n');
    m_table->setHorizontalHeaderLabels(heads);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab then leaves the table for the next control instead of walking through its cells; the
    // arrow keys still move inside it.
    m_table->setTabKeyNavigation(false);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    auto *right = new QVBoxLayout;
    right->addWidget(m_table, 1);
    m_chart = new EcartChart(this);
    right->addWidget(m_chart, 1);
    middle->addLayout(right, 1);
    box->addLayout(middle, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setAccessibleName(QStringLiteral("État"));
    m_status->setWordWrap(true);
    box->addWidget(m_status);

    auto *row = new QHBoxLayout;
    auto *recapLabel = new QLabel(QStringLiteral("&Récapitulatif\u202F:"), this);
    m_recapKind = new QComboBox(this);
    m_recapKind->setObjectName(QStringLiteral("recapKind"));
    m_recapKind->setAccessibleName(QStringLiteral("Récapitulatif"));
    // The order counts: chosenRecap() takes index 1 for the year and anything else for the month.
    m_recapKind->addItem(QStringLiteral("du mois"));
    m_recapKind->addItem(QStringLiteral("de l’année"));
    recapLabel->setBuddy(m_recapKind);
    m_recapMonth = new QDateEdit(this);
    m_recapMonth->setObjectName(QStringLiteral("recapMonth"));
    m_recapMonth->setAccessibleName(QStringLiteral("Mois du récapitulatif"));
    m_recapMonth->setDisplayFormat(QStringLiteral("MM/yyyy"));
    m_preview = new QPushButton(QStringLiteral("&Aperçu…"), this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setAccessibleDescription(QStringLiteral("Montre le récapitulatif choisi, à imprimer"));
    m_copy = new QPushButton(QStringLiteral("C&opier"), this);
    m_copy->setObjectName(QStringLiteral("copy"));
    m_copy->setAccessibleDescription(QStringLiteral("Copie le récapitulatif choisi dans le presse-papiers"));
    m_export = new QPushButton(QStringLiteral("E&xporter les écritures…"), this);
    m_export->setObjectName(QStringLiteral("exportEntries"));
    m_export->setAccessibleDescription(
        QStringLiteral("Enregistre les écritures de caisse de la période pour le comptable"));
    m_saveChart = new QPushButton(QStringLiteral("Enregistrer le &graphique…"), this);
    m_saveChart->setObjectName(QStringLiteral("saveChart"));
    m_saveChart->setAccessibleDescription(QStringLiteral("Enregistre le graphique des écarts en image PNG"));
    m_close = new QPushButton(QStringLiteral("&Fermer"), this);
    m_close->setObjectName(QStringLiteral("close"));
    row->addWidget(recapLabel);
    row->addWidget(m_recapKind);
    row->addWidget(m_recapMonth);
    for (QPushButton *button : {m_preview, m_copy}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Return in the
        // tolerance field would then also press one of them. Switched off, Return only ends the
        // edit.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    row->addStretch(1);
    for (QPushButton *button : {m_saveChart, m_export, m_close}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    box->addLayout(row);
}

// Whatever changes the scope runs refresh(): the period box, either date, a till's tick. The
// tolerance has its own handler, since its text must be read and checked first.
void FollowUpWindow::connectHandlers()
{
    using platform::guarded;
    const auto again = guarded(this, &FollowUpWindow::refresh);
    connect(m_period, &QCheckBox::toggled, this, [this, again](bool on) {
        m_from->setEnabled(on);
        m_to->setEnabled(on);
        again();
    });
    connect(m_from, &QDateEdit::dateChanged, this, again);
    connect(m_to, &QDateEdit::dateChanged, this, again);
    connect(m_tills, &QListWidget::itemChanged, this, again);
    // Sent on Return or when the field loses the focus, not at each key, so a half-typed amount
    // such as "1," is not refused while the user is still typing.
    connect(m_tolerance, &QLineEdit::editingFinished, this, guarded(this, &FollowUpWindow::toleranceEdited));
    connect(m_preview, &QPushButton::clicked, this, guarded(this, &FollowUpWindow::previewClick));
    connect(m_copy, &QPushButton::clicked, this, guarded(this, &FollowUpWindow::copyClick));
    connect(m_export, &QPushButton::clicked, this, guarded(this, &FollowUpWindow::exportClick));
    connect(m_saveChart, &QPushButton::clicked, this, guarded(this, &FollowUpWindow::saveChartClick));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the period and the tills from the controls as they stand. With the period unticked, both
// dates keep their default; with it ticked, both are set, which suggestedExportFile() relies on.
FollowUpScope FollowUpWindow::scope() const
{
    FollowUpScope scope;
    if (m_period->isChecked()) {
        scope.from = m_from->date();
        scope.to = m_to->date();
    }
    // Stays true for an empty list too, so a journal whose tills could not be listed is not
    // restricted. With tills 1, 2 and 3 and only 2 unticked, the scope names 1 and 3.
    bool every = true;
    QStringList chosen;
    for (int i = 0; i < m_tills->count(); ++i) {
        if (m_tills->item(i)->checkState() == Qt::Checked)
            chosen << m_tills->item(i)->text();
        else
            every = false;
    }
    // Every till chosen: every till, those recorded since included. None
    // chosen: a name no till has, so that nothing is counted.
    if (!every)
        scope.tills = chosen.isEmpty() ? QStringList{QString(QChar(0))} : chosen;
    return scope;
}

void FollowUpWindow::refresh()
{
    m_figures = FollowUpFigures::compute(m_journal, scope(), m_settings);
    fillTable();
    m_chart->setData(EcartChartData::read(m_journal, scope(), m_settings));
}

// An unreadable amount changes nothing: the text stays in the field to be corrected, and the
// message gives the tolerance still in force. A readable one is rewritten in the usual form, even
// when its value is the same.
void FollowUpWindow::toleranceEdited()
{
    const std::optional<Cents> tolerance = parseTolerance(m_tolerance->text());
    if (!tolerance) {
        showStatus(QStringLiteral(
                       "Écart toléré\u202F: saisissez un montant en euros, par exemple 1,00. Il reste à ") +
                   formatMoney(m_settings.tolerance) + u'.');
        return;
    }
    const QString shown = formatMoneyFigure(*tolerance);
    if (m_tolerance->text() != shown)
        m_tolerance->setText(shown);
    // Leaving the field without changing the amount also ends an edit; stopping here spares a
    // settings write and another reading of the journal.
    if (*tolerance == m_settings.tolerance)
        return;
    // Set and saved before refresh(), which computes with m_settings; if reading the journal then
    // throws, the new tolerance is already kept.
    m_settings.tolerance = *tolerance;
    QSettings settings = UserSettings::open();
    m_settings.save(settings);
    showStatus(QStringLiteral("Écart toléré\u202F: ") + formatMoney(*tolerance) + u'.');
    refresh();
}

void FollowUpWindow::fillTable()
{
    // Pointers into m_figures, tills first and cashiers after, so one loop fills both groups. They
    // hold as long as m_figures is not reassigned, which happens in refresh() before this method
    // is called.
    std::vector<const FollowUpLine *> lines;
    for (const FollowUpLine &line : m_figures.tills)
        lines.push_back(&line);
    for (const FollowUpLine &line : m_figures.cashiers)
        lines.push_back(&line);
    m_table->setRowCount(int(lines.size()));
    for (int r = 0; r < int(lines.size()); ++r) {
        const FollowUpLine &line = *lines[std::size_t(r)];
        const bool till = line.kind == FollowUpLine::Kind::Till;
        m_table->setItem(r, 0, cell(till ? QStringLiteral("Caisse") : QStringLiteral("Compté par"), false));
        m_table->setItem(r, 1, cell(line.name, false));
        m_table->setItem(r, 2, cell(formatCount(line.closings), true));
        m_table->setItem(
            r, 3,
            cell(JournalTexts::ecartCell(line.ecartSum), true, JournalTexts::ecartSpoken(line.ecartSum)));
        m_table->setItem(r, 4, cell(formatCount(line.shortages), true));
        m_table->setItem(r, 5, cell(formatCount(line.surpluses), true));
        // Without a shortage there is no largest one: the cell shows a dash rather than a zero
        // amount, and a screen reader hears words instead of the dash.
        m_table->setItem(r, 6,
                         cell(line.shortages ? formatMoney(line.largestShortage) : QStringLiteral("—"), true,
                              line.shortages ? JournalTexts::ecartSpoken(line.largestShortage)
                                             : QStringLiteral("aucun manquant")));
        const Cents mean = line.meanEcart();
        // The plus sign is added by hand, for a surplus only; a mean of zero gets none.
        m_table->setItem(r, 7,
                         cell(mean > 0 ? QString(u'+' + formatMoney(mean)) : formatMoney(mean), true,
                              JournalTexts::ecartSpoken(mean)));
        m_table->setItem(r, 8, cell(formatCount(line.beyondTolerance), true));
        if (line.beyondTolerance > 0) {
            QFont bold = m_table->font();
            bold.setBold(true);
            m_table->item(r, 8)->setFont(bold);
        }
    }
    m_table->resizeColumnsToContents();
    // Adds up the till lines only. The cashier lines regroup closings by who counted them, and
    // adding those as well would count a closing twice: tills with 3 and 2 closings give 5.
    const std::int64_t closings =
        std::accumulate(m_figures.tills.begin(), m_figures.tills.end(), std::int64_t(0),
                        [](std::int64_t sum, const FollowUpLine &line) { return sum + line.closings; });
    showStatus(closings == 0 ? QStringLiteral("Aucune clôture sur la période et les caisses choisies.")
                             : formatCount(closings) +
                                   (closings > 1 ? QStringLiteral(" clôtures en vigueur, écart toléré ")
                                                 : QStringLiteral(" clôture en vigueur, écart toléré ")) +
                                   formatMoney(m_settings.tolerance) + u'.');
}

// Takes only the tills from scope(); the window's period plays no part. For a year, the month
// shown in the field is ignored.
CashRecap FollowUpWindow::chosenRecap() const
{
    const QDate month = m_recapMonth->date();
    const QStringList tills = scope().tills;
    return m_recapKind->currentIndex() == 1 ? CashRecap::year(m_journal, month.year(), tills)
                                            : CashRecap::month(m_journal, month.year(), month.month(), tills);
}

void FollowUpWindow::previewClick()
{
    CashRecap recap = chosenRecap();
    // The chart in the document covers the recap's own dates and tills, not the window's period.
    // They are copied here, before the recap is moved into the document.
    const FollowUpScope period{recap.from, recap.to, recap.tills};
    EcartChartData chart = EcartChartData::read(m_journal, period, m_settings);
    print::PrintPreview::preview(RecapDocument(std::move(recap), programTitle(), std::move(chart)), this);
}

void FollowUpWindow::copyClick()
{
    const CashRecap recap = chosenRecap();
    // The clipboard takes ownership of the data, hence the release().
    QGuiApplication::clipboard()->setMimeData(RecapTable::of(recap).mimeData().release());
    showStatus(recap.title() + QStringLiteral(" copié dans le presse-papiers."));
}

// Testing the start is enough, as scope() sets both dates or neither. March 2025 gives
// "ecritures-caisse-2025-03-01-2025-03-31.txt"; without a period, the name carries today's date
// alone.
QString FollowUpWindow::suggestedExportFile(const FollowUpScope &scope, const QDate &today)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString span =
        scope.from.isValid()
            ? QString(scope.from.toString(Qt::ISODate) + u'-' + scope.to.toString(Qt::ISODate))
            : today.toString(Qt::ISODate);
    const QString name = QStringLiteral("ecritures-caisse-") + span + QStringLiteral(".txt");
    return QDir(folder).filePath(name);
}

// The scope is read once, before the dialog, so that the suggested name and the entries written
// cover the same period.
void FollowUpWindow::exportClick()
{
    const FollowUpScope chosen = scope();
    const QString path = fileChooser()(this, suggestedExportFile(chosen, QDate::currentDate()));
    if (path.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(path);
    // QSaveFile writes beside the target and replaces it only in commit(). If the writing throws,
    // the object is destroyed uncommitted and a file already there keeps its content.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Impossible de créer le fichier ") + quoted(shown) + kNarrowSpace +
                    QStringLiteral(": ") + file.errorString());
    const CashEntries::Written written = CashEntries::write(
        m_journal, chosen.from, chosen.to, chosen.tills, m_settings,
        m_settings.barSeparator ? CashEntries::Separator::Bar : CashEntries::Separator::Tab, file, shown);
    if (!file.commit())
        throw Error(QStringLiteral("Impossible d’enregistrer le fichier ") + quoted(shown) + kNarrowSpace +
                    QStringLiteral(": ") + file.errorString());
    showStatus(formatCount(written.entries) +
               (written.entries > 1 ? QStringLiteral(" écritures de ") : QStringLiteral(" écriture de ")) +
               formatCount(written.closings) +
               (written.closings > 1 ? QStringLiteral(" clôtures exportées dans ")
                                     : QStringLiteral(" clôture exportée dans ")) +
               quoted(shown) + u'.');
}

// The ".png" of the suggested name is what makes askWithQtDialog() offer pictures.
void FollowUpWindow::saveChartClick()
{
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QStringLiteral("graphique-des-ecarts-") + QDate::currentDate().toString(Qt::ISODate) +
                      QStringLiteral(".png"));
    const QString path = fileChooser()(this, suggested);
    if (path.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    // The steps run left to right and stop at the first failure, so commit() is reached only after
    // a complete picture. The size is fixed, whatever the window's, and the format is named:
    // another extension typed by the user still gives a PNG.
    if (!file.open(QIODevice::WriteOnly) || !m_chart->picture(QSize(1200, 450)).save(&file, "PNG") ||
        !file.commit())
        throw Error(QStringLiteral("Impossible d’enregistrer le graphique dans ") + quoted(shown) +
                    kNarrowSpace + QStringLiteral(": ") + file.errorString());
    showStatus(QStringLiteral("Graphique enregistré dans ") + quoted(shown) + u'.');
}

// The text is repeated as the accessible description because the label's accessible name is fixed
// to "État" and would otherwise hide the message from a screen reader.
void FollowUpWindow::showStatus(const QString &text)
{
    m_status->setText(text);
    m_status->setAccessibleDescription(text);
}

} // namespace kassando::journal
