// The application shell: every way of closing the window asks the same
// question once; only Yes ends the program and tells the help viewer to
// quit; the desktop session's end asks it too; help contents; start-up,
// its last-resort report, and the settings broadcast.
#include "TestMain.h"
#include "tests/support/SheetTexts.h"

#include "app/Kassando.h"
#include "numbers/NumberText.h"
#include "numbers/NumberTextDetail.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/events/Application.h"
#include "platform/events/Edit.h"
#include "platform/help/HelpViewer.h"
#include "platform/help/WinHelp.h"
#include "platform/system/Sound.h"
#include "ui/sheet/TfrmKassando.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <stdexcept>

using namespace kassando;
using namespace kassando::platform;

namespace {
const QString kQuestion = QStringLiteral("Voulez-vous vraiment quitter le programme ?");
const QString kHelpFile = QStringLiteral("Kassando.hlp");
#ifdef Q_OS_WIN
// Inserted into the regular expression of startUpFailure(), so the dot is escaped to match only a
// real dot.
const QString kModuleName = QStringLiteral("tst_shell\\.exe"); // as a pattern
#else
const QString kModuleName = QStringLiteral("tst_shell");
#endif

// The routes a close request can take. closeRequest_data() pairs each of them with each answer, so
// a new route needs a case in request() and a row there.
enum class Trigger
{
    QuitButton,
    QuitMenuItem,
    WindowSystemClose,
    WidgetClose,
    Escape
};

// Acts on the real widgets instead of calling a handler, so the wiring from each widget to the
// confirmation is tested too. The window must already be shown.
void request(TfrmKassando &w, Trigger trigger)
{
    switch (trigger) {
    case Trigger::QuitButton:
        QTest::mouseClick(w.form().btnQuitter, Qt::LeftButton);
        break;
    case Trigger::QuitMenuItem:
        w.form().Quitter1->trigger();
        break;
    case Trigger::WindowSystemClose: // the close box and Alt+F4 arrive this way
        // windowHandle() is null until the widget has a native window, so showWindow() has to run
        // before this.
        w.windowHandle()->close();
        break;
    case Trigger::WidgetClose:
        w.close();
        break;
    case Trigger::Escape:
        QTest::keyClick(w.countField(5), Qt::Key_Escape);
        break;
    }
}
} // namespace

// QTest::addColumn() and QFETCH carry the values in a QVariant, which needs these two types
// declared to Qt's meta-type system, outside any namespace.
Q_DECLARE_METATYPE(Trigger)
Q_DECLARE_METATYPE(std::function<void()>)

class TestShell : public kassando::test::Fixture
{
    Q_OBJECT

    std::unique_ptr<TfrmKassando> w;
    // Sounds and boxes share one list so that a test can check their order: the beep has to come
    // before the box.
    QStringList events; // beeps and boxes, in order
    QList<DialogRequest> shown;
    QList<HelpCall> helpCalls;
    // Read at the moment a box is asked for, so a test may change it at any time before the
    // request.
    int reply = mrNo; // what the confirmation answers
    // Set by runProgram() once the program entry has returned; true would mean that something
    // still kept the window alive.
    bool windowOutlivedTheProgram = false;

    // Puts recorders in place of sound, dialogs and help calls. They capture this and only append,
    // so setUp() empties the lists before it installs them.
    void recordEverything()
    {
        // The sound type is written in hexadecimal: type 32 becomes "beep 20", the text the tests
        // compare with.
        SoundSeam::setRecorder(
            [this](unsigned type) { events << QStringLiteral("beep %1").arg(type, 0, 16); });
        // The returned value stands for the user's click, so no key or mouse input is needed.
        // Tests that want the real box reset this seam first.
        DialogSeam::setAnswerer([this](const DialogRequest &r) {
            events << QStringLiteral("box");
            shown << r;
            return reply;
        });
        HelpSeam::setRecorder([this](const HelpCall &call) { helpCalls << call; });
    }

