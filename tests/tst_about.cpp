// The about box: the component and its three texts, the dialog and what its
// creation reads (registry, memory status), its layout and drawing, how it
// closes, and the system's registry and memory figures it stands on.
#include "TestMain.h"
#include "base/Version.h"

#include "controls/Label3D.h"
#include "controls/Lines.h"
#include "controls/Picture.h"
#include "numbers/NumberText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/system/MemoryStatus.h"
#include "platform/system/RegistryMemoryStore.h"
#include "platform/system/RegistryReader.h"
#include "platform/system/RegistrySystemStore.h"
#include "platform/system/Sound.h"
#include "ui/about/TAboutBox.h"
#include "ui/about/TFAbout.h"
#include "ui/sheet/TfrmKassando.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#ifndef Q_OS_WIN
#include <pwd.h>
#include <sys/sysinfo.h>
#include <unistd.h>
#endif

#include <memory>
#include <new>
#include <stdexcept>

using namespace kassando;
using namespace kassando::about;
using namespace kassando::platform;
using kassando::controls::ltHorizontal;
using kassando::controls::TLabel3D;
using kassando::controls::TLine;

namespace {
// Runs the about box on a machine whose registry, memory, sound and message boxes the test
// controls. setUp() plugs substitutes into the program's seams, and each notes its calls in one
// shared list, so a test can check the order of what the dialog did. ShowAbout blocks until the
// dialog closes, so openAbout() queues a callback that runs inside that wait, examines the dialog
// and makes sure it closes. Other tests build the dialog without showing it and read its form. The
// last ones drop the substitutes or call the system readers directly.
const QString kKey = QStringLiteral("SOFTWARE\\MICROSOFT\\Windows\\CurrentVersion");
const QString kOwner = QStringLiteral("RegisteredOwner");
const QString kOrganization = QStringLiteral("RegisteredOrganization");
constexpr quint64 kMiB = 1024 * 1024;

// A filled store that also notes every value looked up, in order.
class RecordingStore : public RegistryMemoryStore
{
public:
    // Keeps a reference, not a copy: the list has to outlive the store.
    explicit RecordingStore(QStringList &events) : m_events(events) {}
    std::optional<RegValue> value(RegRootKey root, const QString &path, const QString &name) const override
    {
        // Noted before the look-up, so a value that turns out to be missing still leaves its
        // trace. The method is const, yet may append because the list is only referred to.
        m_events.append(QStringLiteral("read ") + name);
        return RegistryMemoryStore::value(root, path, name);
    }

private:
    QStringList &m_events;
};

// What the dialog showed, taken while it was on screen.
struct Seen
{
    // Stays false unless look() ran, which tells a dialog that was not shown from one with empty
    // texts.
    bool opened = false;
    QString title;
    QStringList captions3D; // Label3D1, Label3D2, Label3D3
    QString userName, companyName, physMem, physRes;
};

// Takes copies, because the dialog no longer exists when ShowAbout returns and the test compares.
Seen look(const TFAbout &dlg)
{
    const AboutForm &f = dlg.form();
    // The values are matched to the members of Seen by position; reordering either side would
    // silently swap texts of the same type.
    return {true,
            dlg.windowTitle(),
            {f.Label3D1->caption(), f.Label3D2->caption(), f.Label3D3->caption()},
            f.lblUserName->text(),
            f.lblCompanyName->text(),
            f.lblPhysMem->text(),
            f.lblPhysRes->text()};
}

// A 150-character text whose every prefix is distinct.
QString longText(int length)
{
    QString text;
    // Each turn adds two characters, a letter for the tens and a digit for the units: a0a1a2 up to
    // a9, then b0. The result is twice too long and is cut on return, so a length of 5 gives
    // a0a1a.
    for (int i = 0; i < length; ++i)
        text.append(QChar(u'a' + (i / 10) % 26)).append(QChar(u'0' + i % 10));
    return text.left(length);
}

QString accessibleName(QObject *object)
{
    // The interface belongs to Qt's accessibility cache and must not be deleted. Without one the
    // name comes back empty, so a test fails on a comparison instead of crashing.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}
} // namespace

class TestAbout : public kassando::test::Fixture
{
    Q_OBJECT

    QStringList m_events; // beeps, memory status, registry look-ups, boxes
    QList<DialogRequest> m_boxes;
    // The registry seam holds a bare pointer to this store, so it may be freed only once the seam
    // has been reset.
    std::unique_ptr<RecordingStore> m_store;
    // Read anew at each memory query: a test changes what the next dialog shows just by assigning
    // it.
    PhysicalMemory m_memory;
    bool m_forcedClose = false;

    // Opens the about box; `whileOpen` runs once the dialog is on screen.
    // Whatever it did, the dialog is then closed so that ShowAbout returns;
    // m_forcedClose tells whether that was needed.
    void openAbout(const std::function<void()> &showAbout, const std::function<void(TFAbout &)> &whileOpen)
    {
        m_forcedClose = false;
        // Ties the queued call to this function. If ShowAbout returns without running an event
        // loop, deleting the context cancels the call, which would otherwise run later with
        // references to variables that are gone.
        auto *context = new QObject;
        // A delay of zero means the next pass of an event loop, and that is the loop the modal
        // dialog starts. Capturing by reference holds because this function is still waiting in
        // showAbout() at that moment.
        QTimer::singleShot(0, context, [&] {
            auto *dlg = qobject_cast<TFAbout *>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            // A dialog that does not reach the screen in time skips the callback but is still
            // closed below, so the test fails on its own checks rather than hanging.
            if (QTest::qWaitForWindowExposed(dlg))
                whileOpen(*dlg);
            // The callback may have closed the dialog already. The object still exists, since its
            // modal loop has not returned yet, and its visibility tells which case it is.
            if (dlg->isVisible()) {
                m_forcedClose = true;
                // Ends the modal loop; without it a gesture that leaves the dialog open would
                // block the test run.
                dlg->done(0);
            }
        });
        showAbout();
        delete context;
    }

    void fillStore(const QString &owner, const QString &organization)
    {
        m_store->setValue(HKEY_LOCAL_MACHINE, kKey, kOwner, RegValue::text(owner));
        m_store->setValue(HKEY_LOCAL_MACHINE, kKey, kOrganization, RegValue::text(organization));
    }

