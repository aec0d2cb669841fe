/*
 * Runs the closing window around a count that stays fixed while it is open. A change to an amount
 * goes through recompute, which shows the results and then queues what changed for the screen
 * reader; the other fields only refresh the line about the recording. Saving, printing and copying
 * first pass closingOrShowWhy, which gives a closing only when the fields can be read. Saving and
 * printing then go through record, which may stop to ask about the day and be resumed by
 * answerDayQuestion. Settings are read by the constructor and written in done.
 */
#include "ui/closing/TfrmCloture.h"

#include "journal/ClosingMarks.h"
#include "journal/Journal.h"

#include "base/SeamResets.h"
#include "base/UserSettings.h"

#include "closing/ClosingTable.h"
#include "closing/ClosingWords.h"
#include "closing/MoneyText.h"
#include "numbers/NumberText.h"
#include "platform/dialogs/Centring.h"
#include "platform/events/Dispatch.h"
#include "platform/events/Edit.h"
#include "platform/speech/Announcer.h"
#include "platform/system/Sound.h"
#include "print/preview/PrintPreview.h"
#include "slips/ClosingDocument.h"
#include "slips/ClosingText.h"
#include "ui/closing/DayEdit.h"
#include "ui/closing/StatusLine.h"

#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

namespace kassando::closing {

namespace {

const QString kCopied = QStringLiteral("La clôture a été copiée dans le presse-papiers.");
const QString kEcartPlaceholder = QStringLiteral("selon le montant attendu");
// The field holds only the figure; its name has to be added for the announcement to make sense by
// itself.
const QString kSpokenEcart = QStringLiteral("Écart\u202F: ");
const QColor kExactColour(0x00, 0x6E, 0x00);      // green: the till is right
const QColor kDifferenceColour(0xB0, 0x00, 0x00); // red: a surplus or a shortage
const QColor kBadFieldColour(0xFF, 0xE4, 0xE4);   // the tint of a field that cannot be read

// A static inside a function exists from its first use, so it does not depend on the order in
// which the statics of the program are initialised. Empty means that open has nothing to call.
TfrmCloture::Inspector &inspector()
{
    static TfrmCloture::Inspector i;
    return i;
}

QString pieces(std::int64_t count)
{
    return formatCount(count);
}

} // namespace

void TfrmCloture::setInspector(Inspector i)
{
    inspector() = std::move(i);
}

void TfrmCloture::reset()
{
    inspector() = nullptr;
}

namespace {
// The variable exists only to make the registration run while statics are initialised; nothing
// reads it.
[[maybe_unused]] const bool kSeamRegistered = registerSeamReset(&TfrmCloture::reset);
} // namespace

void TfrmCloture::open(const Counts &counts, const QString &program, QWidget *parent)
{
    TfrmCloture window(counts, program, parent);
    platform::centreOnScreen(window);
    if (inspector()) {
        QPointer<TfrmCloture> shown = &window;
        // The zero timer fires from the event loop that exec starts, so the inspector meets a
        // window already open. Both conditions are tested again because the window or the
        // inspector may be gone by then.
        QTimer::singleShot(0, &window, [shown] {
            if (shown && inspector())
                inspector()(*shown);
        });
    }
    // Blocks until the window is closed, which is why the window can live on the stack.
    window.exec();
}

// The totals are computed once, from the parameter and not from m_counts, so they do not depend on
// the order in which the members are declared. The recorder gets a function that opens the journal
// with the settings as they are when it is called, not a journal already open.
TfrmCloture::TfrmCloture(const Counts &counts, QString program, QWidget *parent)
    : QDialog(parent), m_counts(counts), m_totals(closing::totals(counts)), m_program(std::move(program)),
      m_recorder(
          [] { return journal::Journal::open(journal::StoreLocation::fromSettings(UserSettings::open())); })
{
    ui.setupUi(this);
    const QDate today = QDate::currentDate();
    // Today is both the first value and the last day allowed. The limit is set only here, so it
    // does not move if the window stays open past midnight.
    ui.dtJournee->setDate(today);
    ui.dtJournee->setMaximumDate(today);
    loadSettings();
    recompute();
    // What shows at the opening is read with the window.
    ui.announcer->cancel();
    // What is on screen now counts as heard; the first edit then announces only what it changes.
    m_heard = spokenParts();
    connectHandlers();
    // After recompute, because the float's explanation and its two buttons may have appeared and
    // need room.
    adjustSize();
    // The first field still to fill in; the shop, the till and the float
    // are usually remembered, and the expected amount is typed every day.
    for (QLineEdit *first : {ui.edEtablissement, ui.edCaisse, static_cast<QLineEdit *>(ui.edFondDeCaisse),
                             static_cast<QLineEdit *>(ui.edMontantAttendu)})
        if (first->text().trimmed().isEmpty() || first == ui.edMontantAttendu) {
            // With shop and till remembered but no float, the focus goes to the float. With all
            // three filled it goes to the expected amount, which ends the loop even when it holds
            // text.
            first->setFocus(Qt::OtherFocusReason);
            break;
        }
}

TfrmCloture::~TfrmCloture() = default;

// Called after the constructor has loaded the settings and run recompute, so that filling the
// fields sets off no handler.
void TfrmCloture::connectHandlers()
{
    using platform::guarded;
    ui.edFondDeCaisse->setOnChange([this] { edFondDeCaisseChange(); });
    ui.edMontantAttendu->setOnChange([this] { edMontantAttenduChange(); });
    connect(ui.btnFondDessous, &QPushButton::clicked, this, guarded(this, &TfrmCloture::btnFondDessousClick));
    connect(ui.btnFondDessus, &QPushButton::clicked, this, guarded(this, &TfrmCloture::btnFondDessusClick));
    connect(ui.btnEnregistrer, &QPushButton::clicked, this, guarded(this, &TfrmCloture::btnEnregistrerClick));
    connect(ui.btnImprimer, &QPushButton::clicked, this, guarded(this, &TfrmCloture::btnImprimerClick));
    connect(ui.btnCopier, &QPushButton::clicked, this, guarded(this, &TfrmCloture::btnCopierClick));
    connect(ui.btnFermer, &QPushButton::clicked, this, guarded(this, &TfrmCloture::btnFermerClick));
    connect(ui.btnCorriger, &QPushButton::clicked, this, guarded(this, &TfrmCloture::btnCorrigerClick));
    connect(ui.btnNouvelle, &QPushButton::clicked, this, guarded(this, &TfrmCloture::btnNouvelleClick));
    // Whether the closing on screen is still the one recorded; a question
    // about the day is asked again of the closing as it now stands.
    const auto recording = [this] {
        platform::guard([this] {
            hideDayQuestion();
            showRecording();
        });
    };
    // These texts change none of the figures, so they refresh the state of the recording without a
    // recompute.
    for (QLineEdit *field : {ui.edEtablissement, ui.edCaisse, ui.edComptePar, ui.edVerifiePar})
        connect(field, &QLineEdit::textChanged, this, recording);
    connect(ui.dtJournee, &QDateEdit::dateChanged, this, recording);
    // A day typed that cannot be read, told under the field.
    connect(ui.dtJournee, &DayEdit::refused, this, [this](const QString &why) {
        platform::guard([&] { showFieldError(ui.dtJournee, ui.lblErreurJournee, why); });
    });
    connect(ui.mmObservations, &QPlainTextEdit::textChanged, this, recording);
    // m_heard moves on when an announcement is made, not when it is queued. Changes that follow
    // each other before that are therefore compared with what was last heard.
    connect(ui.announcer, &platform::Announcer::announced, this, [this] { m_heard = spokenParts(); });
}

// ---- Settings --------------------------------------------------------------------

void TfrmCloture::loadSettings()
{
    const QSettings settings = UserSettings::open();
    ui.edEtablissement->setText(settings.value(QLatin1String(kShopKey)).toString());
    ui.edCaisse->setText(settings.value(QLatin1String(kTillKey)).toString());
    bool ok = false;
    // The float is kept as whole cents: 15000 is 150.00. A missing or unreadable value leaves ok
    // false, and one below zero or above kMaxFloat is passed over too; the field then stays empty.
    const qlonglong floatToKeep = settings.value(QLatin1String(kFloatKey)).toLongLong(&ok);
    if (ok && floatToKeep >= 0 && floatToKeep <= kMaxFloat)
        ui.edFondDeCaisse->setText(formatMoneyFigure(floatToKeep));
}

void TfrmCloture::saveSettings() const
{
    QSettings settings = UserSettings::open();
    settings.setValue(QLatin1String(kShopKey), ui.edEtablissement->text().trimmed());
    settings.setValue(QLatin1String(kTillKey), ui.edCaisse->text().trimmed());
    // A float that cannot be read leaves the last good one.
    try {
        // parseMoney throws on a text it cannot read, before the setting is touched. The limit is
        // the one loadSettings applies, so no value is written that would be refused at the next
        // opening.
        const Cents floatToKeep = parseMoney(ui.edFondDeCaisse->text());
        if (floatToKeep <= kMaxFloat)
            settings.setValue(QLatin1String(kFloatKey), qlonglong(floatToKeep));
    } catch (const Error &) {
    }
    settings.sync();
}

void TfrmCloture::keyPressEvent(QKeyEvent *event)
{
    // No button is the window's default: Enter in a field does nothing (the
    // figures are already up to date), and on a button presses that one.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric pad carries KeypadModifier, which is masked out so that both Enter keys
    // act alike. With Ctrl, Alt or Shift the key goes on to QDialog.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->animateClick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// accept and reject both end here, so the settings are saved whichever way the window is closed.
void TfrmCloture::done(int result)
{
    platform::guard([this] { saveSettings(); });
    QDialog::done(result);
}

// ---- Reading the fields ------------------------------------------------------------

TfrmCloture::Reading TfrmCloture::readAmounts(bool emptyIsError) const
{
    // Each amount has its own try, so that an error in one does not hide the result of the other.
    // While the cashier types, an empty field gives neither value nor error; for a command its
    // text goes to parseMoney like any other.
    Reading reading;
    const QString floatText = ui.edFondDeCaisse->text();
    if (!floatText.trimmed().isEmpty() || emptyIsError) {
        try {
            const Cents floatToKeep = parseMoney(floatText);
            // Checked before the value is stored: a float that is refused leaves floatToKeep
            // unset, and showReading then shows no split.
            checkFloat(floatToKeep, m_totals);
            reading.floatToKeep = floatToKeep;
        } catch (const Error &error) {
            reading.floatError = error.message();
        }
    }
    const QString expectedText = ui.edMontantAttendu->text();
    if (!expectedText.trimmed().isEmpty() || emptyIsError) {
        try {
            reading.expected = parseMoney(expectedText);
        } catch (const Error &error) {
            reading.expectedError = error.message();
        }
    }
    return reading;
}

// Builds the closing from the fields as they stand, stamped with the moment of the call. The two
// parseMoney calls throw on a bad amount, so a caller must have checked the fields, as
// closingOrShowWhy does, or catch the error, as showRecording does.
Closing TfrmCloture::currentClosing() const
{
    Entry entry;
    entry.shop = ui.edEtablissement->text().trimmed();
    entry.till = ui.edCaisse->text().trimmed();
    entry.day = ui.dtJournee->date();
    entry.moment = QDateTime::currentDateTime();
    entry.floatToKeep = parseMoney(ui.edFondDeCaisse->text());
    entry.expected = parseMoney(ui.edMontantAttendu->text());
    entry.countedBy = ui.edComptePar->text().trimmed();
    entry.verifiedBy = ui.edVerifiePar->text().trimmed();
    entry.observations = ui.mmObservations->toPlainText().trimmed();
    entry.counts = m_counts;
    return Closing(std::move(entry));
}

// ---- Live updates ------------------------------------------------------------------

void TfrmCloture::edFondDeCaisseChange()
{
    recompute();
}

void TfrmCloture::edMontantAttenduChange()
{
    recompute();
}

// The announcement comes last because it reads the labels that showReading has just written. An
// open question about the day is dropped first, since it was asked of other figures.
void TfrmCloture::recompute()
{
    hideDayQuestion();
    showReading(readAmounts(false));
    showRecording();
    announceChanges();
}

// The list is compared with m_heard place by place, so its length and order must stay the same; a
// part with nothing to say is an empty string, not left out.
QStringList TfrmCloture::spokenParts() const
{
    const QString ecart = ui.edEcart->text();
    return {ui.lblErreurFond->text(), ui.lblErreurAttendu->text(), ui.lblFond->text(),
            ecart.isEmpty() ? QString() : kSpokenEcart + ecart};
}

void TfrmCloture::announceChanges()
{
    const QStringList parts = spokenParts();
    QStringList changed;
    // If only the écart has changed, only the écart is queued. A part that has become empty is not
    // spoken.
    for (qsizetype i = 0; i < parts.size(); ++i)
        if (!parts.at(i).isEmpty() && (i >= m_heard.size() || parts.at(i) != m_heard.at(i)))
            changed << parts.at(i);
    // Typing a figure and then putting the old one back ends here: nothing differs from what was
    // heard, and the announcement still waiting is dropped.
    if (changed.isEmpty()) {
        ui.announcer->cancel();
        m_heard = parts; // a text gone is heard gone
        return;
    }
    ui.announcer->announceLater(changed.join(u' '));
}

// Reads the two status lines themselves, so it must be called after both have been set. The line
// about the recording is spoken first.
void TfrmCloture::sayOutcome()
{
    QStringList said;
    for (const QLabel *line : {ui.lblEnregistrement, ui.lblStatut})
        if (!line->text().isEmpty())
            said << line->text();
    if (!said.isEmpty())
        ui.announcer->announce(said.join(u' '));
}

// Shows a reading that may be incomplete: live, with empty fields let through, or for a command,
// with their errors. It does not touch the question about the day.
void TfrmCloture::showReading(const Reading &reading)
{
    showFieldError(ui.edFondDeCaisse, ui.lblErreurFond, reading.floatError);
    showFieldError(ui.edMontantAttendu, ui.lblErreurAttendu, reading.expectedError);

    ui.edTotalCompte->setText(formatMoney(m_totals.all));
    QPalette ecart = ui.edEcart->palette();
    if (reading.expected) {
        // Counted less expected. With 152050 cents counted and 150000 expected the difference is
        // 2050, a surplus; a shortage is negative.
        const Cents difference = m_totals.all - *reading.expected;
        ui.edEcart->setText(differenceText(difference));
        // The hint stands in for an écart only while there is none: a
        // screen reader would read it after every figure.
        ui.edEcart->setPlaceholderText(QString());
        ecart.setColor(QPalette::Text, difference == 0 ? kExactColour : kDifferenceColour);
    } else {
        ui.edEcart->clear();
        ui.edEcart->setPlaceholderText(kEcartPlaceholder);
    }
    ui.edEcart->setPalette(ecart);

    // A closing with the count and float alone, enough to work out the table and the split. A
    // missing float becomes 0 here only so that the closing can be built; showTable is told to
    // leave the kept and bank columns blank.
    Entry entry;
    entry.counts = m_counts;
    entry.floatToKeep = reading.floatToKeep.value_or(0);
    const Closing closing(entry);
    showTable(closing, reading.floatToKeep.has_value());
    if (reading.floatToKeep) {
        showFloat(closing);
    } else {
        ui.lblFond->clear();
        ui.btnFondDessous->hide();
        ui.btnFondDessus->hide();
    }
}

void TfrmCloture::showFieldError(QWidget *field, QLabel *line, const QString &message)
{
    line->setText(message);
    line->setVisible(!message.isEmpty());
    // After setVisible, so that the new height counts the line just shown or hidden.
    fitHeight();
    field->setAccessibleDescription(message);
    // Starts from the parent's palette and not the field's own, so that an earlier tint is gone
    // once the message is empty.
    QPalette palette = field->parentWidget()->palette();
    if (!message.isEmpty())
        palette.setColor(QPalette::Base, kBadFieldColour);
    field->setPalette(palette);
}

void TfrmCloture::fitHeight()
{
    // A message under a field takes lines of its own: the window grows to
    // show it whole, and once it goes shrinks back to the height it had
    // before (or the one the user gave it), leaving no empty band.
    QLayout *whole = layout();
    // Before the window is shown there is nothing to refit; the constructor ends with adjustSize.
    if (!whole || !isVisible())
        return;
    // Makes the layout take in the labels just shown or hidden; the sizes read next could
    // otherwise be the old ones.
    whole->activate();
    const int needed = whole->hasHeightForWidth() ? whole->totalHeightForWidth(width()) : sizeHint().height();
    // With a resting height of 600, a message that brings the need to 636 gives 636. Once it goes
    // and the need is 580, the window returns to 600.
    const int wanted = std::max({needed, m_restingHeight, minimumSizeHint().height()});
    if (wanted == height())
        return;
    // Tells resizeEvent that this change of height does not come from the user; otherwise the
    // enlarged height would become the resting one and the window would not shrink back.
    m_fitting = true;
    resize(width(), wanted);
    m_fitting = false;
}

void TfrmCloture::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Zero means not yet shown, so only the first showing sets the height to come back to.
    if (m_restingHeight == 0)
        m_restingHeight = height();
}

void TfrmCloture::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A height the user gives is the one to come back to.
    if (!m_fitting && isVisible() && m_restingHeight != 0)
        m_restingHeight = event->size().height();
}