    void showWindow()
    {
        // A window left from an earlier call is destroyed by this assignment.
        w = std::make_unique<TfrmKassando>();
        w->show();
        w->activateWindow();
        // Activation is granted by the window system some time after it is asked for, so the test
        // waits for it before sending keys.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    QStringList allTexts() const { return test::sheetTexts(*w); }

    // Compares whole lists, so a second beep or a second box since setUp() fails as surely as a
    // missing one. The size check stands before shown[0] because a failed QCOMPARE returns and so
    // protects the index.
    void verifyOneConfirmation()
    {
        QCOMPARE(events, (QStringList{QStringLiteral("beep 20"), QStringLiteral("box")}));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, DialogKind::Confirmation);
        QCOMPARE(shown[0].caption, QStringLiteral("Confirmation"));
        QCOMPARE(shown[0].text, kQuestion);
        QCOMPARE(shown[0].buttons, (QStringList{QStringLiteral("&Oui"), QStringLiteral("&Non")}));
    }

    // Runs the program entry with a window of our own; whileRunning runs
    // inside the event loop and must end it. Returns the exit code.
    int runProgram(const std::function<void(TfrmKassando &)> &whileRunning)
    {
        // Becomes null by itself when the window is destroyed, whoever destroys it. The factory
        // hands the ownership to runKassando(), and this pointer only watches.
        QPointer<TfrmKassando> running;
        const auto factory = [&running] {
            auto window = std::make_unique<TfrmKassando>();
            running = window.get();
            return window;
        };
        // Queued before the program starts, but delivered only once an event loop runs. By then
        // the factory must have made the window, which the first check confirms.
        QTimer::singleShot(0, qApp, [&] {
            QVERIFY(running);
            whileRunning(*running);
        });
        // Guards the test against a loop that nothing ends.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Exit code 99 differs from the 0 and 1 the tests expect, so a run stopped after 30
        // seconds shows up as a wrong code.
        QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        watchdog.start(30000);
        // The cast holds only because the test program's application object is an Application. The
        // call returns when the event loop has ended or start-up has failed.
        const int code = runKassando(*static_cast<Application *>(qApp), factory);
        windowOutlivedTheProgram = !running.isNull();
        return code;
    }

    void setUp() override
    {
        // Left-over entries would break the exact comparisons in verifyOneConfirmation(). With
        // reply back at mrNo, a test that sets nothing refuses to close.
        events.clear();
        shown.clear();
        helpCalls.clear();
        reply = mrNo;
        Application::setHelpFile(kHelpFile);
        recordEverything();
    }

    void tearDown() override
    {
        // The window goes first, which also drops events still posted to it; the events left for
        // other objects are delivered after that.
        w.reset();
        // A quit posted by an accepted close was withdrawn with the seams,
        // before the loop could reach it, so it cannot end a later test's
        // modal loops.
        QCoreApplication::sendPostedEvents();
    }

private Q_SLOTS:

    // ---- Close requests ----------------------------------------------------------

    void closeRequest_data()
    {
        // Makes 15 rows, 5 triggers times 3 answers, named like "btnQuitter click, Yes". Only Yes
        // has ends set to true; Cancel counts as a No.
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ends");
        const std::pair<const char *, Trigger> triggers[] = {
            {"btnQuitter click", Trigger::QuitButton},
            {"Quitter1 menu item", Trigger::QuitMenuItem},
            {"close box or Alt+F4", Trigger::WindowSystemClose},
            {"window close()", Trigger::WidgetClose},
            {"Escape in ed50", Trigger::Escape},
        };
        const std::tuple<const char *, int, bool> answers[] = {
            {"Yes", mrYes, true},
            {"No", mrNo, false},
            {"Cancel (the box's close box)", mrCancel, false},
        };
        for (const auto &[what, trigger] : triggers)
            for (const auto &[said, result, ends] : answers)
                QTest::addRow("%s, %s", what, said) << trigger << result << ends;
    }
    void closeRequest()
    {
        QFETCH(Trigger, trigger);
        QFETCH(int, answer);
        QFETCH(bool, ends);
        showWindow();
        // Two counts are filled in so that the comparison of all texts would notice a close
        // request that cleared or recalculated the sheet. An untouched sheet could hide that.
        w->countField(3)->writeText(QStringLiteral("3"));
        w->countField(9)->writeText(QStringLiteral("2"));
        const QStringList before = allTexts();
        reply = answer;

        request(*w, trigger);

        verifyOneConfirmation();
        // No program loop runs in this test, so an accepted close shows only as a posted quit,
        // which stays there to be looked at.
        QCOMPARE(Application::quitPosted(), ends);
        QCOMPARE(allTexts(), before);
        QVERIFY2(w->isVisible(), "the window stays until the program ends");
        if (ends) {
            QCOMPARE(helpCalls.size(), 1);
            // QCOMPARE wants both sides to have the same type, hence the casts here and on the
            // command.
            QCOMPARE(helpCalls[0].owner, static_cast<QWidget *>(w.get()));
            QCOMPARE(helpCalls[0].helpFile, kHelpFile);
            QCOMPARE(helpCalls[0].command, unsigned(HELP_QUIT));
            QCOMPARE(helpCalls[0].data, 0ul);
        } else {
            // A refused close must leave an open help viewer alone, so not even a quit call may be
            // sent.
            QVERIFY(helpCalls.isEmpty());
        }
    }

