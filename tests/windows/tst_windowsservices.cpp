// The Windows services behind the platform layer, against Windows itself
// (Wine in CI): the registry reader over keys the suite writes into the
// registry, the about box's owner and organisation, the memory status, the
// regional settings broadcast, and the end of the session. Runs on the
// Windows platform plugin, with real windows receiving real messages.
#include "tests/TestMain.h"
#include "tests/support/SheetTexts.h"
#include "tests/windows/WindowsSide.h"

#include "app/Kassando.h"
#include "numbers/NumberText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Application.h"
#include "platform/help/WinHelp.h"
#include "platform/system/MemoryStatus.h"
#include "platform/system/RegistryReader.h"
#include "platform/system/RegistrySystemStore.h"
#include "ui/about/AboutForm.h"
#include "ui/about/TFAbout.h"
#include "ui/sheet/TfrmKassando.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace kassando;
using namespace kassando::platform;
namespace win = kassando::test::windows;

namespace {
// Relative to a root: the tests write this same path under the user's root and the machine's, and
// tearDown() removes it from both.
const QString kTestKey = QStringLiteral("Software\\Kassando\\Essais");
// A real Windows key that tearDown() leaves alone, so a test that writes here has to put the old
// values back itself.
const QString kNtKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
const QString kValue = QStringLiteral("Valeur");
// No row writes this text, so getting it back means the reader fell back to its default.
const QString kDefault = QStringLiteral("(par défaut)");

// The registry holds the data as Windows writes it.
enum class Kind
{
    Text,
    Expandable,
    // The first byte of the row's data is the registry type, the rest is stored unchanged.
    Raw,
    // Another value is written instead, so the key exists and the one asked for does not.
    None
};
} // namespace

// QTest keeps column values in a QVariant, so the enums used as columns must be known to the
// metatype system, declared at global scope.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(win::Root)

class TestWindowsServices : public kassando::test::Fixture
{
    Q_OBJECT

    QString m_decimal, m_thousands; // the user's settings before the suite