void TfrmCloture::showFloat(const Closing &closing)
{
    const Cents floatToKeep = closing.entry().floatToKeep;
    if (closing.split()) {
        // Said as two amounts with their names, so that it reads the same
        // for every amount, none and one cent included.
        ui.lblFond->setText(QStringLiteral("Gardé dans le tiroir\u202F: ") + formatMoney(floatToKeep) +
                            QStringLiteral(", en pièces et billets de la colonne «\u202F") +
                            ClosingTable::keptHeading() +
                            QStringLiteral("\u202F»\u202F; à remettre en banque\u202F: ") +
                            formatMoney(closing.bankAmount()) + u'.');
        ui.btnFondDessous->hide();
        ui.btnFondDessus->hide();
        return;
    }
    // Relies on Closing giving the two nearest amounts whenever it has no split. They are kept in
    // m_near for the click handlers of the two buttons.
    m_near = *closing.near();
    ui.lblFond->setText(ClosingWords::noExactFloat(closing));
    ui.btnFondDessous->setText(QStringLiteral("Conserver ") + formatMoney(m_near.below));
    ui.btnFondDessous->setAccessibleName(ui.btnFondDessous->text());
    ui.btnFondDessus->setText(QStringLiteral("Conserver ") + formatMoney(m_near.above));
    ui.btnFondDessus->setAccessibleName(ui.btnFondDessus->text());
    ui.btnFondDessous->show();
    ui.btnFondDessus->show();
}