    // Runs after the fixture has reset the seams, so what is installed here stays until the
    // fixture resets them again after the test.
    void setUp() override
    {
        // Qt Test uses one suite object for all tests, so the lists still hold the previous test's
        // entries.
        m_events.clear();
        m_boxes.clear();
        m_store = std::make_unique<RecordingStore>(m_events);
        // Storing values leaves no event, as only look-ups are recorded: the list is still empty
        // when the test begins.
        fillStore(QStringLiteral("Jean Dupont"), QStringLiteral("Caisse centrale"));
        RegistryStore::setCurrent(m_store.get());
        // Half of the memory free, which the dialog shows as 524,288 Ko and 50 %.
        m_memory = {512 * kMiB, 256 * kMiB};
        MemoryStatusSeam::setSource([this] {
            m_events.append(QStringLiteral("memory"));
            return m_memory;
        });
        // Sounds are noted with their type instead of being played.
        SoundSeam::setRecorder(
            [this](unsigned type) { m_events.append(QStringLiteral("beep %1").arg(type)); });
        // Answers at once, so an error box cannot stop the run waiting for a click.
        DialogSeam::setAnswerer([this](const DialogRequest &r) {
            m_boxes.append(r);
            m_events.append(QStringLiteral("box"));
            return int(mrOk);
        });
    }
    // The fixture has put the registry seam back before calling this, so nothing points at the
    // store any more.
    void tearDown() override { m_store.reset(); }

private Q_SLOTS:

    // ---- The component ------------------------------------------------------

    void newComponentHasOnlyTheCopyright()
    {
        QObject owner;
        auto *box = new TAboutBox(&owner);
        QCOMPARE(box->parent(), &owner);
        QCOMPARE(box->productName(), QString());
        QCOMPARE(box->version(), QString());
        QCOMPARE(box->copyright(), TAboutBox::makerCopyright());
        QVERIFY(!TAboutBox::makerCopyright().isEmpty());
        // The maker's text has to fit the limit the setters apply, or it could not be written back
        // unchanged.
        QVERIFY(TAboutBox::makerCopyright().size() <= TAboutBox::kMaxTextLength);
        QCOMPARE(box->property("Copyright").toString(), TAboutBox::makerCopyright());
    }

    void textsKeepAtMost100Characters_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        // The three properties share the same limit, so each goes through the same nine cases.
        for (const char *p : {"ProductName", "Version", "Copyright"}) {
            const QByteArray name(p);
            QTest::addRow("%s: 150 characters keep the first 100", p)
                << name << longText(150) << longText(100);
            QTest::addRow("%s: 101 characters keep the first 100", p)
                << name << longText(101) << longText(100);
            QTest::addRow("%s: 100 characters are kept whole", p) << name << longText(100) << longText(100);
            // Characters are code points: one beyond the Basic Multilingual
            // Plane (a surrogate pair) is one character, never split.
            const QString note = QStringLiteral("\U0001F4B6"); // euro banknote
            // 99 letters and a pair make 100 characters but 101 UTF-16 units. Cutting at 100 units
            // would leave half a pair at the end.
            QTest::addRow("%s: a pair at the cut is kept whole", p)
                << name << longText(99) + note + QStringLiteral("xyz") << longText(99) + note;
            QTest::addRow("%s: a pair after the cut is dropped whole", p)
                << name << longText(100) + note << longText(100);
            // 200 UTF-16 units, all kept: the limit counts characters and not units.
            QTest::addRow("%s: 100 pairs are kept whole", p)
                << name << note.repeated(100) << note.repeated(100);
            QTest::addRow("%s: 150 pairs keep the first 100", p)
                << name << note.repeated(150) << note.repeated(100);
            QTest::addRow("%s: a short text is kept whole", p) << name << "Kassando"
                                                               << "Kassando";
            QTest::addRow("%s: the empty text", p) << name << ""
                                                   << "";
        }
    }
    void textsKeepAtMost100Characters()
    {
        QFETCH(QByteArray, property);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        TAboutBox box(nullptr);
        // setProperty() returns true only for a declared property. A misspelt name would otherwise
        // create a dynamic property, which has no limit.
        QVERIFY(box.setProperty(property.constData(), text));
        QCOMPARE(box.property(property.constData()).toString(), stored);
    }

    void mainWindowHoldsAboutBox1()
    {
        TfrmKassando w;
        auto *box = w.findChild<TAboutBox *>(QStringLiteral("AboutBox1"));
        QVERIFY(box);
        QCOMPARE(box->parent(), &w);
        QCOMPARE(box->productName(), QStringLiteral("Kassando"));
        // The version line the box must show, written out here once; the
        // other checks take it from the version header.
        QCOMPARE(box->version(), QStringLiteral("Version 1.1"));
        QCOMPARE(box->copyright(), TAboutBox::makerCopyright());
    }

    // ---- The registry read ----------------------------------------------------