    // runKassando() does not hand its window to the tests, so they look for it among the top-level
    // widgets once the event loop turns. Null when there is none, which callers check first.
    static TfrmKassando *mainWindow()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *widget : windows)
            if (auto *main = qobject_cast<TfrmKassando *>(widget))
                return main;
        return nullptr;
    }

    void tearDown() override
    {
        // missingKeyGivesTheDefault() counts on this key being absent. The results are ignored
        // because a test rarely writes under both roots, and a missing tree is no failure here.
        win::removeTree(win::Root::CurrentUser, kTestKey);
        // Windows keeps separate 64-bit and 32-bit copies of the machine's Software keys, so each
        // view needs its own removal.
        win::removeTree(win::Root::LocalMachine, kTestKey, win::View::Bits64);
        win::removeTree(win::Root::LocalMachine, kTestKey, win::View::Bits32);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_decimal = win::userDecimal();
        m_thousands = win::userThousands();
        QVERIFY(!m_decimal.isEmpty());
    }
    // Runs after the last test, so the user's separators come back even when
    // settingsBroadcastChangesTheSeparators() stops halfway.
    void cleanupTestCase() { win::setUserSeparators(m_decimal, m_thousands); }

    // ---- The registry ----------------------------------------------------------------

    void readString_data()
    {
        QTest::addColumn<win::Root>("root");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");   // what is written (Text, Expandable)
        QTest::addColumn<QByteArray>("raw"); // what is written (Raw): its type, then its data
        QTest::addColumn<QString>("read");
        const auto user = win::Root::CurrentUser;
        QTest::newRow("text") << user << Kind::Text << "Jeanne Caissière" << QByteArray()
                              << "Jeanne Caissière";
        QTest::newRow("expandable text, not expanded")
            << user << Kind::Expandable << "%USERNAME% SA" << QByteArray() << "%USERNAME% SA";
        QTest::newRow("empty text") << user << Kind::Text << "" << QByteArray() << "";
        // One type byte (1, REG_SZ), then 18 bytes of UTF-16: six letters, a zero, "B" and a zero,
        // hence the 19. The length is given because the data holds zero bytes. The literal is
        // split after \x01 because "C" is a hexadecimal digit and would otherwise join the escape.
        QTest::newRow("text up to its first zero") << user << Kind::Raw << ""
                                                   << QByteArray("\x01"
                                                                 "C\0a\0i\0s\0s\0e\0\0\0B\0\0\0",
                                                                 19)
                                                   << "Caisse";
        // One type byte and six two-byte letters make 13: the reader has to end the text at the
        // size of the data, with no zero to stop at.
        QTest::newRow("text without its closing zero") << user << Kind::Raw << ""
                                                       << QByteArray("\x01"
                                                                     "C\0a\0i\0s\0s\0e\0",
                                                                     13)
                                                       << "Caisse";
        // Type 4 is REG_DWORD. With no data it reads as an empty text, whereas the four bytes in
        // readStringOfAnotherTypeRaises() raise an error.
        QTest::newRow("no data at all, of any type")
            << user << Kind::Raw << "" << QByteArray("\x04", 1) << "";
        QTest::newRow("missing value") << user << Kind::None << "" << QByteArray() << kDefault;
        QTest::newRow("under the machine's root") << win::Root::LocalMachine << Kind::Text
                                                  << "Épicerie du Port" << QByteArray() << "Épicerie du Port";
    }
    void readString()
    {
        QFETCH(win::Root, root);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(QByteArray, raw);
        QFETCH(QString, read);
        switch (kind) {
        case Kind::Text:
        case Kind::Expandable:
            QVERIFY(win::writeText(root, kTestKey, kValue, text, kind == Kind::Expandable));
            break;
        case Kind::Raw:
            // Splits the row: of 19 bytes, the first gives type 1 and the other 18 are the data.
            // The cast keeps a type byte above 127 from turning negative.
            QVERIFY(win::writeRaw(root, kTestKey, kValue, std::uint8_t(raw[0]), raw.mid(1)));
            break;
        case Kind::None:
            // Creates the key without kValue, so the default comes from a missing value and not
            // from a missing key, which missingKeyGivesTheDefault() covers.
            QVERIFY(win::writeText(root, kTestKey, QStringLiteral("Autre"), text));
            break;
        }
        RegistrySystemStore store;
        RegistryReader reader(store);
        reader.setRootKey(root == win::Root::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER);
        QCOMPARE(reader.readString(kTestKey, kValue, kDefault), read);
    }

    void readStringOfAnotherTypeRaises()
    {
        // The number 42 in four little-endian bytes: well-formed data of a type that is not text.
        QVERIFY(win::writeRaw(win::Root::CurrentUser, kTestKey, kValue, 4 /* REG_DWORD */,
                              QByteArray("\x2a\0\0\0", 4)));
        RegistrySystemStore store;
        RegistryReader reader(store);
        // Caught by hand because the message is compared too, including the name of the value in
        // it.
        try {
            reader.readString(kTestKey, kValue, kDefault);
            QFAIL("a number was read as a text");
        } catch (const ERegistryException &error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("Type de données incorrect pour 'Valeur'"));
        }
    }

    void missingKeyGivesTheDefault()
    {
        RegistrySystemStore store;
        RegistryReader reader(store);
        // Confirms the precondition: the default read below comes from a key that cannot be
        // opened.
        QVERIFY(!store.canOpen(HKEY_CURRENT_USER, kTestKey, KEY_READ));
        QCOMPARE(reader.readString(kTestKey, kValue, kDefault), kDefault);
    }

    void keysAreOpenedForReadingOnly()
    {
        QVERIFY(win::writeText(win::Root::CurrentUser, kTestKey, kValue, QStringLiteral("x")));
        RegistrySystemStore store;
        QVERIFY(store.canOpen(HKEY_CURRENT_USER, kTestKey, KEY_READ));
        // Registry key names ignore case, and the store must not be stricter than Windows.
        QVERIFY(store.canOpen(HKEY_CURRENT_USER, kTestKey.toUpper(), KEY_READ));
        // The suite has just written to this key, so the refusal comes from the store's own rule
        // and not from missing rights.
        QVERIFY2(!store.canOpen(HKEY_CURRENT_USER, kTestKey, KEY_ALL_ACCESS), "the program never writes");
    }

    // A 64-bit program and a 32-bit one read the same value: the 64-bit view.
    void theMachinesValuesAreReadInThe64BitView()
    {
        QVERIFY(win::writeText(win::Root::LocalMachine, kTestKey, kValue, QStringLiteral("vue 64 bits"),
                               false, win::View::Bits64));
        // Written last on purpose: if both views were one key, this text would replace the first
        // and the final comparison would fail.
        QVERIFY(win::writeText(win::Root::LocalMachine, kTestKey, kValue, QStringLiteral("vue 32 bits"),
                               false, win::View::Bits32));
        QCOMPARE(win::readText(win::Root::LocalMachine, kTestKey, kValue, win::View::Bits32),
                 QStringLiteral("vue 32 bits"));
        RegistrySystemStore store;
        RegistryReader reader(store);
        reader.setRootKey(HKEY_LOCAL_MACHINE);
        QCOMPARE(reader.readString(kTestKey, kValue, kDefault), QStringLiteral("vue 64 bits"));
    }

    // The about box reads the registered owner and organisation where
    // Windows NT keeps them, and from the older Windows' place only when
    // Windows NT has none.
    void aboutBoxShowsTheRegisteredOwner()
    {
        // A failed QVERIFY or QCOMPARE returns from the test at once, so the machine's values are
        // restored by a destructor, which runs on every return. The members read them here, before
        // the first write below.
        struct Saved
        {
            QString owner = win::readText(win::Root::LocalMachine, kNtKey, kRegisteredOwner);
            QString organization = win::readText(win::Root::LocalMachine, kNtKey, kRegisteredOrganization);
            QString oldOwner = win::readText(win::Root::LocalMachine, kCurrentVersionKey, kRegisteredOwner);
            ~Saved()
            {
                win::writeText(win::Root::LocalMachine, kNtKey, kRegisteredOwner, owner);
                win::writeText(win::Root::LocalMachine, kNtKey, kRegisteredOrganization, organization);
                // Null means there was no such value, so it is removed again; a value that was
                // merely empty is written back as empty.
                if (oldOwner.isNull())
                    win::removeValue(win::Root::LocalMachine, kCurrentVersionKey, kRegisteredOwner);
                else
                    win::writeText(win::Root::LocalMachine, kCurrentVersionKey, kRegisteredOwner, oldOwner);
            }
        } saved;
        // The two keys get different owners, so the label shows which one was read. TFAbout itself
        // asks for kCurrentVersionKey alone; the choice of the Windows NT key is made below it, in
        // the registry classes.
        QVERIFY(win::writeText(win::Root::LocalMachine, kCurrentVersionKey, kRegisteredOwner,
                               QStringLiteral("Propriétaire d'avant")));
        QVERIFY(win::writeText(win::Root::LocalMachine, kNtKey, kRegisteredOwner,
                               QStringLiteral("Jeanne Caissière")));
        QVERIFY(win::writeText(win::Root::LocalMachine, kNtKey, kRegisteredOrganization,
                               QStringLiteral("Épicerie du Port")));
        {
            // The constructor fills the labels, so the dialog need not be shown.
            about::TFAbout dlg;
            QCOMPARE(dlg.form().lblUserName->text(), QStringLiteral("Jeanne Caissière"));
            QCOMPARE(dlg.form().lblCompanyName->text(), QStringLiteral("Épicerie du Port"));
        }
        // Where Windows NT has no owner, the older Windows' place is read.
        QVERIFY(win::removeValue(win::Root::LocalMachine, kNtKey, kRegisteredOwner));
        {
            // A second dialog is needed because the labels are filled once, at creation.
            about::TFAbout dlg;
            QCOMPARE(dlg.form().lblUserName->text(), QStringLiteral("Propriétaire d'avant"));
        }
    }

    // ---- The memory status -----------------------------------------------------------

    void memoryStatusIsWindows()
    {
        TMemoryStatus status;
        GlobalMemoryStatus(status);
        const win::Memory windows = win::memoryStatus();
        QVERIFY(windows.total > 0);
        // The total does not move between the two readings, so it must match exactly, unlike the
        // load.
        QCOMPARE(quint64(status.ullTotalPhys), quint64(windows.total));
        QVERIFY(status.ullAvailPhys <= status.ullTotalPhys);
        // The about box shows 100 minus this figure as the free share, which would turn negative
        // above 100.
        QVERIFY(status.dwMemoryLoad <= 100);
        // Both readings are a moment apart on a machine that runs on.
        QVERIFY(qAbs(int(status.dwMemoryLoad) - int(windows.load)) <= 5);
    }

    // ---- The regional settings -------------------------------------------------------

    // The broadcast naming "intl" makes the program read the separators
    // again; what is on the screen keeps the separators it was written with.
    void settingsBroadcastChangesTheSeparators()
    {
        // A known starting point, whatever the user's own settings are; the "0.3" expected below
        // depends on it.
        QVERIFY(win::setUserSeparators(QStringLiteral("."), QStringLiteral(",")));
        QStringList before, after;
        Separators otherArea{}, intl{};
        QString written;
        // Runs once the event loop inside runKassando() turns. The locals captured by reference
        // stay alive because that call blocks until the exit.
        QTimer::singleShot(0, qApp, [&] {
            TfrmKassando *w = mainWindow();
            QVERIFY(w);
            // Three coins of 10 cents make 0.30, shown as "0.3".
            QTest::keyClicks(w->countField(3), QStringLiteral("3")); // 10 cents
            before = test::sheetTexts(*w);
            QVERIFY(win::setUserSeparators(QStringLiteral(","), QStringLiteral(" ")));
            // Windows already holds the comma at this point, so a program that read the settings
            // on any broadcast would show it in otherArea.
            win::broadcastSettingChange(QStringLiteral("WindowMetrics"));
            otherArea = separators(); // another setting: nothing read
            win::broadcastSettingChange(QStringLiteral("intl"));
            intl = separators();
            after = test::sheetTexts(*w);
            // A number formatted now takes the new comma, while the texts already on the sheet
            // stay as they were.
            written = formatGeneral(0.25L);
            QCoreApplication::exit(0);
        });
        // A QVERIFY that fails in the lambda leaves only the lambda, before its exit(0). This
        // timer then ends the loop, and 99 makes the comparison with 0 fail.
        QTimer::singleShot(30000, qApp, [] { QCoreApplication::exit(99); });
        QCOMPARE(runKassando(*static_cast<Application *>(qApp)), 0);
        QVERIFY(before.contains(QStringLiteral("0.3")));
        QCOMPARE(otherArea.decimal, QChar(u'.'));
        QCOMPARE(intl.decimal, QChar(u','));
        QCOMPARE(intl.thousands, QChar(u' '));
        QCOMPARE(after, before);
        QCOMPARE(written, QStringLiteral("0,25"));
    }

    // ---- The end of the session ------------------------------------------------------

    void sessionEnd()
    {
        int reply = mrNo;
        QStringList events;
        // Answers in place of the user and notes each question. The reply is captured by
        // reference, so the lambda below can switch from No to Yes between the two queries.
        DialogSeam::setAnswerer([&](const DialogRequest &r) {
            events << r.text;
            return reply;
        });
        QList<HelpCall> helpCalls;
        // Help calls serve as the trace of the close handler: the list must still be empty at the
        // end.
        HelpSeam::setRecorder([&](const HelpCall &call) { helpCalls << call; });
        QSignalSpy ended(static_cast<Application *>(qApp), &Application::sessionEnded);
        bool refused = false, allowed = false, stayedAfterCallOff = false;
        QTimer::singleShot(0, qApp, [&] {
            TfrmKassando *main = mainWindow();
            QVERIFY(main);
            const WId id = main->winId();
            refused = !win::queryEndSession(id); // answered No
            win::endSession(id, false);          // so the session was called off
            // Taken before the second query, while the window must still be up and sessionEnded
            // not yet emitted.
            stayedAfterCallOff = main->isVisible() && ended.isEmpty();
            reply = mrYes;
            allowed = win::queryEndSession(id);
            // No exit call follows: this message itself has to end runKassando() with 0, or the
            // timer below ends it with 99.
            win::endSession(id, true);
        });
        QTimer::singleShot(30000, qApp, [] { QCoreApplication::exit(99); });
        const int code = runKassando(*static_cast<Application *>(qApp));
        QVERIFY2(refused, "No keeps the session from ending");
        QVERIFY2(allowed, "Yes lets it end");
        QVERIFY(stayedAfterCallOff);
        QCOMPARE(code, 0);
        // One signal for two WM_ENDSESSION messages: the one that called the session off must not
        // emit it.
        QCOMPARE(ended.count(), 1);
        // One question for each query; neither WM_ENDSESSION asks again.
        QCOMPARE(events, (QStringList{QStringLiteral("Voulez-vous vraiment quitter le programme ?"),
                                      QStringLiteral("Voulez-vous vraiment quitter le programme ?")}));
        QVERIFY2(helpCalls.isEmpty(), "the close handler does not run");
    }
};

KASSANDO_TEST_MAIN(TestWindowsServices)
#include "tst_windowsservices.moc"