void TfrmCloture::showTable(const Closing &closing, bool withSplit)
{
    const ClosingTable table(closing);
    // Without a float that reads, or when it cannot be made exactly, the last two columns are
    // written empty, which also wipes the figures of an earlier split.
    const bool split = withSplit && table.hasSplit();
    int r = 0;
    for (const ClosingTable::Line &line : table.lines()) {
        // Lines of denominations show numbers of pieces; the total lines show amounts of money, in
        // bold.
        const bool total = line.kind != ClosingTable::Line::Kind::Denomination;
        const auto cell = [&](const ClosingTable::Column &column) {
            return total ? formatMoney(column.amount) : pieces(column.pieces);
        };
        ui.grdCoupures->item(r, 0)->setText(line.label);
        ui.grdCoupures->item(r, 1)->setText(cell(line.counted));
        ui.grdCoupures->item(r, 2)->setText(split ? cell(line.kept) : QString());
        ui.grdCoupures->item(r, 3)->setText(split ? cell(line.bank) : QString());
        if (total)
            for (int c = 0; c < ClosingForm::kTableColumns; ++c) {
                QFont bold = ui.grdCoupures->font();
                bold.setBold(true);
                ui.grdCoupures->item(r, c)->setFont(bold);
            }
        ++r;
    }
}

