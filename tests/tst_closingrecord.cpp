// Recording a closing from the closing window, on a real SQLite journal:
// "Enregistrer" shows the number and "Enregistrée" and records once; the
// bordereau is recorded before it is printed and carries the number; a
// closing changed after it was recorded becomes a correction naming it; a
// save that fails says which file in French, keeps everything on screen and
// goes through once the cause is gone.
#include "TestMain.h"
#include "base/UserSettings.h"
#include "base/Version.h"

#include "closing/Closing.h"
#include "journal/Journal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Edit.h"
#include "print/PrintableDocument.h"
#include "print/preview/PrintPreview.h"
#include "slips/ClosingDocument.h"
#include "slips/ClosingPage.h"
#include "ui/closing/TfrmCloture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace kassando;
using namespace kassando::closing;
using namespace kassando::platform;
using journal::ClosingNumber;
using journal::Journal;
using journal::StoreLocation;

namespace {

// The recording's label puts this space between "n°" and the number, so the expected texts need it
// too: an ordinary space there would make each comparison fail.
const QString nbsp = QString(QChar(0x00A0));

// 2 × 2 € + 3 × 50 cents + 4 × 20 € + 1 × 50 € = 135,50 €.
Counts aCount()
{
    // The braces set every row to zero, so the four rows filled below are the whole count.
    Counts counts{};
    // The index is the row's place in the list of denominations, smallest first: 5 is the 50-cent
    // coin, 7 the 2-euro coin, 10 and 11 the 20- and 50-euro notes. In cents, 400 + 150 + 8000 +
    // 5000 = 13550.
    counts[7] = 2;
    counts[5] = 3;
    counts[10] = 4;
    counts[11] = 1;
    return counts;
}

} // namespace