    void registryRead_data()
    {
        QTest::addColumn<QString>("keyState"); // "full", "read only", "missing", "other case", "other root"
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("error");
        const QString none;
        const QString dflt = QStringLiteral("<Aucun>");
        // The length is given because the zero belongs to the data: 11 letters and the zero make
        // 12 bytes. Built from the literal alone, the array would stop before it.
        const QByteArray name("Jean Dupont\0", 12);
        QTest::newRow("REG_SZ ended by a zero")
            << "full" << true << int(REG_SZ) << name << true << "Jean Dupont" << none;
        QTest::newRow("REG_SZ without its zero")
            << "full" << true << int(REG_SZ) << QByteArray("abc") << true << "abc" << none;
        // Six bytes with a zero in the middle: what follows the first zero is dropped, not joined
        // on.
        QTest::newRow("REG_SZ cut at the first zero")
            << "full" << true << int(REG_SZ) << QByteArray("ab\0cd\0", 6) << true << "ab" << none;
        QTest::newRow("REG_SZ holding only its zero")
            << "full" << true << int(REG_SZ) << QByteArray(1, '\0') << true << "" << none;
        QTest::newRow("REG_SZ accented")
            << "full" << true << int(REG_SZ) << QStringLiteral("Société Générale").toUtf8() << true
            << "Société Générale" << none;
        // The two variable names must come back as written, even on a machine where they are set.
        QTest::newRow("REG_EXPAND_SZ is not expanded")
            << "full" << true << int(REG_EXPAND_SZ) << QByteArray("%USERNAME% et %HOME%\0", 21) << true
            << "%USERNAME% et %HOME%" << none;
        QTest::newRow("empty data gives the empty text")
            << "full" << true << int(REG_SZ) << QByteArray() << true << "" << none;
        // Emptiness is decided before the type: a number without data reads as the empty text,
        // while the same type with data raises an error further down.
        QTest::newRow("empty data of another type gives the empty text")
            << "full" << true << int(REG_DWORD) << QByteArray() << true << "" << none;
        // The type and data columns are unused here, since nothing is stored when the value is
        // marked absent.
        QTest::newRow("value missing gives the default")
            << "full" << false << 0 << QByteArray() << true << dflt << none;
        QTest::newRow("key missing gives the default")
            << "missing" << false << 0 << QByteArray() << true << dflt << none;
        // The value is there, with valid data, but under the current user's root while the reader
        // looks under the local machine's.
        QTest::newRow("key under another root gives the default")
            << "other root" << true << int(REG_SZ) << name << true << dflt << none;
        QTest::newRow("key path in another case is the same key")
            << "other case" << true << int(REG_SZ) << name << true << "Jean Dupont" << none;
        // A reader asking for full access would be refused this key, so reading has to manage with
        // read access.
        QTest::newRow("key that may only be read is read")
            << "read only" << true << int(REG_SZ) << name << true << "Jean Dupont" << none;
        const QString wrongType = QStringLiteral("Type de données incorrect pour 'RegisteredOwner'");
        QTest::newRow("REG_DWORD raises")
            << "full" << true << int(REG_DWORD) << RegValue::dword(7).data << true << none << wrongType;
        QTest::newRow("REG_BINARY raises")
            << "full" << true << int(REG_BINARY) << QByteArray("\x01\x02", 2) << true << none << wrongType;
        // This type holds text too, but a list of texts, and is refused like the binary ones.
        QTest::newRow("REG_MULTI_SZ raises")
            << "full" << true << int(REG_MULTI_SZ) << QByteArray("a\0b\0\0", 5) << true << none << wrongType;
        // Type and data are valid and only the fetch fails, which has a message of its own,
        // distinct from the wrong type's.
        QTest::newRow("data that cannot be fetched raises")
            << "full" << true << int(REG_SZ) << name << false << none
            << QStringLiteral("Erreur à l'obtention des données pour 'RegisteredOwner'");
    }
    void registryRead()
    {
        QFETCH(QString, keyState);
        QFETCH(bool, present);
        QFETCH(int, type);
        QFETCH(QByteArray, data);
        QFETCH(bool, readable);
        QFETCH(QString, result);
        QFETCH(QString, error);

        RegistryMemoryStore store;
        const RegRootKey root =
            keyState == QLatin1String("other root") ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
        const QString path = keyState == QLatin1String("other case") ? kKey.toLower() : kKey;
        // For the missing key nothing is created at all, so the reader fails to open it rather
        // than failing to find the value.
        if (keyState != QLatin1String("missing"))
            store.addKey(root, path, keyState == QLatin1String("read only") ? KEY_READ : KEY_ALL_ACCESS);
        if (present)
            store.setValue(root, path, kOwner, {RegDataType(type), data, readable});

        RegistryReader reader(store);
        reader.setRootKey(HKEY_LOCAL_MACHINE);
        QString got;
        QString raised;
        // The message is kept instead of checked in the handler alone: if no exception comes, an
        // empty text meets the expected message below and the row fails.
        try {
            got = reader.readString(kKey, kOwner, QStringLiteral("<Aucun>"));
        } catch (const ERegistryException &e) {
            raised = e.message();
            // Both forms of the message have to agree, what() being its UTF-8 bytes.
            QCOMPARE(QString::fromUtf8(e.what()), raised);
        }
        QCOMPARE(raised, error);
        // When an error is expected no text was returned, so there is nothing to compare.
        if (error.isEmpty())
            QCOMPARE(got, result);
    }

    // ---- What the dialog's creation fills in ----------------------------------

    void creationStepsInOrder()
    {
        // Building the dialog is enough to trigger the beep and the reads; it is not shown here.
        // The beep comes first, then the memory, then the owner before the organisation.
        TFAbout dlg;
        QCOMPARE(m_events, (QStringList{QStringLiteral("beep 0"), QStringLiteral("memory"),
                                        QStringLiteral("read RegisteredOwner"),
                                        QStringLiteral("read RegisteredOrganization")}));
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(!dlg.isVisible());
    }

    void registeredOwnerAndOrganization_data()
    {
        QTest::addColumn<QString>("owner");        // "text", "missing", "empty"
        QTest::addColumn<QString>("organization"); // "text", "missing", "empty", "expand"
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("companyName");
        // The state "text" leaves in place what setUp() stored.
        QTest::newRow("both present") << "text"
                                      << "text"
                                      << "Jean Dupont"
                                      << "Caisse centrale";
        // The default differs by field: <Aucun> for the owner, <Aucune> for the organisation.
        QTest::newRow("owner missing") << "missing"
                                       << "text"
                                       << "<Aucun>"
                                       << "Caisse centrale";
        QTest::newRow("organisation missing") << "text"
                                              << "missing"
                                              << "Jean Dupont"
                                              << "<Aucune>";
        // Present but empty is not the same as missing: the label stays blank and the default is
        // not used.
        QTest::newRow("organisation present but empty") << "text"
                                                        << "empty"
                                                        << "Jean Dupont"
                                                        << "";
        QTest::newRow("owner present but empty") << "empty"
                                                 << "text"
                                                 << ""
                                                 << "Caisse centrale";
        QTest::newRow("organisation REG_EXPAND_SZ left unexpanded") << "text"
                                                                    << "expand"
                                                                    << "Jean Dupont"
                                                                    << "%ORGANIZATION% SA";
        // The state "no key" concerns the key itself and has to be given in both columns, since
        // both values vanish with it.
        QTest::newRow("key missing") << "no key"
                                     << "no key"
                                     << "<Aucun>"
                                     << "<Aucune>";
    }
    void registeredOwnerAndOrganization()
    {
        QFETCH(QString, owner);
        QFETCH(QString, organization);
        QFETCH(QString, userName);
        QFETCH(QString, companyName);
        if (owner == QLatin1String("no key"))
            m_store->removeKey(HKEY_LOCAL_MACHINE, kKey);
        // The states "text" and "no key" match no branch and change nothing; in particular,
        // nothing is written back under a key that was just removed.
        const auto apply = [this](const QString &name, const QString &state) {
            if (state == QLatin1String("missing"))
                m_store->removeValue(HKEY_LOCAL_MACHINE, kKey, name);
            else if (state == QLatin1String("empty"))
                m_store->setValue(HKEY_LOCAL_MACHINE, kKey, name, {REG_SZ, QByteArray(), true});
            else if (state == QLatin1String("expand"))
                m_store->setValue(HKEY_LOCAL_MACHINE, kKey, name,
                                  RegValue::text(QStringLiteral("%ORGANIZATION% SA"), REG_EXPAND_SZ));
        };
        apply(kOwner, owner);
        apply(kOrganization, organization);

        TFAbout dlg;
        QCOMPARE(dlg.form().lblUserName->text(), userName);
        QCOMPARE(dlg.form().lblCompanyName->text(), companyName);
        QVERIFY(m_boxes.isEmpty());
        // A label sizes itself to its text, growing from its left edge.
        QCOMPARE(dlg.form().lblCompanyName->x(), 80);
        QCOMPARE(dlg.form().lblCompanyName->size(), dlg.form().lblCompanyName->sizeHint());
    }