    // The confirmation itself, answered by a key on the real box.
    void confirmationByKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("ends");
        QTest::newRow("Enter answers Yes") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape answers No") << int(Qt::Key_Escape) << false;
        QTest::newRow("N answers No") << int(Qt::Key_N) << false;
        QTest::newRow("O answers Yes") << int(Qt::Key_O) << true;
    }
    void confirmationByKey()
    {
        QFETCH(int, key);
        QFETCH(bool, ends);
        showWindow();
        // Takes away the answerer so that the real message box opens. The sound and help recorders
        // stay, which is why events later holds "beep 20" but no "box".
        DialogSeam::reset();
        QString caption;
        QString focused;
        // Runs while the box is open and has to answer it, or the request would never return. It
        // only notes what it sees; the comparisons follow outside, because a failed one in here
        // would return before the key is sent.
        DialogSeam::setInspector([&](MessageDialog &box) {
            caption = box.windowTitle();
            // Without a focused child the key goes to the box itself, and focused stays empty,
            // which the later comparison reports.
            QWidget *target = box.focusWidget() ? box.focusWidget() : &box;
            if (const auto *button = qobject_cast<QPushButton *>(target))
                focused = button->text();
            QTest::keyClick(target, Qt::Key(key));
        });
        // Returns only after the box has been answered by the inspector, so the results can be
        // checked on the next line.
        QTest::keyClick(w->countField(0), Qt::Key_Escape);
        QCOMPARE(caption, QStringLiteral("Confirmation"));
        QCOMPARE(focused, QStringLiteral("&Oui"));
        QCOMPARE(events, QStringList{QStringLiteral("beep 20")});
        QCOMPARE(Application::quitPosted(), ends);
        QCOMPARE(helpCalls.size(), ends ? 1 : 0);
    }

    void confirmationClosedByItsCloseBoxKeepsTheProgram()
    {
        showWindow();
        DialogSeam::reset();
        // Closes the box as the window system would, without pressing either button. The result
        // must count as a refusal.
        DialogSeam::setInspector([](MessageDialog &box) { box.windowHandle()->close(); });
        w->form().Quitter1->trigger();
        QVERIFY(!Application::quitPosted());
        QVERIFY(helpCalls.isEmpty());
        QVERIFY(w->isVisible());
    }

    // ---- The desktop session ends -------------------------------------------------

    void queryEndSession_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("mayEnd");
        QTest::newRow("Yes lets the session end") << int(mrYes) << true;
        QTest::newRow("No refuses") << int(mrNo) << false;
        QTest::newRow("Cancel refuses") << int(mrCancel) << false;
    }
    void queryEndSession()
    {
        QFETCH(int, answer);
        QFETCH(bool, mayEnd);
        showWindow();
        reply = answer;
        // Called directly, as a yes-or-no question: the answer comes back as the return value, and
        // nothing is closed or posted whatever it is.
        QCOMPARE(w->queryEndSession(), mayEnd);
        verifyOneConfirmation();
        QVERIFY2(helpCalls.isEmpty(), "the close handler does not run");
        QVERIFY(!Application::quitPosted());
        QVERIFY(w->isVisible());
    }

    void sessionEndEndsTheLoopWithoutTheCloseHandler()
    {
        reply = mrYes;
        // Connected before the program starts, so that a signal sent at any moment of the run is
        // counted.
        QSignalSpy ended(static_cast<Application *>(qApp), &Application::sessionEnded);
        bool mayEnd = false;
        const int code = runProgram([&mayEnd](TfrmKassando &window) {
            mayEnd = window.queryEndSession();
            // The event belongs to Qt once posted. It is delivered after this callback has
            // returned to the loop, so the session's question is settled before the program ends.
            QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
        });
        QVERIFY(mayEnd);
        QCOMPARE(code, 0);
        QVERIFY2(!windowOutlivedTheProgram, "the window goes with the program");
        QCOMPARE(ended.count(), 1);
        verifyOneConfirmation();
        QVERIFY(helpCalls.isEmpty());
        // The loop ended through the Quit event alone. A posted quit here would mean that the
        // ordinary close path had run as well.
        QVERIFY(!Application::quitPosted());
    }

    // ---- Help ------------------------------------------------------------------------

    void helpContents_data()
    {
        QTest::addColumn<QString>("helpFile");
        QTest::addColumn<int>("calls");
        // The second row has an empty name, for which the menu item must make no call at all.
        QTest::newRow("Kassando.hlp") << kHelpFile << 1;
        QTest::newRow("no help file") << QString() << 0;
    }
    void helpContents()
    {
        QFETCH(QString, helpFile);
        QFETCH(int, calls);
        showWindow();
        // Set when the window already exists, so the menu item has to read the name when it is
        // chosen and cannot rely on one kept from start-up.
        Application::setHelpFile(helpFile);
        w->form().Rubriquesdelaide1->trigger();
        QCOMPARE(helpCalls.size(), calls);
        // Protects the index: with no help file the list is empty.
        if (calls) {
            QCOMPARE(helpCalls[0].owner, static_cast<QWidget *>(w.get()));
            QCOMPARE(helpCalls[0].helpFile, helpFile);
            QCOMPARE(helpCalls[0].command, unsigned(HELP_CONTENTS));
            QCOMPARE(helpCalls[0].data, 0ul);
        }
        QVERIFY(shown.isEmpty());
    }

    // The close handler passes at most 255 characters of the name.
    void helpQuitName_data()
    {
        QTest::addColumn<QString>("helpFile");
        QTest::addColumn<QString>("passed");
        QTest::newRow("Kassando.hlp") << kHelpFile << kHelpFile;
        // 296 letters and the 4 characters of ".hlp" make 300. The first 255 are all letters, so
        // the extension is lost from the name that is passed on.
        const QString longName = QString(296, QLatin1Char('a')) + QStringLiteral(".hlp");
        QTest::newRow("300 characters") << longName << longName.left(255);
    }
    void helpQuitName()
    {
        QFETCH(QString, helpFile);
        QFETCH(QString, passed);
        showWindow();
        Application::setHelpFile(helpFile);
        // Starts with a value other than the expected one, so caFree can only come from
        // FormClose(). The handler is called directly and no question is asked.
        CloseAction action = CloseAction::caHide;
        w->FormClose(action);
        QCOMPARE(action, CloseAction::caFree);
        QCOMPARE(helpCalls.size(), 1);
        QCOMPARE(helpCalls[0].helpFile, passed);
        QCOMPARE(helpCalls[0].command, unsigned(HELP_QUIT));
    }

    // The real viewer: it reports a missing document itself, shows one that
    // is there, and goes away on the close handler's quit call.
    void realHelpViewer_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("document missing") << false;
        QTest::newRow("document present") << true;
    }
    void realHelpViewer()
    {
        QFETCH(bool, present);
        // Removes the recorder so that help calls reach the real viewer. The dialog recorder stays
        // and shows that the program itself opens no box.
        HelpSeam::reset();
#ifdef Q_OS_WIN
        // Windows has no XDG_DATA_HOME: the user's own data folder, emptied
        // of the test's document afterwards.
        struct UserData
        {
            // Has the same path() and isValid() as the QTemporaryDir used on other systems, so the
            // rest of the test is written once for both.
            QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
            QString path() const { return folder; }
            bool isValid() const { return !folder.isEmpty(); }
            ~UserData() { QDir(QDir(folder).filePath(QStringLiteral("kassando"))).removeRecursively(); }
        } data;
        QVERIFY(data.isValid());
#else
        QTemporaryDir data;
        QVERIFY(data.isValid());
        // Qt takes the generic data folder from this variable, so it must be set before the
        // viewer's search paths are asked for.
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
#endif
        // A name of our own, so that a document installed beside the tests
        // cannot stand in for the one this test creates.
        const QString name = QStringLiteral("KassandoEssai.hlp");
        // The program is given a name ending in .hlp, but the viewer looks for the same base name
        // with .html in the kassando/help folder.
        const QString html = QDir(data.path()).filePath(QStringLiteral("kassando/help/KassandoEssai.html"));
        if (present) {
            QVERIFY(QDir().mkpath(QFileInfo(html).path()));
            // The file object ends with this block, which writes out and closes the document
            // before the viewer opens it.
            QFile file(html);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<html><body><h1>Sommaire de l'essai</h1></body></html>");
        }
        // Checked first because the "missing" row would otherwise pass for the wrong reason, with
        // a viewer that never looks in this folder.
        QVERIFY(HelpViewer::searchPaths().contains(QFileInfo(html).path()));
        showWindow();
        Application::setHelpFile(name);

        QVERIFY(WinHelp(w.get(), name, HELP_QUIT, 0)); // no viewer yet: nothing happens
        QVERIFY(w->findChildren<HelpViewer *>().isEmpty());

        w->form().Rubriquesdelaide1->trigger();
        // The viewer is a child of the owner window, which is how the test finds it and why it
        // cannot outlive that window.
        const auto viewers = w->findChildren<HelpViewer *>();
        QCOMPARE(viewers.size(), 1);
        HelpViewer *viewer = viewers.first();
        QVERIFY(viewer->isVisible());
        if (present) {
            // Comparing QFileInfo objects compares the files, so two spellings of one path still
            // count as equal.
            QCOMPARE(QFileInfo(viewer->source()), QFileInfo(html));
            QVERIFY(viewer->shownText().contains(QStringLiteral("Sommaire de l'essai")));
        } else {
            // With no document the viewer still opens. Its source stays empty and its text carries
            // the report.
            QVERIFY(viewer->source().isEmpty());
            QVERIFY2(viewer->shownText().contains(QStringLiteral("introuvable")),
                     qPrintable(viewer->shownText()));
            // The message names the file looked for and the folders tried.
            QVERIFY2(viewer->shownText().contains(QStringLiteral("«\u202FKassandoEssai.html\u202F»")),
                     qPrintable(viewer->shownText()));
            QVERIFY(viewer->shownText().contains(QFileInfo(html).path()));
        }
        QVERIFY2(shown.isEmpty(), "the viewer reports, not the program");

        reply = mrYes;
        // Goes the whole way: the question, the Yes, the close handler and its quit call to the
        // viewer. The viewer is looked at afterwards, so the quit call may hide it but must not
        // delete it at once.
        w->form().btnQuitter->click();
        QVERIFY(Application::quitPosted());
        QVERIFY2(!viewer->isVisible(), "the quit call closes the viewer");
        qunsetenv("XDG_DATA_HOME");
    }

    // ---- Start-up ------------------------------------------------------------------

    void startUpFailure_data()
    {
        // Each row carries a function that throws, since an exception itself cannot be a test
        // column. The expected message ends in exactly one full stop: "Fenêtre impossible" gains
        // one, "Plus de mémoire." keeps its own.
        QTest::addColumn<std::function<void()>>("thrower");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("runtime_error")
            << std::function<void()>([] { throw std::runtime_error("Fenêtre impossible"); })
            << "runtime_error"
            << "Fenêtre impossible.";
        QTest::newRow("message with its own full stop")
            << std::function<void()>([] { throw std::runtime_error("Plus de mémoire."); }) << "runtime_error"
            << "Plus de mémoire.";
        // The kind is the bare class name: neither std:: nor the program's own namespace may
        // appear in the report.
        QTest::newRow("the program's own error") << std::function<void()>([] {
            throw EConvertError(QStringLiteral("'x' n'est pas une valeur entière correcte"));
        }) << "EConvertError"
                                                 << "'x' n'est pas une valeur entière correcte.";
    }
    void startUpFailure()
    {
        QFETCH(std::function<void()>, thrower);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // The factory fails before any event loop starts, so runProgram() and its watchdog are not
        // needed. The return type is spelled out because it could not be deduced from the nullptr
        // below.
        const int code =
            runKassando(*static_cast<Application *>(qApp), [&]() -> std::unique_ptr<TfrmKassando> {
                thrower();
                return nullptr;
            });
        QCOMPARE(code, 1);
        // The report is a box without a beep, unlike the confirmation.
        QCOMPARE(events, QStringList{QStringLiteral("box")});
        QCOMPARE(shown[0].kind, DialogKind::ApplicationError);
        QCOMPARE(shown[0].caption, QStringLiteral("Erreur d'application"));
        QCOMPARE(shown[0].buttons, QStringList{QStringLiteral("OK")});
        // The address changes from run to run, so any hexadecimal number is accepted. For
        // "Exception runtime_error dans le module tst_shell à 4F20." and a second line "Fenêtre
        // impossible." the group captures that second line; the option lets it hold line breaks as
        // well.
        const QRegularExpression pattern(
            QStringLiteral("^Exception %1 dans le module %2 à [0-9A-F]+\\.\n(.*)$").arg(kind, kModuleName),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = pattern.match(shown[0].text);
        QVERIFY2(match.hasMatch(), qPrintable(shown[0].text));
        QCOMPARE(match.captured(1), message);
    }

    void normalStartAndEnd()
    {
        reply = mrYes;
        const int code = runProgram([this](TfrmKassando &window) {
            // Checked while the program runs; the close request follows
            // whatever the checks found.
            const auto checks = [&] {
                // The title the program must carry, written out here once;
                // the other suites take it from the version header.
                QCOMPARE(Application::title(), QStringLiteral("Kassando v1.1"));
                QCOMPARE(Application::helpFile(), kHelpFile);
                QVERIFY(window.isVisible());
                QVERIFY(QTest::qWaitForWindowActive(&window));
                const QPoint screenCentre = window.screen()->availableGeometry().center();
                // Integer centres can be off by a pixel when a width or height is even, so a total
                // distance of 1 over both axes is allowed.
                QVERIFY2((window.frameGeometry().center() - screenCentre).manhattanLength() <= 1,
                         "the frame is centred on the screen");
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window.countField(0)));
                // The "0" is selected, so the first digit typed replaces it.
                QCOMPARE(window.countField(0)->selectedText(), QStringLiteral("0"));
                QVERIFY(events.isEmpty());
            };
            // A failed check returns from this inner function only. The click below still comes,
            // so the loop ends at once and does not wait for the watchdog.
            checks();
            window.form().btnQuitter->click();
        });
        QCOMPARE(code, 0);
        QVERIFY2(!windowOutlivedTheProgram, "the window goes with the program");
        verifyOneConfirmation();
        QCOMPARE(helpCalls.size(), 1);
        QCOMPARE(helpCalls[0].command, unsigned(HELP_QUIT));
    }

    void aNoKeepsTheLoopRunning()
    {
        int confirmations = 0;
        bool stayed = false;
        // Takes the place of the recording answerer: the first question gets No, every later one
        // Yes. Since events and shown stay empty here, confirmations does the counting.
        DialogSeam::setAnswerer(
            [&](const DialogRequest &) { return ++confirmations == 1 ? int(mrNo) : int(mrYes); });
        const int code = runProgram([&](TfrmKassando &window) {
            window.close();
            // close() has returned with the refusal by now, so both facts can be read at once: one
            // question asked and no quit posted.
            stayed = confirmations == 1 && !Application::quitPosted();
            // Still running: a later request is asked again.
            QTimer::singleShot(0, &window, [&window] { window.close(); });
        });
        QVERIFY(stayed);
        QCOMPARE(code, 0);
        QVERIFY2(!windowOutlivedTheProgram, "the window goes with the program");
        // The second request was queued, so it could only be asked by a loop that went on after
        // the No. A count of 1 would mean that the loop had stopped.
        QCOMPARE(confirmations, 2);
    }

    // Qt's own texts are French whatever the user's locale: a count field's
    // context menu, opened by a real right click, offers "Annuler",
    // "Couper", "Copier", "Coller". Without Qt's French file the program
    // still starts, counts and ends, with Qt's English texts.
    QStringList contextMenuOf(QLineEdit *field)
    {
        QStringList items;
        // Queued before the click because the list is returned right after it: this has to run
        // while the click's events are processed and the menu is open. It also closes the menu,
        // which would otherwise keep taking the input.
        QTimer::singleShot(0, field, [&items] {
            QWidget *popup = QApplication::activePopupWidget();
            if (!popup)
                return;
            // Drops what follows the tab, the shortcut, and then the mnemonic mark: "Cu&t", a tab
            // and "Ctrl+X" become "Cut".
            for (const QAction *action : popup->actions())
                if (!action->isSeparator())
                    items << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
            popup->close();
        });
        // The click goes to the native window, so that Qt itself turns it into a context menu
        // event for the field. The position therefore has to be in window coordinates: 4 pixels
        // inside the field, at half its height.
        QWindow *window = field->window()->windowHandle();
        const QPoint at = field->mapTo(field->window(), QPoint(4, field->height() / 2));
        QTest::mouseClick(window, Qt::RightButton, {}, at);
        return items;
    }

    void qtTextsAreFrench_data()
    {
        // present and absent are both checked, so a menu that mixes the two languages fails as
        // well.
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QStringList french = {QStringLiteral("Annuler"), QStringLiteral("Couper"),
                                    QStringLiteral("Copier"), QStringLiteral("Coller")};
        const QStringList english = {QStringLiteral("Undo"), QStringLiteral("Cut"), QStringLiteral("Copy"),
                                     QStringLiteral("Paste")};
        QTest::newRow("Qt's French file loaded at start-up") << true << french << english;
        QTest::newRow("no French file: the program runs in English") << false << english << french;
        // The row before left an empty folder named; the fixture puts Qt's
        // own back between rows (the folder's setting registers its reset).
        QTest::newRow("the next start finds Qt's French file again") << true << french << english;
    }
    void qtTextsAreFrench()
    {
        QFETCH(bool, fileThere);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        // Must come before runProgram(), since the translation is loaded at start-up. The folder
        // exists but holds no file.
        if (!fileThere)
            setQtTranslationsFolder(empty.path());
        reply = mrYes;
        QStringList items;
        QString edT10;
        const int code = runProgram([&](TfrmKassando &window) {
            Edit *ed10 = window.countField(3);
            ed10->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(ed10, QStringLiteral("3"));
            edT10 = window.totalField(3)->text();
            items = contextMenuOf(ed10);
            window.close();
        });
        QCOMPARE(code, 0);
        // Three coins of 0.10 make 0.3. Counting has to work in the row without the French file
        // too.
        QCOMPARE(edT10, QStringLiteral("0.3"));
        for (const QString &item : present)
            QVERIFY2(items.contains(item), qPrintable(items.join(QLatin1String(", "))));
        for (const QString &item : absent)
            QVERIFY2(!items.contains(item), qPrintable(items.join(QLatin1String(", "))));
    }

    // The refresh on the settings broadcast really reads the locale again:
    // the locale source reports other separators, the broadcast comes, and
    // the next conversion uses them while no field is rewritten.
    void settingsBroadcastRereadsSeparators()
    {
        reply = mrYes;
        QLocale reported(QLocale::English, QLocale::UnitedStates); // "." and ","
        // Holds a reference to reported, so giving that variable another locale later changes what
        // the program is told. The source must be taken away again before this function ends.
        setLocaleSource([&reported] { return reported; });
        Separators atStart{};
        Separators afterBroadcast{};
        QStringList before;
        QStringList after;
        // Cannot pass by accident: if the callback never gets as far as setting it, the comparison
        // with 0 fails.
        int changes = -1;
        QString edT10;
        QString edTotal;
        const int code = runProgram([&](TfrmKassando &window) {
            atStart = separators();
            // Lists count and total of each row in turn and the grand total last, so the total of
            // row i stands at 2 * i + 1; row 3 gives index 7.
            const auto texts = [&window] {
                QStringList all;
                for (std::size_t i = 0; i < kRowCount; ++i)
                    all << window.countField(i)->text() << window.totalField(i)->text();
                return all << window.edTotal()->text();
            };
            Edit *ed10 = window.countField(3);
            ed10->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(ed10, QStringLiteral("3"));
            before = texts();

            // Connected after the "3" was typed, so only changes caused by the broadcast are
            // counted.
            int changed = 0;
            for (QLineEdit *field : window.findChildren<QLineEdit *>())
                connect(field, &QLineEdit::textChanged, &window, [&changed] { ++changed; });
            reported = QLocale(QLocale::German, QLocale::Germany); // "," and "."
            QEvent change(QEvent::LocaleChange);
            // sendEvent() delivers at once, so the separators have been read again when it
            // returns.
            QCoreApplication::sendEvent(qApp, &change);
            afterBroadcast = separators();
            after = texts();
            // Copied before the next typing, which changes fields and would raise the counter.
            changes = changed;

            // Selects the old "3" so that the "7" replaces it. Without this the count would become
            // 37 and the total 3,7.
            QTest::keyClick(ed10, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(ed10, QStringLiteral("7"));
            edT10 = window.totalField(3)->text();
            edTotal = window.edTotal()->text();
            window.close();
        });
        // Done before the comparisons, because a failed one returns and would leave a source that
        // refers to a local variable.
        setLocaleSource({});
        QCOMPARE(code, 0);
        QVERIFY2(!windowOutlivedTheProgram, "the window goes with the program");
        QCOMPARE(atStart.decimal, QLatin1Char('.'));
        QCOMPARE(atStart.thousands, QLatin1Char(','));
        QCOMPARE(before.at(7), QStringLiteral("0.3")); // edT10, written under "."
        QCOMPARE(afterBroadcast.decimal, QLatin1Char(','));
        QCOMPARE(afterBroadcast.thousands, QLatin1Char('.'));
        // The total written as "0.3" stays so after the broadcast; only the next calculation
        // writes a comma.
        QCOMPARE(after, before);
        QCOMPARE(changes, 0);
        QCOMPARE(edT10, QStringLiteral("0,7"));
        QCOMPARE(edTotal, QStringLiteral("0,7"));
    }

    // Start-up reads the separators from the user's locale: the program
    // starts on separators no locale has, and a typed count shows the
    // locale's decimal separator.
    void startUpReadsTheSeparators_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QChar>("thousands");
        QTest::addColumn<QString>("edT50"); // after typing 3 fifty-cent coins
        // French groups thousands with the narrow no-break space U+202F, not with an ordinary
        // space.
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << QChar(u',') << QChar(0x202F)
                                << "1,5";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QChar(u',') << QChar(u'.')
                                << "1,5";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << QChar(u'.')
                                 << QChar(u',') << "1.5";
    }
    void startUpReadsTheSeparators()
    {
        QFETCH(QLocale, locale);
        QFETCH(QChar, decimal);
        QFETCH(QChar, thousands);
        QFETCH(QString, edT50);
        reply = mrYes;
        // Captured by value, so unlike the source in the broadcast test this one refers to no
        // local variable.
        setLocaleSource([locale] { return locale; });
        setSeparators({QChar(u'#'), QChar(u'~')});
        Separators atStart{};
        QString lineTotal;
        QString total;
        const int code = runProgram([&](TfrmKassando &window) {
            atStart = separators();
            // Row 5 is the fifty-cent coin: 3 times 0.50 is 1.5, written with the locale's own
            // decimal sign.
            Edit *ed50 = window.countField(5);
            ed50->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(ed50, QStringLiteral("3"));
            lineTotal = window.totalField(5)->text();
            total = window.edTotal()->text();
            window.close();
        });
        setLocaleSource({});
        QCOMPARE(code, 0);
        QCOMPARE(atStart.decimal, decimal);
        QCOMPARE(atStart.thousands, thousands);
        QCOMPARE(lineTotal, edT50);
        // The other rows are at zero, so the grand total equals the row's total.
        QCOMPARE(total, edT50);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
KASSANDO_TEST_MAIN(TestShell)
#include "tst_shell.moc"
