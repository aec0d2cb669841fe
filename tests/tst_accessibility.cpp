// What assistive technology is told, through Qt's accessibility interfaces
// and events, on the offscreen platform: each box an alert described by its
// text; the announcer's notification, said once after a pause; the totals,
// the status bar's messages and the closing's explanations announced; the
// journal's list moving silently while its filter has the focus, and its
// till box named "Caisse"; the guide as a document read a screen line at a
// time; the drawn captions as labels. (Qt sends no accessibility event on
// this platform: tests/e2e/run_accessibility.sh reads the same through the
// real accessibility bus, with the events, the journal's list that moves
// without taking the focus among them.)
#include "TestMain.h"

#include "closing/Closing.h"
#include "controls/Label3D.h"
#include "controls/ShadowLabel.h"
#include "numbers/NumberText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/events/Edit.h"
#include "platform/help/GuideBrowser.h"
#include "platform/speech/Announcer.h"
#include "ui/closing/TfrmCloture.h"
#include "ui/journal/TillBox.h"
#include "ui/sheet/TfrmKassando.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>

using namespace kassando;
using namespace kassando::platform;

namespace {

// U+202F is the narrow no-break space that French typography puts before a colon or semicolon. The
// expected sentences below are built with it, so an ordinary space in the announced text fails the
// comparison.
const QChar kNarrow(0x202F);

// Qt creates the interface on first request and keeps it in its own cache, so callers must not
// delete what they get here.
QAccessibleInterface *face(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The notification inside an announcer.
QObject *noteOf(Announcer &announcer)
{
    // Exactly one child is expected. A missing interface or another number of children gives null,
    // which the caller checks before going on.
    QAccessibleInterface *outer = face(&announcer);
    return outer && outer->childCount() == 1 ? outer->child(0)->object() : nullptr;
}

} // namespace

class TestAccessibility : public test::Fixture
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> settingsFolder;

protected:
    // The path must be set before a window is built, because it applies to the QSettings objects
    // created afterwards. The windows under test then keep away from the settings of whoever runs
    // them, and the folder goes away with its pointer.
    void setUp() override
    {
        settingsFolder = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder->path());
        // The figures below are written with a decimal point.
        setSeparators({QLatin1Char('.'), QLatin1Char(',')});
    }
    void tearDown() override { refreshSeparators(); }