// ---- Commands ----------------------------------------------------------------------

void TfrmCloture::btnFondDessousClick()
{
    // Uses m_near as showFloat last set it. The button is visible only while that holds, because
    // showReading hides it when the float cannot be read or can be made exactly.
    ui.edFondDeCaisse->writeText(formatMoneyFigure(m_near.below));
    ui.edFondDeCaisse->setFocus(Qt::OtherFocusReason);
}

void TfrmCloture::btnFondDessusClick()
{
    ui.edFondDeCaisse->writeText(formatMoneyFigure(m_near.above));
    ui.edFondDeCaisse->setFocus(Qt::OtherFocusReason);
}

std::optional<Closing> TfrmCloture::closingOrShowWhy()
{
    // Comes first because it turns the typed text into the field's date, which currentClosing
    // reads below.
    const bool dayRead = ui.dtJournee->take();
    const Reading reading = readAmounts(true);
    showReading(reading);
    // All three were read before this choice, so every error is already on screen; the focus goes
    // to the first bad field in the order of the window.
    QWidget *bad = !dayRead                           ? static_cast<QWidget *>(ui.dtJournee)
                   : !reading.floatError.isEmpty()    ? static_cast<QWidget *>(ui.edFondDeCaisse)
                   : !reading.expectedError.isEmpty() ? static_cast<QWidget *>(ui.edMontantAttendu)
                                                      : nullptr;
    if (bad) {
        showText(ui.lblStatut, QString());
        platform::MessageBeep(platform::MB_ICONEXCLAMATION);
        bad->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // Both amounts have just been read without error, so currentClosing does not throw for them
    // here.
    return currentClosing();
}

void TfrmCloture::showText(QLabel *label, const QString &text)
{
    label->setText(text);
    // A label with a fixed name carries its text as its description.
    if (!label->accessibleName().isEmpty())
        label->setAccessibleDescription(text);
}

// A separate overload because setText is not virtual: through a QLabel pointer the line would
// change but keep its old tooltip and description.
void TfrmCloture::showText(StatusLine *line, const QString &text)
{
    line->setText(text);
}

// True when the closing is in the journal, whether saved now or before, so that the caller may go
// on to print it. False means that the cashier has been asked about the day and nothing further
// may be done yet; a failure is thrown on to the caller.
bool TfrmCloture::record(const Closing &closing, Then then,
                         std::optional<journal::Recorder::DayChoice> choice)
{
    using Kind = journal::Recorder::Outcome::Kind;
    hideDayQuestion();
    if (m_recorder.standing(closing.entry()) != journal::Recorder::Standing::Recorded)
        showText(ui.lblEnregistrement, QStringLiteral("Enregistrement…"));
    journal::Recorder::Outcome outcome;
    try {
        outcome = m_recorder.save(closing, choice);
    } catch (...) {
        // Replaces "Enregistrement…" by the real state before the error goes on; the rethrow also
        // keeps btnImprimerClick from printing.
        showRecording();
        showText(ui.lblStatut,
                 QStringLiteral("La clôture n’est pas enregistrée. Réglez la cause, puis cliquez à "
                                "nouveau sur «\u202FEnregistrer\u202F»."));
        throw;
    }
    showRecording();
    switch (outcome.kind) {
    case Kind::ChoiceNeeded:
        // Remembers whether printing was asked for, so that answerDayQuestion can carry on after
        // the choice.
        m_then = then;
        askAboutTheDay(*outcome.daysClosing);
        return false;
    case Kind::AlreadyRecorded:
        // The remark is made only for a plain save. Printing a closing already recorded is an
        // ordinary thing to do, so the line is just emptied.
        if (then == Then::Nothing)
            showText(ui.lblStatut, QStringLiteral("Rien n’a changé depuis l’enregistrement\u202F: la clôture "
                                                  "n’est pas enregistrée une deuxième fois."));
        else
            showText(ui.lblStatut, QString());
        sayOutcome();
        return true;
    case Kind::Recorded:
        showText(ui.lblStatut, outcome.corrects
                                   ? QString(QStringLiteral("Enregistrée comme correction de la ") +
                                             outcome.corrects->inSentence() + u'.')
                                   : QString());
        sayOutcome();
        return true;
    }
    return true;
}

void TfrmCloture::askAboutTheDay(const journal::ClosingNumber &daysClosing)
{
    // A value here means that the question is open; hideDayQuestion and answerDayQuestion both
    // return at once without it.
    m_daysClosing = daysClosing;
    showText(ui.lblJourneeEnregistree,
             QStringLiteral("Le journal a déjà une clôture de cette caisse pour cette journée, la ") +
                 daysClosing.inSentence() +
                 QStringLiteral(". Corrigez-la, ou enregistrez une nouvelle clôture de la journée "
                                "(un changement de caissier, par exemple)."));
    ui.btnCorriger->setText(QStringLiteral("Corri&ger la ") + daysClosing.inSentence());
    // The accessible name is the same sentence without the "&" of the accelerator.
    ui.btnCorriger->setAccessibleName(QStringLiteral("Corriger la ") + daysClosing.inSentence());
    ui.lblJourneeEnregistree->show();
    ui.btnCorriger->show();
    ui.btnNouvelle->show();
    showText(ui.lblStatut, QStringLiteral("La clôture n’est pas encore enregistrée\u202F: choisissez "
                                          "ci-dessus."));
    fitHeight();
    platform::MessageBeep(platform::MB_ICONEXCLAMATION);
    ui.lblJourneeEnregistree->setFocus(Qt::OtherFocusReason);
}

void TfrmCloture::hideDayQuestion()
{
    // Called at every change of a field, so without an open question it leaves the layout alone.
    if (!m_daysClosing)
        return;
    m_daysClosing.reset();
    ui.lblJourneeEnregistree->hide();
    ui.btnCorriger->hide();
    ui.btnNouvelle->hide();
    showText(ui.lblJourneeEnregistree, QString());
    fitHeight();
}

void TfrmCloture::answerDayQuestion(journal::Recorder::DayChoice::Kind kind)
{
    if (!m_daysClosing)
        return;
    // Copied before the fields are read again: closingOrShowWhy may change the date, and that
    // signal hides the question and clears m_daysClosing. record clears it as well.
    const journal::Recorder::DayChoice choice{kind, *m_daysClosing};
    const Then then = m_then;
    m_then = Then::Nothing;
    if (const std::optional<Closing> closing = closingOrShowWhy()) {
        if (record(*closing, then, choice) && then == Then::Print)
            printRecorded();
    }
}

void TfrmCloture::btnCorrigerClick()
{
    answerDayQuestion(journal::Recorder::DayChoice::Kind::Correct);
}

void TfrmCloture::btnNouvelleClick()
{
    answerDayQuestion(journal::Recorder::DayChoice::Kind::NewClosing);
}

void TfrmCloture::showRecording()
{
    using Standing = journal::Recorder::Standing;
    Standing standing = Standing::NotRecorded;
    if (m_recorder.recorded()) {
        // Starts from "modified", so that when a field cannot be read and currentClosing throws, a
        // recorded closing is shown as changed and not as still recorded.
        standing = Standing::ModifiedSince;
        try {
            standing = m_recorder.standing(currentClosing().entry());
        } catch (const Error &) {
        }
    }
    switch (standing) {
    case Standing::NotRecorded:
        showText(ui.lblEnregistrement, QString());
        return;
    case Standing::Recorded:
        // recorded() holds a value here, since this standing is reached only after the test above.
        showText(ui.lblEnregistrement, m_recorder.recorded()->label() + QStringLiteral(" · Enregistrée"));
        return;
    case Standing::ModifiedSince:
        showText(ui.lblEnregistrement, QStringLiteral("Modifiée après l’enregistrement (") +
                                           m_recorder.recorded()->label() +
                                           QStringLiteral(")\u202F: l’enregistrer en fera une correction"));
        return;
    }
}

void TfrmCloture::btnEnregistrerClick()
{
    if (const std::optional<Closing> closing = closingOrShowWhy())
        record(*closing, Then::Nothing);
}

// The lines added to a recorded closing on paper and in the clipboard: its links first, then the
// check code if there is one.
QStringList TfrmCloture::recordedLines() const
{
    QStringList lines = journal::ClosingMarks::links(m_recorder.recordedCorrects(), std::nullopt);
    if (const QString code = m_recorder.recordedCode(); !code.isEmpty())
        lines << journal::ClosingMarks::checkCode(code);
    return lines;
}

void TfrmCloture::printRecorded()
{
    // Prints the closing the recorder holds and not the fields, so that the slip agrees with what
    // was recorded under the number it carries.
    const std::optional<Closing> recorded = m_recorder.recordedClosing();
    if (!recorded)
        return;
    print::PrintPreview::preview(
        ClosingDocument(*recorded, m_program, m_recorder.recorded()->label(), recordedLines()), this);
}

void TfrmCloture::btnImprimerClick()
{
    if (const std::optional<Closing> closing = closingOrShowWhy()) {
        // Recording comes before printing, so the slip has its number. If the day has to be asked
        // about, record returns false and answerDayQuestion does the printing.
        if (record(*closing, Then::Print))
            printRecorded();
    }
}

void TfrmCloture::btnCopierClick()
{
    if (const std::optional<Closing> closing = closingOrShowWhy()) {
        // A recorded closing is copied as the journal holds it: its number,
        // what it corrects, the moment it was recorded.
        const bool recorded = m_recorder.standing(closing->entry()) == journal::Recorder::Standing::Recorded;
        // Copying does not record: a closing not in the journal, or changed since, is copied from
        // the fields without a number.
        std::unique_ptr<QMimeData> mime =
            recorded ? ClosingText::mimeData(*m_recorder.recordedClosing(), m_program,
                                             m_recorder.recorded()->label(), recordedLines())
                     : ClosingText::mimeData(*closing, m_program);
        // The clipboard takes over the object, hence release; the pointer must not be used
        // afterwards.
        QGuiApplication::clipboard()->setMimeData(mime.release());
        showText(ui.lblStatut, kCopied);
        ui.announcer->announce(kCopied);
    }
}

void TfrmCloture::btnFermerClick()
{
    accept();
}

} // namespace kassando::closing