    // The line gives bytes divided by 1024, rounded to the nearest whole number with halves going
    // up. The largest 32-bit count is 4194303.999 Ko and so reads the same as 4 GiB.
    void physicalMemoryLine_data()
    {
        QTest::addColumn<quint64>("totalBytes");
        QTest::addColumn<QString>("line");
        QTest::newRow("512 MiB") << quint64(536870912) << "Mémoire physique totale : 524,288 Ko";
        QTest::newRow("largest 32-bit count")
            << quint64(4294967295) << "Mémoire physique totale : 4,194,304 Ko";
        // Beyond 32 bits: the count is 64 bits wide, nothing wraps or saturates.
        QTest::newRow("4 GiB") << quint64(4294967296) << "Mémoire physique totale : 4,194,304 Ko";
        QTest::newRow("16 GiB") << quint64(17179869184) << "Mémoire physique totale : 16,777,216 Ko";
        // Exactly 1073741824.5 Ko. Rounding halves to the even number would give 824 at the end,
        // so this row settles that halves go up; 1536 bytes give 2 under either rule.
        QTest::newRow("1 TiB + 512 bytes")
            << quint64(1099511628288) << "Mémoire physique totale : 1,073,741,825 Ko";
        QTest::newRow("1536 bytes, half a kilobyte rounds up")
            << quint64(1536) << "Mémoire physique totale : 2 Ko";
        // An unknown total leaves out the figure instead of showing 0, so the spaces on both sides
        // of it meet.
        QTest::newRow("nothing known") << quint64(0) << "Mémoire physique totale :  Ko";
    }
    void physicalMemoryLine()
    {
        QFETCH(quint64, totalBytes);
        QFETCH(QString, line);
        m_memory = {totalBytes, totalBytes / 2};
        TFAbout dlg;
        QLabel *label = dlg.form().lblPhysMem;
        QCOMPARE(label->text(), line);
        // The line is never cut: past what the design had room for, the
        // dialog widens to keep its right margin of 13 pixels.
        const int end = label->geometry().right() + 1;
        QCOMPARE(dlg.width(), qMax(qRound(279 * dlg.form().scale), end + qRound(13 * dlg.form().scale)));
        // Widening must not make the dialog resizable: the two limits move together.
        QCOMPARE(dlg.minimumWidth(), dlg.maximumWidth());
    }

    void thousandsSeparatorFollowsTheSetting()
    {
        // The second separator is the one that groups thousands, as the expected 524 288 shows.
        setSeparators({QLatin1Char(','), QLatin1Char(' ')});
        m_memory = {536870912, 0};
        TFAbout dlg;
        QCOMPARE(dlg.form().lblPhysMem->text(), QStringLiteral("Mémoire physique totale : 524 288 Ko"));
    }

    // The free share is 100 minus the share in use, not a division of its own. With 1 MiB free out
    // of 3, the use is cut to 66 and 34 is shown, where dividing directly would give 33.
    void freeShareLine_data()
    {
        QTest::addColumn<quint64>("total");
        QTest::addColumn<quint64>("available");
        QTest::addColumn<QString>("line");
        QTest::newRow("37 % free") << 100 * kMiB << 37 * kMiB << "Ressources système      : 37% libre.";
        QTest::newRow("nothing free") << 100 * kMiB << quint64(0) << "Ressources système      : 0% libre.";
        QTest::newRow("all free") << 100 * kMiB << 100 * kMiB << "Ressources système      : 100% libre.";
        // The load is cut toward zero (66.6 % in use is 66), so 34 % is free.
        QTest::newRow("a third free") << 3 * kMiB << kMiB << "Ressources système      : 34% libre.";
    }
    void freeShareLine()
    {
        QFETCH(quint64, total);
        QFETCH(quint64, available);
        QFETCH(QString, line);
        m_memory = {total, available};
        TFAbout dlg;
        QCOMPARE(dlg.form().lblPhysRes->text(), line);
    }