private Q_SLOTS:
    // ---- The boxes ----------------------------------------------------------

    void boxIsAnAlertDescribedByItsText_data()
    {
        // The kind travels as an int and is cast back to DialogKind when the box is built.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("error box") << int(DialogKind::Error) << QStringLiteral("Kassando v1.1")
                                   << QStringLiteral("'12a' n'est pas une valeur entière correcte.");
        QTest::newRow("plain message") << int(DialogKind::Message) << QStringLiteral("Kassando v1.1")
                                       << QStringLiteral("Valeur en Francs : 6.55 FF");
        QTest::newRow("confirmation") << int(DialogKind::Confirmation) << QStringLiteral("Confirmation")
                                      << QStringLiteral("Voulez-vous vraiment quitter le programme ?");
    }
    void boxIsAnAlertDescribedByItsText()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        // The box is built but not shown, so role, name and description must be right from
        // construction on.
        MessageDialog box({DialogKind(kind), caption, text, {}});
        QAccessibleInterface *spoken = face(&box);
        QVERIFY(spoken);
        QCOMPARE(spoken->role(), QAccessible::AlertMessage);
        QCOMPARE(spoken->text(QAccessible::Name), caption);
        QCOMPARE(spoken->text(QAccessible::Description), text);
    }

    // ---- The announcer --------------------------------------------------------

    void announcerSpeaksTheLastTextAfterAPause()
    {
        // The announcer is declared after the window it is given and so is destroyed first. In the
        // opposite order, a parent would delete a child that lives on the stack.
        QWidget window;
        Announcer announcer(&window);
        window.show();
        // The wait matters because an announcer in a hidden window stays silent, as the next test
        // shows.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy said(&announcer, &Announcer::announced);
        // Two texts in quick succession stand for typing: the second replaces the first, so "0,1"
        // must not be heard.
        announcer.announceLater(QStringLiteral("0,1"));
        announcer.announceLater(QStringLiteral("0,12"));
        QVERIFY(announcer.isWaiting());
        // A third of the pause is too short for the text to be due, so an announcement here would
        // mean the delay is not kept.
        QTest::qWait(Announcer::kPauseMs / 3);
        QCOMPARE(said.size(), 0); // still typing
        // The wait ends at the first signal. One more full pause follows, so that a late second
        // announcement would still be counted; a size of one then proves that the first text was
        // dropped.
        QVERIFY(said.wait(2 * Announcer::kPauseMs));
        QTest::qWait(Announcer::kPauseMs + 100);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.at(0).at(0).toString(), QStringLiteral("0,12"));

        // What a screen reader meets: a notification named by the text,
        // shown as it is said.
        QObject *note = noteOf(announcer);
        // Null here means the announcer does not have exactly one accessible child.
        QVERIFY(note);
        QCOMPARE(face(note)->role(), QAccessible::Notification);
        QCOMPARE(face(note)->text(QAccessible::Name), QStringLiteral("0,12"));
        QCOMPARE(face(&announcer)->role(), QAccessible::ToolTip);
        // The cast is unchecked and relies on the notification's object being a widget.
        QVERIFY(static_cast<QWidget *>(note)->isVisible());
    }

    void announcerSaysNothingInAHiddenWindow()
    {
        // The window is deliberately not shown. announce() is the form without a pause, so the
        // count can be checked straight after the call.
        QWidget window;
        Announcer announcer(&window);
        QSignalSpy said(&announcer, &Announcer::announced);
        announcer.announce(QStringLiteral("Le comptage a été copié dans le presse-papiers."));
        QCOMPARE(said.size(), 0);
    }

    // ---- The counting window ----------------------------------------------------

    void sheetAnnouncesTheLineAndTheTotalAfterAPause()
    {
        TfrmKassando w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The window makes its own announcer. The test finds it by type and listens to it from
        // outside.
        auto *announcer = w.findChild<Announcer *>();
        QVERIFY(announcer);
        QSignalSpy said(announcer, &Announcer::announced);

        // Rows are numbered from the 1-cent coin upwards, so 3 is the 10-cent coin. Real key
        // clicks are sent to the focused field; three coins make 0.3, and with the other rows
        // empty the grand total is 0.3 too.
        Edit *tenCents = w.countField(3);
        tenCents->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(tenCents, QStringLiteral("3"));
        QVERIFY(said.wait(3 * Announcer::kPauseMs));
        // takeFirst also empties the spy, so the next step starts from nothing.
        QCOMPARE(said.takeFirst().at(0).toString(),
                 QStringLiteral("Valeur des pièces de 10 cents") + kNarrow + QStringLiteral(": 0.3") +
                     kNarrow + QStringLiteral("; Total d'Euros") + kNarrow + QStringLiteral(": 0.3"));

        // Several lines at once (the clear command): the grand total alone.
        w.countField(0)->writeText(QStringLiteral("4"));
        // Row 0 now holds 4 beside the 3 in row 3, so the clear command changes two rows. This
        // entry's own announcement is waited for and thrown away first, or it would be taken for
        // the one that follows the clearing.
        QVERIFY(said.wait(3 * Announcer::kPauseMs));
        said.clear();
        w.btnEffacerClick();
        QVERIFY(said.wait(3 * Announcer::kPauseMs));
        QCOMPARE(said.takeFirst().at(0).toString(),
                 QStringLiteral("Total d'Euros") + kNarrow + QStringLiteral(": 0"));

        // Ctrl+T: the total at once.
        w.countField(14)->writeText(QStringLiteral("2"));
        // The entry just written has an announcement pending; cancelling it leaves sayTotal as the
        // one source of what the spy counts. Two 500-euro notes make 1000, announced within the
        // call, without a wait.
        announcer->cancel();
        said.clear();
        w.sayTotal();
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.at(0).at(0).toString(),
                 QStringLiteral("Total d'Euros") + kNarrow + QStringLiteral(": 1000"));
    }

    void sheetAnnouncesTheStatusBar()
    {
        TfrmKassando w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy said(w.findChild<Announcer *>(), &Announcer::announced);
        // The action is looked up by its object name, so renaming it in the window breaks this
        // test. Its message is announced during trigger(), without the typing pause.
        w.findChild<QAction *>(QStringLiteral("Copierlecomptage1"))->trigger();
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.at(0).at(0).toString(),
                 QStringLiteral("Le comptage a été copié dans le presse-papiers."));
    }

    void francsHaveAKeyBesideTheFlag()
    {
        TfrmKassando w;
        QAction *francs = w.findChild<QAction *>(QStringLiteral("Conversionenfrancs1"));
        QVERIFY(francs);
        // The ampersand marks the F as the menu's mnemonic; it is part of the action's text.
        QCOMPARE(francs->text(), QStringLiteral("Conversion en &francs"));
        QCOMPARE(francs->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        QStringList boxes;
        // The answerer replaces the user: it notes the text of each box and answers OK. It must be
        // in place before the trigger, and the list it captures by reference must outlive its use.
        DialogSeam::setAnswerer([&](const DialogRequest &request) {
            boxes << request.text;
            return int(mrOk);
        });
        w.countField(8)->writeText(QStringLiteral("1")); // one 5-euro note
        francs->trigger();
        // At 6.55957 francs to the euro, 5 euros make 32.79785 francs. The box shows 32.79, so the
        // figure is cut after two decimals; rounding would give 32.80.
        QCOMPARE(boxes, QStringList{QStringLiteral("Valeur en Francs : 32.79 FF")});
    }

    // ---- The closing window --------------------------------------------------------

    void closingAnnouncesWhatAppearsAndReadsNoHintAfterAnEcart()
    {
        // The braces set the other rows to zero, so the 2-cent coins are the whole count.
        closing::Counts counts{};
        counts[1] = 3; // three 2-cent coins: a float of 5 cents cannot be made
        closing::TfrmCloture window(counts, QStringLiteral("Kassando"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *announcer = window.findChild<Announcer *>();
        QVERIFY(announcer);
        QSignalSpy said(announcer, &Announcer::announced);
        const closing::ClosingForm &f = window.form();

        f.edFondDeCaisse->setFocus(Qt::TabFocusReason);
        // Selecting first makes the typed text replace whatever the field holds.
        f.edFondDeCaisse->selectAll();
        QTest::keyClicks(f.edFondDeCaisse, QStringLiteral("x"));
        QVERIFY(said.wait(3 * Announcer::kPauseMs));
        // The announcement is compared with the label on screen. The next check is needed because
        // two empty strings would also compare equal.
        QCOMPARE(said.takeFirst().at(0).toString(), f.lblErreurFond->text());
        QVERIFY(!f.lblErreurFond->text().isEmpty());

        // Three 2-cent coins can make 0, 2, 4 or 6 cents. For a float of 5, the explanation must
        // therefore name 4 and 6, the nearest on either side.
        f.edFondDeCaisse->selectAll();
        QTest::keyClicks(f.edFondDeCaisse, QStringLiteral("0,05"));
        QVERIFY(said.wait(3 * Announcer::kPauseMs));
        const QString explanation = said.takeFirst().at(0).toString();
        QCOMPARE(explanation, f.lblFond->text());
        QVERIFY(explanation.contains(QStringLiteral("0,04\u00A0€")) &&
                explanation.contains(QStringLiteral("0,06\u00A0€")));

        // The hint stands in the empty écart only.
        QCOMPARE(face(f.edEcart)->text(QAccessible::Description), QStringLiteral("selon le montant attendu"));
        // The count is worth 6 cents and 6 are expected, so the écart is zero and reads "Caisse
        // juste". Once the field has a text, its hint must leave the description, or a screen
        // reader would read both.
        f.edMontantAttendu->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.edMontantAttendu, QStringLiteral("0,06"));
        QVERIFY(said.wait(3 * Announcer::kPauseMs));
        QCOMPARE(said.takeFirst().at(0).toString(),
                 QStringLiteral("Écart") + kNarrow + QStringLiteral(": Caisse juste"));
        QCOMPARE(face(f.edEcart)->text(QAccessible::Description), QString());
    }

    // ---- The journal's filters --------------------------------------------------------

    void tillBoxIsNamedCaisseWithTheTillAsValue()
    {
        journal::TillBox till;
        // The name is given explicitly and the chosen till is checked as the value, so the two
        // stay apart for a screen reader.
        till.setAccessibleName(QStringLiteral("Caisse"));
        till.addItems({QStringLiteral("Toutes les caisses"), QStringLiteral("Caisse 2")});
        till.setCurrentIndex(1);
        QAccessibleInterface *spoken = face(&till);
        QCOMPARE(spoken->role(), QAccessible::ComboBox);
        QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Caisse"));
        QCOMPARE(spoken->text(QAccessible::Value), QStringLiteral("Caisse 2"));
        // Besides its value, the box must offer its text through the text interface, with the same
        // content.
        QAccessibleTextInterface *text = spoken->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("Caisse 2"));
        QCOMPARE(spoken->childCount(), 1); // the list that drops down
    }

    // ---- The guide -----------------------------------------------------------------------

    void guideIsADocumentReadAScreenLineAtATime()
    {
        GuideBrowser browser;
        // The narrow width makes the first paragraph wrap; the check on lineCount below guards
        // that, since a single line would prove little.
        browser.resize(200, 300);
        browser.setHtml(
            QStringLiteral("<p>Kassando compte une caisse en euros, coupure par coupure, et affiche "
                           "aussitôt la valeur de chaque ligne et le total général.</p>"
                           "<p>Voir <a href=\"francs.html\">la conversion en francs</a>.</p>"));
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QAccessibleInterface *spoken = face(&browser);
        QCOMPARE(spoken->role(), QAccessible::Document);
        QAccessibleTextInterface *text = spoken->textInterface();
        QVERIFY(text);

        // The first paragraph takes several screen lines; each line of the
        // text is one of them, and the lines end to end are the paragraph.
        const QTextLayout *layout = browser.document()->firstBlock().layout();
        QVERIFY(layout->lineCount() > 1);
        QString joined;
        int start = 0;
        int end = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // textStart counts from the start of the block. It serves as an offset in the whole
            // text because this is the first block; a later one would need its position added.
            const QString got = text->textAtOffset(line.textStart(), QAccessible::LineBoundary, &start, &end);
            QCOMPARE(start, line.textStart());
            joined += got;
        }
        // The last screen line includes the paragraph's end, which the text interface gives as a
        // newline, hence the one added here.
        QCOMPARE(joined, browser.document()->firstBlock().text() + u'\n');

        // Tab selects the link and says it.
        QSignalSpy said(&browser, &GuideBrowser::toSay);
        browser.setFocus();
        // Tab must select the link's text and emit toSay once, with "Lien" in front.
        QTest::keyClick(&browser, Qt::Key_Tab);
        QCOMPARE(browser.textCursor().selectedText(), QStringLiteral("la conversion en francs"));
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.at(0).at(0).toString(),
                 QStringLiteral("Lien") + kNarrow + QStringLiteral(": la conversion en francs"));
    }

    // ---- The drawn captions ------------------------------------------------------------

    void drawnCaptionsAreLabels()
    {
        controls::TLabel3D name;
        name.setCaption(QStringLiteral("Kassando"));
        controls::ShadowLabel logo;
        // The line break inside the caption must become a single space in the accessible name.
        logo.setCaption(QStringLiteral("KASSANDO\r\nVersion 1.1"));
        QCOMPARE(face(&name)->role(), QAccessible::StaticText);
        QCOMPARE(face(&name)->text(QAccessible::Name), QStringLiteral("Kassando"));
        QCOMPARE(face(&logo)->role(), QAccessible::StaticText);
        QCOMPARE(face(&logo)->text(QAccessible::Name), QStringLiteral("KASSANDO Version 1.1"));
    }
};

// The class with Q_OBJECT is defined in this source file, so moc's output has to be included after
// it for the test to link.
KASSANDO_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