// Each test drives a real closing window by keys, then reads what was recorded through a Journal
// of its own, so the checks bear on the file and not on what the window remembers.
class TestClosingRecord : public kassando::test::Fixture
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    // Declared after the folder, so it is also destroyed before it, as in tearDown().
    std::unique_ptr<TfrmCloture> window;
    // Each box the program asked for, in order; a test checks the size to show that no box, or
    // just one more, came up.
    QList<DialogRequest> shown;
    // Empty until the preview is asked for; a test that prints twice resets it in between to see
    // the second printing.
    std::optional<ClosingDocument> printed;

    // The "donnees" folder is not made by setUp(): recording has to create it, and the test of the
    // failing save puts a plain file in its place.
    QString journalFile() const { return folder->filePath(u"donnees/journal.sqlite"_qs); }
    // Opens the journal afresh at each call and hands it to the caller. A test can thus see a
    // closing recorded by the window without sharing any object with it.
    std::unique_ptr<Journal> journal() const { return Journal::open(StoreLocation::sqlite(journalFile())); }
    // Good for the current window only: after window.reset() the form has to be asked for again,
    // once openWindow() has made a new one.
    const ClosingForm &form() const { return window->form(); }
    QString recording() const { return form().lblEnregistrement->text(); }

    void openWindow()
    {
        // The window gets the count ready made, without the counting sheet. A test that opens it
        // twice resets the first before, so two windows never stand side by side.
        window = std::make_unique<TfrmCloture>(aCount(), kassando::programTitle());
        window->show();
        // Qt delivers Alt accelerators to the active window, so press() depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Goes through real key events, so the window reacts as it does to a cashier. The text must be
    // ASCII, which is what QTest::keyClicks takes: hence "Lea" without its accent in fillIn().
    static void type(QWidget *field, const QString &text)
    {
        field->setFocus(Qt::TabFocusReason);
        // Selecting makes the keys replace what a line already holds; 135,50 typed over 140 would
        // otherwise be mixed with it.
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->selectAll();
        QTest::keyClicks(field, text);
    }

    // A button's accelerator; the button clicks once it has shown itself
    // pressed.
    void press(Qt::Key key, QPushButton *button)
    {
        // Sent to the window and not to the button, so the accelerator in the caption is tested
        // along with the click.
        QTest::keyClick(window.get(), key, Qt::AltModifier);
        // Qt raises the button and emits its click in one step at the end of the animation: once
        // the button is up, its handler has been called and the checks can follow.
        QVERIFY(QTest::qWaitFor([button] { return !button->isDown(); }));
    }

    void fillIn()
    {
        // With aCount(), these values make a shortage: 135,50 counted against 140 expected is
        // -4,50, and the float of 45,50 is 4550 in cents.
        type(form().edEtablissement, u"Boulangerie du Port"_qs);
        type(form().edCaisse, u"Caisse 2"_qs);
        type(form().edFondDeCaisse, u"45,50"_qs);
        type(form().edMontantAttendu, u"140"_qs);
        type(form().edComptePar, u"Lea"_qs);
    }

protected:
    void setUp() override
    {
        folder = std::make_unique<QTemporaryDir>();
        // Has to come before any QSettings is created, since Qt applies a new path only to objects
        // made afterwards. It keeps the user's own settings out of the test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder->path());
        UserSettings::open().setValue(QLatin1String(StoreLocation::kFileKey), journalFile());
        shown.clear();
        printed.reset();
        // Answers each box with OK at once and keeps the request; a real modal box would stop the
        // test for good.
        DialogSeam::setAnswerer([this](const DialogRequest &r) {
            shown.append(r);
            return int(mrOk);
        });
        // Stands in for the preview. It takes a copy of the document, so the test can look at it
        // after the window has finished printing.
        print::PrintPreview::setAnswerer([this](const print::PrintableDocument &d) {
            const auto *document = dynamic_cast<const ClosingDocument *>(&d);
            QVERIFY(document);
            printed = *document;
        });
    }
    void tearDown() override
    {
        // The window goes before the folder that holds its journal and its settings.
        window.reset();
        folder.reset();
    }

private Q_SLOTS:
    void saveShowsTheNumberAndRecordsOnce()
    {
        openWindow();
        fillIn();
        // The label stays empty until something has been recorded from this window.
        QCOMPARE(recording(), QString());
        press(Qt::Key_E, form().btnEnregistrer);
        QCOMPARE(shown.size(), 0);

        const auto recorded = journal();
        const std::optional<ClosingNumber> number = recorded->newest();
        QVERIFY(number);
        // The journal is new for each test, so the numbering starts at 1.
        QCOMPARE(number->serial, 1);
        QCOMPARE(recording(), u"Clôture n°"_qs + nbsp + number->text() + u" · Enregistrée"_qs);
        const journal::RecordedClosing whole = recorded->read(*number);
        QCOMPARE(whole.closing.entry().shop, u"Boulangerie du Port"_qs);
        QCOMPARE(whole.closing.entry().till, u"Caisse 2"_qs);
        QCOMPARE(whole.closing.entry().counts, aCount());
        // Amounts are whole cents: "140" typed gives 14000 and "45,50" gives 4550.
        QCOMPARE(whole.closing.entry().expected, 14000);
        QCOMPARE(whole.closing.entry().floatToKeep, 4550);
        QCOMPARE(whole.closing.counted(), 13550);
        QVERIFY(!whole.corrects);

        // Saved again as it stands: nothing new.
        press(Qt::Key_E, form().btnEnregistrer);
        // Counted in the file again, so a second record could not hide behind an unchanged label.
        QCOMPARE(journal()->totals({}).closings, 1);
        QCOMPARE(form().lblStatut->text(), u"Rien n’a changé depuis l’enregistrement\u202F: la clôture "
                                           u"n’est pas enregistrée une deuxième fois."_qs);
        QCOMPARE(recording(), u"Clôture n°"_qs + nbsp + number->text() + u" · Enregistrée"_qs);
    }

    void printRecordsFirstAndPrintsTheNumber()
    {
        openWindow();
        fillIn();
        // Nothing was saved beforehand: the number checked below can only come from the recording
        // that printing itself makes.
        press(Qt::Key_I, form().btnImprimer);
        QVERIFY(printed);
        const std::optional<ClosingNumber> number = journal()->newest();
        QVERIFY(number);
        QCOMPARE(printed->record(), u"Clôture n°"_qs + nbsp + number->text());
        QCOMPARE(printed->closing().entry().expected, 14000);
        QCOMPARE(recording(), u"Clôture n°"_qs + nbsp + number->text() + u" · Enregistrée"_qs);

        // On the page, at the top.
        QImage page(2480 / 4, 3508 / 4, QImage::Format_RGB32);
        // The image is an A4 page of 2480 × 3508 dots at 300 dpi, taken at a quarter: 620 × 877
        // dots at 75 dpi, which is 2952 dots per metre. The resolution must match the size, or the
        // layout would work on a page of other dimensions.
        page.setDotsPerMeterX(int(300 / 4 / 0.0254));
        page.setDotsPerMeterY(int(300 / 4 / 0.0254));
        const ClosingPage layout(printed->closing(), kassando::programTitle(), page, printed->record());
        // The layout keeps each text with its position, so the number can be looked for without
        // reading pixels.
        const auto found =
            std::find_if(layout.texts().begin(), layout.texts().end(),
                         [&](const ClosingPage::Text &t) { return t.text == printed->record(); });
        QVERIFY2(found != layout.texts().end(), "the number is not on the page");
        // The top eighth of 877 dots is the first 109, about 37 mm of paper.
        QVERIFY(found->origin.y() < page.height() / 8);

        // Printed again: the same closing, the same number.
        printed.reset();
        press(Qt::Key_I, form().btnImprimer);
        QVERIFY(printed);
        QCOMPARE(printed->record(), u"Clôture n°"_qs + nbsp + number->text());
        QCOMPARE(journal()->totals({}).closings, 1);
    }

    void aChangeAfterSavingIsRecordedAsACorrection()
    {
        openWindow();
        fillIn();
        press(Qt::Key_E, form().btnEnregistrer);
        const ClosingNumber first = *journal()->newest();

        // This is the amount counted, so the correction has no difference left while the first
        // closing keeps its own.
        type(form().edMontantAttendu, u"135,50"_qs);
        QCOMPARE(recording(), u"Modifiée après l’enregistrement (Clôture n°"_qs + nbsp + first.text() +
                                  u")\u202F: l’enregistrer en fera une correction"_qs);
        press(Qt::Key_E, form().btnEnregistrer);

        const auto recorded = journal();
        QCOMPARE(recorded->totals({}).closings, 2);  // both stay
        QCOMPARE(recorded->totals({}).corrected, 1); // the first no longer counts
        const ClosingNumber second = *recorded->newest();
        // The correction takes a number of its own and does not reuse the first one.
        QVERIFY(second.serial > first.serial);
        const journal::RecordedClosing correction = recorded->read(second);
        QCOMPARE(correction.corrects, std::optional<ClosingNumber>(first));
        QCOMPARE(correction.closing.difference(), 0);
        // Counted less expected: 13550 - 14000 = -450, negative for a shortage.
        QCOMPARE(recorded->read(first).closing.difference(), -450); // the first as it was
        QCOMPARE(recording(), u"Clôture n°"_qs + nbsp + second.text() + u" · Enregistrée"_qs);
        QCOMPARE(form().lblStatut->text(),
                 u"Enregistrée comme correction de la clôture n°"_qs + nbsp + first.text() + u'.');
    }

    // The window closed and opened again on the same count, the fields typed
    // again: the journal already has the day's closing, and nothing is
    // recorded until the cashier chooses; neither choice is the default.
    void theDaysClosingIsNotRecordedTwiceByAccident_data()
    {
        // The test runs once per row, with this flag telling which of the two buttons is pressed.
        QTest::addColumn<bool>("correct");
        QTest::newRow("corrected") << true;
        QTest::newRow("a new closing of the day") << false;
    }

    void theDaysClosingIsNotRecordedTwiceByAccident()
    {
        QFETCH(bool, correct);
        openWindow();
        fillIn();
        press(Qt::Key_E, form().btnEnregistrer);
        const ClosingNumber first = *journal()->newest();
        // Destroying the window drops what it knew of the first closing: the second one can learn
        // of it from the journal alone.
        window.reset();

        openWindow();
        fillIn();
        type(form().edMontantAttendu, u"135,50"_qs);
        press(Qt::Key_E, form().btnEnregistrer);
        QCOMPARE(journal()->totals({}).closings, 1); // nothing recorded yet
        QCOMPARE(recording(), QString());
        QVERIFY(form().lblJourneeEnregistree->isVisible());
        QVERIFY2(form().lblJourneeEnregistree->text().contains(first.inSentence()),
                 qPrintable(form().lblJourneeEnregistree->text()));
        // The question must reach screen readers in the same words as on screen.
        QCOMPARE(form().lblJourneeEnregistree->accessibleDescription(), form().lblJourneeEnregistree->text());
        QVERIFY(form().btnCorriger->isVisible());
        QVERIFY(form().btnNouvelle->isVisible());
        // The "&" marks the accelerator in the caption and is taken out before comparing.
        QCOMPARE(form().btnCorriger->text().remove(u'&'), u"Corriger la clôture n°"_qs + nbsp + first.text());
        QCOMPARE(form().btnNouvelle->text().remove(u'&'), u"Nouvelle clôture de la journée"_qs);
        // A default or auto-default button would answer the Enter sent below and record something
        // the cashier did not choose.
        for (QPushButton *choice : {form().btnCorriger, form().btnNouvelle})
            QVERIFY(!choice->isDefault() && !choice->autoDefault());
        // Enter chooses nothing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(journal()->totals({}).closings, 1);
        QVERIFY(form().btnCorriger->isVisible());

        press(correct ? Qt::Key_G : Qt::Key_N, correct ? form().btnCorriger : form().btnNouvelle);
        const auto recorded = journal();
        QCOMPARE(recorded->totals({}).closings, 2);
        const ClosingNumber second = *recorded->newest();
        QCOMPARE(recorded->read(second).corrects,
                 correct ? std::optional<ClosingNumber>(first) : std::nullopt);
        // A correction takes the first closing out of the count; a new closing of the day leaves
        // both standing.
        QCOMPARE(recorded->totals({}).corrected, correct ? 1 : 0);
        QVERIFY(!form().btnCorriger->isVisible());
        QCOMPARE(recording(), u"Clôture n°"_qs + nbsp + second.text() + u" · Enregistrée"_qs);
        QCOMPARE(form().lblStatut->text(),
                 correct ? u"Enregistrée comme correction de la clôture n°"_qs + nbsp + first.text() + u'.'
                         : QString());
    }

    // Printing asks the same question, and prints once the cashier has
    // chosen: the correction's bordereau names what it corrects.
    void printingAfterTheChoicePrintsTheCorrection()
    {
        openWindow();
        fillIn();
        press(Qt::Key_E, form().btnEnregistrer);
        const ClosingNumber first = *journal()->newest();
        window.reset();
        openWindow();
        fillIn();
        type(form().edMontantAttendu, u"135,50"_qs);
        press(Qt::Key_I, form().btnImprimer);
        QVERIFY(!printed);
        // The one choice both records and prints: the print command is not given a second time.
        press(Qt::Key_G, form().btnCorriger);
        QVERIFY(printed);
        const ClosingNumber second = *journal()->newest();
        QCOMPARE(printed->record(), second.label());
        // What it corrects, then its check code.
        QCOMPARE(printed->links().size(), 2);
        QCOMPARE(printed->links().at(0), u"Corrige la clôture n°"_qs + nbsp + first.text());
        // Three groups of four characters, from digits and capitals without I, L, O and U.
        QVERIFY2(QRegularExpression(u"^Code de contrôle\u202F: [0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4}-"
                                    "[0-9A-HJKMNP-TV-Z]{4}$"_qs)
                     .match(printed->links().at(1))
                     .hasMatch(),
                 qPrintable(printed->links().at(1)));
        // The paper bears the moment held in the journal, so the two cannot differ by the time
        // that passed before printing.
        QCOMPARE(printed->closing().entry().moment, journal()->read(second).recordedAt);
    }

    // Copier after a change that was saved copies the new number, what it
    // corrects and the moment the journal recorded.
    void copyAfterASavedChangeCopiesTheNewNumber()
    {
        openWindow();
        fillIn();
        press(Qt::Key_E, form().btnEnregistrer);
        const ClosingNumber first = *journal()->newest();
        type(form().edMontantAttendu, u"135,50"_qs);
        press(Qt::Key_E, form().btnEnregistrer);
        const ClosingNumber second = *journal()->newest();
        QVERIFY(second != first);
        // A marker known in advance, so the wait below ends only when the copy has replaced it.
        QGuiApplication::clipboard()->setText(u"avant"_qs);
        press(Qt::Key_C, form().btnCopier);
        QTRY_VERIFY(QGuiApplication::clipboard()->text() != u"avant"_qs);
        const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
        QVERIFY2(lines.contains(second.label()), qPrintable(lines.mid(0, 5).join(u" | "_qs)));
        QVERIFY(!lines.contains(first.label()));
        QVERIFY(lines.contains(u"Corrige la clôture n°"_qs + nbsp + first.text()));
        const QDateTime at = journal()->read(second).recordedAt;
        // The hour is written without a leading zero and the minutes with two digits, joined by
        // narrow spaces: five past nine reads "à 9 h 05".
        const QString moment = u"à "_qs + QString::number(at.time().hour()) + u"\u202Fh\u202F"_qs +
                               u"%1"_qs.arg(at.time().minute(), 2, 10, QChar(u'0'));
        QVERIFY2(std::any_of(lines.begin(), lines.end(),
                             [&](const QString &line) {
                                 return line.startsWith(u"Établi le "_qs) && line.endsWith(moment);
                             }),
                 qPrintable(lines.mid(0, 6).join(u" | "_qs)));
        // Changed again and not saved: a copy without any number.
        type(form().edMontantAttendu, u"136"_qs);
        press(Qt::Key_C, form().btnCopier);
        const QString unsaved = QGuiApplication::clipboard()->text();
        // The count on screen is no longer the one recorded under that number, so the copy must
        // not claim it.
        QVERIFY(!unsaved.contains(second.text()));
        QVERIFY(!unsaved.contains(u"Corrige"_qs));
    }

    // The recording's status reaches the accessibility tree, not only the
    // screen: the label keeps its name and carries its text.
    void theRecordingStatusIsInTheAccessibleDescription()
    {
        openWindow();
        fillIn();
        press(Qt::Key_E, form().btnEnregistrer);
        const ClosingNumber number = *journal()->newest();
        QCOMPARE(form().lblEnregistrement->accessibleName(), u"Enregistrement"_qs);
        QCOMPARE(form().lblEnregistrement->accessibleDescription(),
                 u"Clôture n°"_qs + nbsp + number.text() + u" · Enregistrée"_qs);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(form().lblEnregistrement);
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Description), recording());
        // The node obtained earlier is asked again after the change, so the description has to
        // follow the label and not stay at its first text.
        type(form().edMontantAttendu, u"135,50"_qs);
        QCOMPARE(node->text(QAccessible::Description), recording());
        QVERIFY(recording().startsWith(u"Modifiée après l’enregistrement"_qs));
    }

    void aFailedSaveSaysWhichFileAndKeepsEverything()
    {
        // A file stands where the journal's folder should be: the data
        // folder cannot be made.
        QFile blocker(folder->filePath(u"donnees"_qs));
        // Creating the empty file is enough: a folder of the same name cannot be made while it
        // exists.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        openWindow();
        fillIn();
        // These two fields are left alone by fillIn(); filling them too lets the test check that
        // nothing typed is lost.
        type(form().edVerifiePar, u"Marc"_qs);
        form().mmObservations->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(form().mmObservations, u"Un billet douteux"_qs);

        press(Qt::Key_E, form().btnEnregistrer);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.front().kind, DialogKind::Error);
        QVERIFY2(shown.front().text.contains(journalFile()), qPrintable(shown.front().text));
        QCOMPARE(recording(), QString());
        QVERIFY(form().lblStatut->text().startsWith(u"La clôture n’est pas enregistrée."_qs));
        // Everything stays on screen as it was typed.
        QVERIFY(window->isVisible());
        QCOMPARE(form().edEtablissement->text(), u"Boulangerie du Port"_qs);
        QCOMPARE(form().edMontantAttendu->text(), u"140"_qs);
        QCOMPARE(form().edFondDeCaisse->text(), u"45,50"_qs);
        QCOMPARE(form().edVerifiePar->text(), u"Marc"_qs);
        QCOMPARE(form().mmObservations->toPlainText(), u"Un billet douteux"_qs);

        // Printing does not print what could not be recorded.
        press(Qt::Key_I, form().btnImprimer);
        // Printing tries to record first, so it meets the same obstacle: a second box and no
        // document.
        QVERIFY(!printed);
        QCOMPARE(shown.size(), 2);

        // The cause gone, the same save goes through, once.
        QVERIFY(QFile::remove(blocker.fileName()));
        press(Qt::Key_E, form().btnEnregistrer);
        // Still the two boxes of the failed attempts: the save that succeeds shows none.
        QCOMPARE(shown.size(), 2);
        const auto recorded = journal();
        QCOMPARE(recorded->totals({}).closings, 1);
        QCOMPARE(recorded->read(*recorded->newest()).closing.entry().observations, u"Un billet douteux"_qs);
        QVERIFY(recording().endsWith(u" · Enregistrée"_qs));
        // The message of the failure must not outlive it.
        QCOMPARE(form().lblStatut->text(), QString());
    }
};

KASSANDO_TEST_MAIN(TestClosingRecord)
#include "tst_closingrecord.moc"