    // An owner stored as a number: the error box, the rest of the creation
    // skipped, and the dialog shown all the same.
    void wrongTypeIsShownAndDialogStillOpens()
    {
        // A number with data, so reading the owner raises an error in the middle of the dialog's
        // creation.
        m_store->setValue(HKEY_LOCAL_MACHINE, kKey, kOwner, RegValue::dword(42));
        TAboutBox box(nullptr);
        box.setProductName(QStringLiteral("Kassando"));
        box.setVersion(kassando::versionLine());
        Seen seen;
        openAbout([&] { box.ShowAbout(); }, [&](TFAbout &dlg) { seen = look(dlg); });

        QVERIFY2(seen.opened, "the dialog is shown despite the error");
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].kind, DialogKind::Error);
        QCOMPARE(m_boxes[0].caption, kassando::programTitle());
        QCOMPARE(m_boxes[0].text, QStringLiteral("Type de données incorrect pour 'RegisteredOwner'"));
        // The organisation is absent from the list: creation stops at the first bad value and goes
        // straight to the error box.
        QCOMPARE(m_events, (QStringList{QStringLiteral("beep 0"), QStringLiteral("memory"),
                                        QStringLiteral("read RegisteredOwner"), QStringLiteral("box")}));
        // The captions are filled in by the about box and not by the interrupted creation, so they
        // are complete.
        QCOMPARE(seen.captions3D, (QStringList{QStringLiteral("Kassando"), kassando::versionLine(),
                                               TAboutBox::makerCopyright()}));
        // The labels keep the text they were designed with, which is their own name. The memory
        // had been read before the error, yet its labels are untouched too: the texts are written
        // after the registry reads.
        QCOMPARE(seen.userName, QStringLiteral("lblUserName"));
        QCOMPARE(seen.companyName, QStringLiteral("lblCompanyName"));
        QCOMPARE(seen.physMem, QStringLiteral("lblPhysMem"));
        QCOMPARE(seen.physRes, QStringLiteral("lblPhysRes"));
    }

    // ---- ShowAbout ------------------------------------------------------------

    void creationFailureBeepsAndShowsNothing_data()
    {
        QTest::addColumn<int>("failure");
        QTest::newRow("out of memory") << 0;
        QTest::newRow("any other error") << 1;
        QTest::newRow("no dialog made") << 2;
    }
    void creationFailureBeepsAndShowsNothing()
    {
        QFETCH(int, failure);
        bool asked = false;
        // The factory stands where the dialog would be built, so failures that are hard to provoke
        // can be thrown or returned at will.
        TAboutBox::setDialogFactory([&](QWidget *) -> std::unique_ptr<TFAbout> {
            asked = true;
            if (failure == 0)
                throw std::bad_alloc();
            if (failure == 1)
                throw std::runtime_error("La description de la fiche est illisible");
            return nullptr;
        });
        TAboutBox box(nullptr);
        box.ShowAbout(); // returns at once: nothing is waiting for a dialog
        QVERIFY(asked);
        // A successful opening beeps once, from the dialog's own creation. No dialog exists here,
        // so this beep is ShowAbout's answer to the failure, and no memory or registry read goes
        // with it.
        QCOMPARE(m_events, QStringList{QStringLiteral("beep 0")});
        QVERIFY(m_boxes.isEmpty());
        // Looks through the top-level windows for a dialog left behind, which a hidden one would
        // be too.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TFAbout *>(w));
    }

    void eachOpeningReadsAfresh()
    {
        TAboutBox box(nullptr);
        // A QPointer becomes null when its object is destroyed, so it can be asked about the
        // dialog after ShowAbout has returned.
        QPointer<TFAbout> first;
        Seen one;
        openAbout([&] { box.ShowAbout(); },
                  [&](TFAbout &dlg) {
                      first = &dlg;
                      one = look(dlg);
                      dlg.form().Button1->click();
                  });
        QVERIFY2(one.opened, "first opening");
        // The click alone ended the dialog; had it not, openAbout() would have closed it and the
        // test would pass for the wrong reason.
        QVERIFY2(!m_forcedClose, "OK closes the dialog");
        QVERIFY2(first.isNull(), "the dialog is freed once closed");

        // Changed between the two openings of the same box: values kept from the first one would
        // show in the second.
        fillStore(QStringLiteral("Marie Curie"), QStringLiteral("Institut du radium"));
        m_memory = {17179869184, 17179869184 / 4};
        Seen two;
        openAbout([&] { box.ShowAbout(); },
                  [&](TFAbout &dlg) {
                      two = look(dlg);
                      dlg.form().Button1->click();
                  });
        QVERIFY2(two.opened, "second opening");

        // Two openings, two of each event: nothing is cached and nothing is read twice in one
        // opening.
        QCOMPARE(m_events.count(QStringLiteral("beep 0")), 2);
        QCOMPARE(m_events.count(QStringLiteral("memory")), 2);
        QCOMPARE(m_events.count(QStringLiteral("read RegisteredOwner")), 2);
        QCOMPARE(m_events.count(QStringLiteral("read RegisteredOrganization")), 2);
        QCOMPARE(one.userName, QStringLiteral("Jean Dupont"));
        QCOMPARE(one.physMem, QStringLiteral("Mémoire physique totale : 524,288 Ko"));
        QCOMPARE(one.physRes, QStringLiteral("Ressources système      : 50% libre."));
        QCOMPARE(two.userName, QStringLiteral("Marie Curie"));
        QCOMPARE(two.companyName, QStringLiteral("Institut du radium"));
        QCOMPARE(two.physMem, QStringLiteral("Mémoire physique totale : 16,777,216 Ko"));
        QCOMPARE(two.physRes, QStringLiteral("Ressources système      : 25% libre."));
        QCOMPARE(two.captions3D, (QStringList{QString(), QString(), TAboutBox::makerCopyright()}));
    }

    // The real dialog on screen, answered by real keys and clicks.
    void closingGestures_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Enter") << "enter" << true;
        QTest::newRow("keypad Enter") << "keypad enter" << true;
        QTest::newRow("space bar") << "space" << true;
        QTest::newRow("click on OK") << "click" << true;
        QTest::newRow("close box") << "close" << true;
        QTest::newRow("Escape does nothing") << "escape" << false;
    }
    void closingGestures()
    {
        QFETCH(QString, gesture);
        QFETCH(bool, closes);
        TAboutBox box(nullptr);
        // The starting values are those of a failure, so the checks below cannot pass if the
        // callback did not run.
        bool modal = false;
        bool focused = false;
        bool stillOpen = true;
        int result = -1;
        openAbout([&] { box.ShowAbout(); },
                  [&](TFAbout &dlg) {
                      // Needs all three: the dialog says it is modal, it blocks the whole
                      // application rather than one window, and Qt counts it as the active modal
                      // one.
                      modal = dlg.isModal() && dlg.windowModality() == Qt::ApplicationModal &&
                              QApplication::activeModalWidget() == &dlg;
                      QPushButton *ok = dlg.form().Button1;
                      focused = ok->hasFocus();
                      // Keys go to whatever widget has the focus, as a user's would, and not
                      // straight to the button. A wrong initial focus would therefore show up here
                      // too.
                      if (gesture == QLatin1String("enter"))
                          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                      else if (gesture == QLatin1String("keypad enter"))
                          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
                      else if (gesture == QLatin1String("space"))
                          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
                      else if (gesture == QLatin1String("click"))
                          QTest::mouseClick(ok, Qt::LeftButton);
                      else if (gesture == QLatin1String("close"))
                          dlg.close();
                      else if (gesture == QLatin1String("escape"))
                          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                      // Read inside the callback, before openAbout() closes a dialog that is still
                      // open; afterwards the gesture's own effect could not be told.
                      stillOpen = dlg.isVisible();
                      result = dlg.result();
                  });
        QVERIFY2(modal, "shown application-modal");
        QVERIFY2(focused, "OK has the focus when the dialog opens");
        QCOMPARE(!stillOpen, closes);
        // For Escape the dialog must still be open, so openAbout() has to close it.
        QCOMPARE(m_forcedClose, !closes);
        // Each closing gesture, even a click on OK, ends with the cancel result. After Escape the
        // result means nothing and is not checked.
        if (closes)
            QCOMPARE(result, int(mrCancel));
    }

    void menuCommandOpensTheDialog()
    {
        TfrmKassando w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        Seen seen;
        QWidget *parentOfDialog = nullptr;
        // Triggers the menu's action, so the link from the command to the about box is tested
        // along with the box.
        openAbout([&] { w.form().Aproposde1->trigger(); },
                  [&](TFAbout &dlg) {
                      seen = look(dlg);
                      // Noted while the dialog is open, as it cannot be asked once it is freed.
                      parentOfDialog = dlg.parentWidget();
                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                  });
        QVERIFY(seen.opened);
        QVERIFY(!m_forcedClose);
        QCOMPARE(seen.title, QStringLiteral("A propos de..."));
        QCOMPARE(seen.captions3D, (QStringList{QStringLiteral("Kassando"), kassando::versionLine(),
                                               TAboutBox::makerCopyright()}));
        QCOMPARE(seen.userName, QStringLiteral("Jean Dupont"));
        QCOMPARE(parentOfDialog, &w);
        QCOMPARE(m_events.first(), QStringLiteral("beep 0"));
        QVERIFY(m_boxes.isEmpty());
        // The window outlives the dialog, so a dialog merely hidden after closing would still be
        // found among its children.
        QVERIFY(w.findChildren<TFAbout *>().isEmpty());
    }

    // ---- The dialog's form ----------------------------------------------------

    void formLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place"); // an empty size: the control sizes itself
        QTest::newRow("Label3D1") << "Label3D1" << QRect(70, 25, 196, 16);
        QTest::newRow("Image1") << "Image1" << QRect(20, 20, 32, 32);
        QTest::newRow("lblUserName") << "lblUserName" << QRect(80, 110, 0, 0);
        QTest::newRow("lblCompanyName") << "lblCompanyName" << QRect(80, 125, 0, 0);
        QTest::newRow("lblPhysMem") << "lblPhysMem" << QRect(80, 165, 0, 0);
        QTest::newRow("lblPhysRes") << "lblPhysRes" << QRect(80, 185, 0, 0);
        QTest::newRow("Label3D2") << "Label3D2" << QRect(70, 45, 196, 13);
        QTest::newRow("Label3D3") << "Label3D3" << QRect(70, 65, 198, 13);
        // The two lines have the same place except for one row, which puts the white line directly
        // under the black one.
        QTest::newRow("Line1") << "Line1" << QRect(70, 150, 196, 10);
        QTest::newRow("Line2") << "Line2" << QRect(70, 151, 196, 10);
        QTest::newRow("Label1") << "Label1" << QRect(70, 90, 0, 0);
        QTest::newRow("Button1") << "Button1" << QRect(192, 215, 74, 26);
    }
    void formLayout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        TFAbout dlg;
        // The positions are whole pixels of the design; at another scale rounding would move them,
        // so the test is skipped rather than failed.
        if (!qFuzzyCompare(dlg.form().scale, 1.0))
            QSKIP("the design is checked at 96 dpi");
        // Found by object name, so the test also requires each control to carry the name of its
        // member.
        QWidget *control = dlg.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), &dlg);
        QCOMPARE(control->pos(), place.topLeft());
        if (!place.size().isEmpty())
            QCOMPARE(control->size(), place.size());
        else
            QCOMPARE(control->size(), control->sizeHint());
    }

    void formSettings()
    {
        TFAbout dlg;
        const AboutForm &f = dlg.form();
        QCOMPARE(dlg.objectName(), QStringLiteral("FAbout"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("A propos de..."));
        QCOMPARE(dlg.minimumSize(), dlg.maximumSize()); // not resizable
        if (qFuzzyCompare(f.scale, 1.0))
            QCOMPARE(dlg.size(), QSize(279, 253));
        const Qt::WindowFlags flags = dlg.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        // Created in the designed order, which is also the stacking order.
        QStringList order;
        // Qt lists children in the order they were created, which raising or lowering one would
        // change. Objects that are not widgets are left out.
        for (QObject *child : dlg.children())
            if (child->isWidgetType())
                order << child->objectName();
        QCOMPARE(order,
                 (QStringList{"Label3D1", "Image1", "lblUserName", "lblCompanyName", "lblPhysMem",
                              "lblPhysRes", "Label3D2", "Label3D3", "Line1", "Line2", "Label1", "Button1"}));

        QCOMPARE(f.Label1->text(), QStringLiteral("License d'utilisation accordée à :"));
        QCOMPARE(f.Button1->text(), QStringLiteral("OK"));
        for (TLabel3D *caption : {f.Label3D1, f.Label3D2, f.Label3D3}) {
            QCOMPARE(caption->caption(), QString()); // filled by the about box
            QCOMPARE(caption->captionStyle(), controls::csRecessed);
        }
        QVERIFY(f.Label3D1->font().bold());
        // Sizes are set in pixels and follow the scale, so at 96 dpi they are exactly 13 and 11.
        QCOMPARE(f.Label3D1->font().pixelSize(), qRound(13 * f.scale));
        QVERIFY(!f.Label3D2->font().bold());
        QCOMPARE(f.Label3D2->font().pixelSize(), qRound(11 * f.scale));
        QVERIFY(!f.Image1->picture().isNull());
        QCOMPARE(f.Image1->picture().size(), QSize(32, 32));
        // The icon keeps its transparency, letting the dialog's face show around it.
        QVERIFY(f.Image1->picture().hasAlphaChannel());

        for (TLine *line : {f.Line1, f.Line2}) {
            QCOMPARE(line->line(), ltHorizontal);
            QCOMPARE(line->pen()->width(), 1);
        }
        QCOMPARE(f.Line1->pen()->color(), QColor(Qt::black));
        QCOMPARE(f.Line2->pen()->color(), QColor(Qt::white));

        // OK is the one control that takes the focus.
        QList<QWidget *> focusable;
        // The search goes through all depths, so a focusable widget inside a composite control
        // would be caught as well.
        for (QWidget *w : dlg.findChildren<QWidget *>())
            if (w->focusPolicy() != Qt::NoFocus)
                focusable << w;
        QCOMPARE(focusable, QList<QWidget *>{f.Button1});
    }

    // The separator: a black row and a white row just below it, x = 70 to 264.
    void separatorIsAnEtchedGroove()
    {
        TFAbout dlg;
        if (!qFuzzyCompare(dlg.form().scale, 1.0))
            QSKIP("the design is checked at 96 dpi");
        // Grabbing renders the dialog into an image without showing it.
        const QImage shot = dlg.grab().toImage();
        const QColor face = dlg.palette().color(QPalette::Button);
        const auto at = [&](int x, int y) { return shot.pixelColor(x, y); };
        // Both ends and a point between them. Each control draws its fifth row: 150 + 4 = 154 for
        // the black line and 151 + 4 = 155 for the white. The white line's control also covers row
        // 154, so it must not paint a background over the black.
        for (int x : {70, 150, 264}) {
            QCOMPARE(at(x, 153), face);
            QCOMPARE(at(x, 154), QColor(Qt::black));
            QCOMPARE(at(x, 155), QColor(Qt::white));
            QCOMPARE(at(x, 156), face);
        }
        // The controls are 196 pixels wide from x = 70, so x = 265 is still inside them, yet stays
        // the colour of the face: the stroke stops one pixel short.
        for (int y : {154, 155}) {
            QCOMPARE(at(69, y), face);
            QCOMPARE(at(265, y), face);
        }
    }

    void everyTextIsReadable()
    {
        TAboutBox box(nullptr);
        box.setProductName(QStringLiteral("Kassando"));
        box.setVersion(kassando::versionLine());
        QStringList names;
        QStringList texts;
        QList<QAccessible::Role> captionRoles;
        QString boxName;
        openAbout([&] { box.ShowAbout(); },
                  [&](TFAbout &dlg) {
                      const AboutForm &f = dlg.form();
                      // The order has to be that of the texts gathered below, as the two lists are
                      // compared position by position.
                      for (QWidget *w : std::initializer_list<QWidget *>{
                               f.Label3D1, f.Label3D2, f.Label3D3, f.Label1, f.lblUserName, f.lblCompanyName,
                               f.lblPhysMem, f.lblPhysRes, f.Button1})
                          names << accessibleName(w);
                      texts << f.Label3D1->caption() << f.Label3D2->caption() << f.Label3D3->caption()
                            << f.Label1->text() << f.lblUserName->text() << f.lblCompanyName->text()
                            << f.lblPhysMem->text() << f.lblPhysRes->text() << f.Button1->text();
                      // Added last and checked apart: a picture has no visible text to compare its
                      // name with, so it only has to have one.
                      names << accessibleName(f.Image1);
                      for (QWidget *caption :
                           {static_cast<QWidget *>(f.Label3D1), static_cast<QWidget *>(f.Label3D2),
                            static_cast<QWidget *>(f.Label3D3)})
                          captionRoles << QAccessible::queryAccessibleInterface(caption)->role();
                      // Asked while the dialog is open, since the name depends on captions that
                      // ShowAbout fills in.
                      boxName = accessibleName(&dlg);
                      dlg.form().Button1->click();
                  });
        QCOMPARE(names.size(), 10);
        QCOMPARE(names.mid(0, 9), texts);
        QVERIFY2(!names.last().isEmpty(), "the mark has a name");
        // The drawn captions are labels to a screen reader, and the box is
        // named after its caption, the product's name and the version.
        QCOMPARE(captionRoles, QList<QAccessible::Role>(3, QAccessible::StaticText));
        QCOMPARE(boxName, QStringLiteral("A propos de..., Kassando, ") + kassando::versionLine());
    }

    // ---- The 3D caption ---------------------------------------------------------

    // Without anti-aliasing every pixel is the face, the text or the highlight:
    // the highlight shows exactly where the text shifted by the offset does
    // not cover it.
    void captionIsDrawnInRelief_data()
    {
        // The offset leads from a text pixel to its highlight: down and right for the recessed
        // style, up and left for the raised one.
        QTest::addColumn<int>("style");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("recessed: highlight below right") << int(controls::csRecessed) << QPoint(1, 1);
        QTest::newRow("raised: highlight above left") << int(controls::csRaised) << QPoint(-1, -1);
    }
    void captionIsDrawnInRelief()
    {
        QFETCH(int, style);
        QFETCH(QPoint, offset);
        QWidget surface;
        // Without its own background the area around the letters would not be the known grey, and
        // the sorting of pixels below would fail.
        surface.setAutoFillBackground(true);
        QPalette pal;
        // Three roles with three distinct colours, so that a pixel's colour tells what drew it.
        pal.setColor(QPalette::Window, QColor(192, 192, 192));
        pal.setColor(QPalette::Light, Qt::white);
        pal.setColor(QPalette::WindowText, Qt::black);
        surface.setPalette(pal);
        surface.resize(120, 40);
        auto *label = new TLabel3D(&surface);
        QCOMPARE(label->captionStyle(), controls::csRecessed); // the default
        label->setCaptionStyle(controls::TCaptionStyle(style));
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(20);
        font.setBold(true);
        // Smoothed edges would produce blends of these colours, which belong to none of the three
        // groups.
        font.setStyleStrategy(QFont::NoAntialias);
        label->setFont(font);
        label->setGeometry(10, 10, 100, 24);
        label->setCaption(QStringLiteral("HIL"));
        QCOMPARE(label->accessibleName(), QStringLiteral("HIL"));

        const QImage shot = surface.grab().toImage();
        const QRect inside = label->geometry();
        QSet<std::pair<int, int>> text, light;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                // Sorts each pixel of the label into text or highlight; whatever is neither must
                // be exactly the grey of the face.
                const QColor c = shot.pixelColor(x, y);
                if (c == QColor(Qt::black))
                    text.insert({x, y});
                else if (c == QColor(Qt::white))
                    light.insert({x, y});
                else
                    QCOMPARE(c, QColor(192, 192, 192));
            }
        // Guards against an empty drawing, for which the comparison of the two sets would hold
        // trivially.
        QVERIFY(text.size() > 50);
        QSet<std::pair<int, int>> expected;
        // The const view keeps the loop from detaching the set, as a range-for on a Qt container
        // that is not const may copy it.
        for (const auto &[x, y] : std::as_const(text)) {
            // For the recessed style, a text pixel at (20, 15) calls for a highlight at (21, 16),
            // unless that pixel is text too, since the text lies on top, or falls outside the
            // label.
            const std::pair<int, int> shifted{x + offset.x(), y + offset.y()};
            if (!text.contains(shifted) && inside.contains(shifted.first, shifted.second))
                expected.insert(shifted);
        }
        QVERIFY(!expected.isEmpty());
        QCOMPARE(light, expected);
    }

    // ---- The system's registry and memory ---------------------------------------

#ifndef Q_OS_WIN // Linux's stand-ins; the Windows services have their own suite (tests/windows)
    void ownerFromAccount_data()
    {
        // The GECOS field of an account is a comma-separated list whose first item is the full
        // name.
        QTest::addColumn<QByteArray>("gecos");
        QTest::addColumn<QByteArray>("login");
        QTest::addColumn<QString>("owner");
        QTest::newRow("full name alone")
            << QByteArray("Jean Dupont") << QByteArray("jdupont") << "Jean Dupont";
        QTest::newRow("full name and other fields")
            << QByteArray("Jean Dupont,Bureau 12,0123,,") << QByteArray("jdupont") << "Jean Dupont";
        QTest::newRow("accented name")
            << QStringLiteral("Émile Zola,,,").toUtf8() << QByteArray("ezola") << "Émile Zola";
        // An empty name falls back to the login; the office after the comma must not be taken for
        // the name.
        QTest::newRow("empty first field")
            << QByteArray(",Bureau 12,,") << QByteArray("jdupont") << "jdupont";
        QTest::newRow("no GECOS at all") << QByteArray() << QByteArray("jdupont") << "jdupont";
    }
    void ownerFromAccount()
    {
        QFETCH(QByteArray, gecos);
        QFETCH(QByteArray, login);
        QFETCH(QString, owner);
        QCOMPARE(RegistrySystemStore::ownerFromAccount(gecos, login), owner);
    }

    void systemStorePresentsTheOneKey()
    {
        RegistrySystemStore store;
        QVERIFY(store.canOpen(HKEY_LOCAL_MACHINE, kKey, KEY_READ));
        // Key paths ignore case, as they do in the memory store.
        QVERIFY(store.canOpen(HKEY_LOCAL_MACHINE, kKey.toUpper(), KEY_READ));
        QVERIFY2(!store.canOpen(HKEY_LOCAL_MACHINE, kKey, KEY_ALL_ACCESS), "the key may only be read");
        QVERIFY(!store.canOpen(HKEY_CURRENT_USER, kKey, KEY_READ));
        // The parent path is refused: the store knows this single key and does not build the tree
        // above it.
        QVERIFY(!store.canOpen(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\MICROSOFT\\Windows"), KEY_READ));
        QVERIFY(!store.value(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("ProductId")));

        const passwd *account = getpwuid(getuid());
        const std::optional<RegValue> owner = store.value(HKEY_LOCAL_MACHINE, kKey, kOwner);
        // A user id without an entry in the account database gives null; the store then has to
        // report the value as missing instead of inventing one.
        if (!account) {
            QVERIFY(!owner);
            return;
        }
        QVERIFY(owner);
        QCOMPARE(owner->type, REG_SZ);
        // The text comes with its closing zero counted in the data, the form the Windows registry
        // uses.
        QVERIFY(owner->data.endsWith('\0'));
        // The field may be a null pointer, from which the empty text is made.
        const QByteArray gecos(account->pw_gecos ? account->pw_gecos : "");
        // The name is worked out again here, apart from ownerFromAccount(), so that the store is
        // checked against the account itself.
        const QByteArray fullName = gecos.left(gecos.indexOf(',') >= 0 ? gecos.indexOf(',') : gecos.size());
        QCOMPARE(QString::fromUtf8(owner->data.chopped(1)),
                 QString::fromUtf8(fullName.isEmpty() ? QByteArray(account->pw_name) : fullName));
    }

    void systemOrganizationFollowsTheEnvironment_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("set") << true << QStringLiteral("Caisse d'épargne").toUtf8() << "Caisse d'épargne";
        // A variable that is set to nothing shows nothing; only an unset one gives the default.
        QTest::newRow("set but empty") << true << QByteArray() << "";
        QTest::newRow("not set") << false << QByteArray() << "<Aucune>";
    }
    void systemOrganizationFollowsTheEnvironment()
    {
        QFETCH(bool, set);
        QFETCH(QByteArray, value);
        QFETCH(QString, shown);
        // Kept apart from the value, because qgetenv() returns an empty array both for an empty
        // variable and for an unset one, and the two must be restored differently.
        const bool wasSet = qEnvironmentVariableIsSet("ORGANIZATION");
        const QByteArray before = qgetenv("ORGANIZATION");
        if (set)
            qputenv("ORGANIZATION", value);
        else
            qunsetenv("ORGANIZATION");
        // Removes the store installed by setUp(), so the dialog reads from the system's own.
        RegistryStore::setCurrent(nullptr);
        m_events.clear();
        TFAbout dlg;
        const QString company = dlg.form().lblCompanyName->text();
        const QString user = dlg.form().lblUserName->text();
        // Restored before the comparisons: a failed QCOMPARE leaves the function at once and would
        // pass the changed environment on to the tests that follow.
        if (wasSet)
            qputenv("ORGANIZATION", before);
        else
            qunsetenv("ORGANIZATION");
        QCOMPARE(company, shown);
        QVERIFY(m_boxes.isEmpty());
        // The owner depends on the account running the test, so it is only checked that the
        // designed text was replaced.
        QVERIFY2(user != QLatin1String("lblUserName"), "the owner was read");
    }
#endif

    void parseMeminfo_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<quint64>("total");
        QTest::addColumn<quint64>("available");
        // The file counts in units of 1024 bytes, and the parser returns bytes.
        QTest::newRow("usual") << QByteArray("MemTotal:       16318460 kB\nMemFree:         1034212 kB\n"
                                             "MemAvailable:    9381236 kB\nBuffers:          402220 kB\n")
                               << quint64(16318460) * 1024 << quint64(9381236) * 1024;
        QTest::newRow("beyond 32 bits") << QByteArray("MemTotal: 1073741824 kB\nMemAvailable: 4194304 kB\n")
                                        << (quint64(1) << 40) << (quint64(4) << 30);
        // Free memory is not taken as a replacement for the missing line: the available figure
        // stays 0 although 512 kB are listed as free.
        QTest::newRow("available missing")
            << QByteArray("MemTotal: 1024 kB\nMemFree: 512 kB\n") << quint64(1048576) << quint64(0);
        // A bad figure spoils its own line only: the next one still gives 12 × 1024 = 12288, even
        // without a line end after it.
        QTest::newRow("not a number")
            << QByteArray("MemTotal: many kB\nMemAvailable: 12 kB") << quint64(0) << quint64(12288);
        QTest::newRow("empty") << QByteArray() << quint64(0) << quint64(0);
    }
    void parseMeminfo()
    {
        QFETCH(QByteArray, text);
        QFETCH(quint64, total);
        QFETCH(quint64, available);
        // Qualified because this test's own name hides the function it calls.
        const PhysicalMemory m = platform::parseMeminfo(text);
        QCOMPARE(quint64(m.total), total);
        QCOMPARE(quint64(m.available), available);
    }

    void memoryLoad_data()
    {
        QTest::addColumn<quint64>("total");
        QTest::addColumn<quint64>("available");
        QTest::addColumn<uint>("load");
        QTest::newRow("63 % in use") << quint64(100) << quint64(37) << 63u;
        QTest::newRow("two thirds cut to 66") << quint64(3) << quint64(1) << 66u;
        QTest::newRow("all in use") << quint64(10) << quint64(0) << 100u;
        QTest::newRow("none in use") << quint64(10) << quint64(10) << 0u;
        // 15 of 16 GiB are in use, 93.75 %, cut to 93. The byte counts exceed 32 bits, so the
        // calculation has to be done in 64.
        QTest::newRow("16 GiB, 1 GiB free") << quint64(16) * 1024 * kMiB << quint64(1024) * kMiB << 93u;
        // A total of zero has to be caught before the division.
        QTest::newRow("nothing known") << quint64(0) << quint64(0) << 0u;
    }
    void memoryLoad()
    {
        QFETCH(quint64, total);
        QFETCH(quint64, available);
        QFETCH(uint, load);
        QCOMPARE(uint(platform::memoryLoad({total, available})), load);
    }

#ifndef Q_OS_WIN // Linux's stand-ins; the Windows services have their own suite (tests/windows)
    void machineMemoryIsRead()
    {
        // Drops the source set up by setUp(), so that the figures come from the machine.
        MemoryStatusSeam::reset();
        TMemoryStatus status;
        GlobalMemoryStatus(status);
        // The struct keyword is required, because a function has the same name.
        struct sysinfo info
        {
        };
        QCOMPARE(sysinfo(&info), 0);
        // The kernel gives the total in blocks of mem_unit bytes; widening before the product
        // keeps it from overflowing where the field is 32 bits wide.
        QCOMPARE(quint64(status.ullTotalPhys), quint64(info.totalram) * info.mem_unit);
        // Available memory changes from one moment to the next, so it is only held to its bounds
        // and not compared with a second reading.
        QVERIFY(status.ullAvailPhys <= status.ullTotalPhys);
        // Worked out from the two figures of the same reading, so the load can be compared
        // exactly.
        QCOMPARE(status.dwMemoryLoad, platform::memoryLoad({status.ullTotalPhys, status.ullAvailPhys}));
    }
#endif
};

KASSANDO_TEST_MAIN(TestAbout)
#include "tst_about.moc"
