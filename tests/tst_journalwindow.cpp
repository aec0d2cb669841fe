// The journal window driven by keys, on a real SQLite journal: opened from
// the counting window's Fichier menu, filtered by till and by period with
// the totals of what it shows, exported to a CSV file (through the file
// seam and through Qt's real file dialog), and its failures said in French
// with the window left as it was.
#include "TestMain.h"
#include "base/UserSettings.h"
#include "base/Version.h"

#include "journal/ClosingMarks.h"
#include "journal/Journal.h"
#include "journal/browse/JournalTableModel.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Edit.h"
#include "print/PrintableDocument.h"
#include "print/preview/PrintPreview.h"
#include "slips/ClosingDocument.h"
#include "slips/ClosingPage.h"
#include "tests/support/journal/JournalFiles.h"
#include "ui/closing/TfrmCloture.h"
#include "ui/journal/JournalWindow.h"
#include "ui/journal/SlipCheckDialog.h"
#include "ui/sheet/TfrmKassando.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace kassando;
using namespace kassando::journal;
using namespace kassando::platform;
using kassando::test::ClosingFigures;
using kassando::test::JournalFile;

namespace {

// The texts of the window are compared character for character, so the expected strings need the
// same special spaces and sign as the ones shown: a narrow no-break space before a colon and
// inside « », a no-break space before €, and U+2212 rather than a hyphen for a negative sum.
const QString nnbsp = QString(QChar(0x202F));
const QString nbsp = QString(QChar(0x00A0));
const QString minus = QString(QChar(0x2212));
const QString euro = nbsp + QString(QChar(0x20AC));
// A real Monday, so the weekday names used in these tests hold: day 1 of the fixture is Tuesday
// the 5th and day 2 is Wednesday the 6th.
const QDate kMonday(2027, 1, 4);

// Two tills over five days: Nord short by 2,00 € on odd days, Sud even every
// day but Wednesday, when it is 3,50 € over.
std::vector<ClosingFigures> twoTills()
{
    // Amounts are in cents, the counted sum before the expected one: 50000 against 50200 is 2,00 €
    // short, 80000 against 79650 is 3,50 € over. The order of the pushes matters, as it fixes the
    // serial numbers: Monday's Nord is 1, Monday's Sud 2, Tuesday's Nord 3, the one that several
    // tests correct or alter. The ten together give −4,00 € + 3,50 € = −0,50 €.
    std::vector<ClosingFigures> closings;
    for (int day = 0; day < 5; ++day) {
        const QDate date = kMonday.addDays(day);
        closings.push_back({QStringLiteral("Boulangerie Martin"), QStringLiteral("Nord"), date, 50000,
                            day % 2 ? 50200 : 50000, 15000});
        closings.push_back({QStringLiteral("Boulangerie Martin"), QStringLiteral("Sud"), date, 80000,
                            day == 2 ? 79650 : 80000, 15000});
    }
    return closings;
}

// The first line of a CSV file after its byte-order mark, and how many
// lines it has.
struct CsvFile
{
    // Kept whole, mark included, so that a test can check the first three bytes themselves.
    QByteArray bytes;
    QStringList lines;
};
// A file that cannot be read gives an empty result, which then fails the callers' line counts
// instead of stopping here.
CsvFile readCsv(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    CsvFile csv;
    csv.bytes = file.readAll();
    // The three bytes skipped are the UTF-8 byte-order mark. The parts left empty by the last
    // line's ending are dropped, so the size is the header plus one line for each closing: five
    // closings give 6.
    csv.lines = QString::fromUtf8(csv.bytes.mid(3)).split(u"\r\n"_qs, Qt::SkipEmptyParts);
    return csv;
}

} // namespace

// Tests start from setUp's fresh journal of ten closings. Those that need more in it, or need it
// altered, do that first and then call openWindow(); the others open it at once. They send keys to
// the controls, found by object name, and read the result from the table model, the totals and the
// status line. Messages to the user end up in shown, and the preview and the file chooser are
// replaced by functions a test sets.
class TestJournalWindow : public kassando::test::Fixture
{
    Q_OBJECT

    std::unique_ptr<JournalFile> file;
    // Holds a journal opened on file, so it has to go before file does. Tests that start from the
    // counting window leave it null and look for the journal window among that window's children.
    std::unique_ptr<JournalWindow> window;
    // Message boxes the program asked for since setUp(), oldest first. An empty list at the end of
    // a test shows that nothing was reported to the user.
    QList<DialogRequest> shown;
    std::unique_ptr<QTemporaryDir> exports; // a new one for each test

    // Waits until the window is active, because focus checks and Alt keys mean nothing in a window
    // without the focus. The window reads the journal as it stands at this moment: a closing
    // recorded later shows up after F5.
    void openWindow()
    {
        window = std::make_unique<JournalWindow>(file->open());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Gives null when no child has both that type and that name. Many callers use the result at
    // once, so renaming a control in the window means renaming it here as well.
    template <typename W> W *child(const char *name) const
    {
        return window->findChild<W *>(QLatin1String(name));
    }
    QTableView *list() const { return child<QTableView>("closings"); }
    QString totalsText() const { return child<QLabel>("totals")->text(); }
    // The till of each row, top to bottom. Compared with a list such as five times "Nord", it
    // checks the number of rows and their content in one go.
    QStringList tillsShown() const
    {
        QStringList tills;
        for (int row = 0; row < window->model().rowCount(); ++row)
            tills << window->model().closingAt(row).till;
        return tills;
    }
    // The key goes to the widget given, whichever one has the focus. Letters with Alt can so be
    // sent to the list and still reach the button or label that carries them.
    void keys(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target, key, modifiers);
    }
    QWidget *focused() const { return QApplication::focusWidget(); }

    // "Vérifier un bordereau…" from the window, by keys: the number and the
    // code typed, Enter, and the answer shown.
    QString verifyFromTheWindow(const QString &number, const QString &code)
    {
        QString answer;
        // Queued before the click because the click does not come back until the dialog is closed:
        // the function runs inside the dialog's own event loop, fills it in and closes it. Queued
        // after the click, it would come too late and the test would hang.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = window->findChild<SlipCheckDialog *>();
            if (!dialog) {
                qWarning("no dialog");
                return;
            }
            QTest::keyClicks(dialog->findChild<QLineEdit *>(u"slipNumber"_qs), number);
            QTest::keyClicks(dialog->findChild<QLineEdit *>(u"slipCode"_qs), code);
            dialog->findChild<QPushButton *>(u"slipCheck"_qs)->click();
            // Read before the dialog is rejected, while the label still exists for certain. If no
            // dialog was found, the answer stays empty and the caller's comparison fails.
            answer = dialog->findChild<QLabel *>(u"slipAnswer"_qs)->text();
            dialog->reject();
        });
        child<QPushButton>("verify")->click();
        return answer;
    }

protected:
    void setUp() override
    {
        shown.clear();
        // Answering OK at once keeps a message from waiting for a click that nobody will make. The
        // request is stored first, so a test can check its kind and its text afterwards.
        DialogSeam::setAnswerer([this](const DialogRequest &r) {
            shown.append(r);
            return int(mrOk);
        });
        file = std::make_unique<JournalFile>();
        // The numbers given here carry the year of the day the test runs, not that of kMonday,
        // which is why the tests build them from QDate::currentDate().
        file->record(twoTills());
        exports = std::make_unique<QTemporaryDir>();
    }
    void tearDown() override
    {
        // The window goes first, as the journal it holds is open on the file that the next line
        // gives up.
        window.reset();
        file.reset();
        exports.reset();
    }

private Q_SLOTS:
    // ---- Opening ----------------------------------------------------------------------

    void opensFromTheFileMenuByKeys_data()
    {
        // The same test runs once for each row: by the shortcut alone, then by walking through the
        // menu.
        QTest::addColumn<bool>("byShortcut");
        QTest::newRow("Ctrl+J") << true;
        QTest::newRow("Alt+F, J") << false;
    }

    void opensFromTheFileMenuByKeys()
    {
        QFETCH(bool, byShortcut);
        // The counting window opens the journal its settings name; the
        // settings are this test's own, so that no other suite running
        // meanwhile sees or changes them.
        QTemporaryDir settingsFolder;
        // Has to come before the settings are opened and the counting window is built, since the
        // new path counts only for QSettings objects created after it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        // Names the journal that setUp() filled. The ten rows and the path checked further down
        // show that this setting was the one followed.
        UserSettings::open().setValue(QLatin1String(StoreLocation::kFileKey), file->path());
        TfrmKassando sheet;
        sheet.show();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        QAction *item = sheet.findChild<QAction *>(u"Journaldesclotures1"_qs);
        QVERIFY(item);
        QCOMPARE(item->text(), u"&Journal des clôtures…"_qs);
        QCOMPARE(item->shortcut(), QKeySequence(u"Ctrl+J"_qs));

        if (byShortcut) {
            // Sent to the first count field, as if the cashier were in the middle of typing a
            // count: the shortcut has to work from there.
            keys(sheet.countField(0), Qt::Key_J, Qt::ControlModifier);
        } else {
            keys(sheet.countField(0), Qt::Key_F, Qt::AltModifier);
            QMenu *menu = sheet.findChild<QMenu *>(u"Fichier1"_qs);
            // The open menu takes the next letter, so J is sent to it only once it is on the
            // screen. Sent earlier, it would not reach the item.
            QTRY_VERIFY(menu->isVisible());
            keys(menu, Qt::Key_J);
        }
        auto *opened = sheet.findChild<JournalWindow *>();
        QVERIFY2(opened, "no journal window");
        QTRY_VERIFY(opened->isVisible());
        QCOMPARE(opened->windowTitle(), u"Journal des clôtures"_qs);
        QCOMPARE(opened->model().rowCount(), 10);
        QCOMPARE(opened->journal().location().sqliteFile, file->path());
        // Focus may arrive a little after the window shows, hence the wait. It must be on the
        // list, so that arrows and Enter work without a click.
        QTRY_COMPARE(QApplication::focusWidget(), opened->findChild<QTableView *>(u"closings"_qs));

        // Asked again, the same window comes forward.
        keys(sheet.countField(0), Qt::Key_J, Qt::ControlModifier);
        // Counts the windows rather than looking for one: a second window opened by the second
        // Ctrl+J would make it 2.
        QCOMPARE(sheet.findChildren<JournalWindow *>().size(), 1);
        QCOMPARE(shown.size(), 0);
        UserSettings::open().remove(QLatin1String(StoreLocation::kFileKey));
    }

    void aJournalThatCannotOpenSaysWhichFile()
    {
        QTemporaryDir settingsFolder;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        // A folder stands where the journal's file should be.
        QTemporaryDir folder;
        const QString blocked = folder.filePath(u"journal.sqlite"_qs);
        // Creating a folder within the blocked path makes the path itself a directory, and one
        // that is not empty, so no database file can be opened or created under that name.
        QVERIFY(QDir().mkpath(blocked + u"/dedans"_qs));
        UserSettings::open().setValue(QLatin1String(StoreLocation::kFileKey), blocked);
        TfrmKassando sheet;
        sheet.show();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        keys(sheet.countField(0), Qt::Key_J, Qt::ControlModifier);
        // The failure leaves no half-opened window behind, and gives one message only, with the
        // full path in it so that the user knows which file to look at.
        QCOMPARE(sheet.findChildren<JournalWindow *>().size(), 0);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.front().kind, DialogKind::Error);
        QVERIFY2(shown.front().text.contains(blocked), qPrintable(shown.front().text));
        UserSettings::open().remove(QLatin1String(StoreLocation::kFileKey));
    }

    // ---- Filtering by keys ------------------------------------------------------------

    void showsEverythingNewestFirstWithItsTotals()
    {
        openWindow();
        QCOMPARE(window->model().rowCount(), 10);
        // The two ends of the list are enough to tell the order: Friday, kMonday plus 4, on the
        // first row and Monday on the last.
        QCOMPARE(window->model().closingAt(0).day, kMonday.addDays(4));
        QCOMPARE(window->model().closingAt(9).day, kMonday);
        // Nord short on Tuesday and Thursday (2 × −2,00 €), Sud +3,50 € on Wednesday.
        QCOMPARE(totalsText(), u"10 clôtures · somme des écarts"_qs + nnbsp + u": "_qs + minus + u"0,50"_qs +
                                   euro + u" · 2 manquants"_qs);
        // Focus on the list and a current first row are what the other tests start from when they
        // send Enter, Down or Alt+C straight away.
        QCOMPARE(focused(), list());
        QCOMPARE(list()->currentIndex().row(), 0);
    }

    void filtersByTillWithTheKeyboard()
    {
        openWindow();
        keys(list(), Qt::Key_S, Qt::AltModifier); // "Cai&sse"
        auto *till = child<QComboBox>("till");
        QCOMPARE(focused(), till);
        QCOMPARE(till->currentText(), u"Toutes les caisses"_qs);
        // The box lists "Toutes les caisses", then Nord, then Sud, so one Down chooses Nord and a
        // second one Sud. The list follows at each key, with nothing to confirm.
        keys(till, Qt::Key_Down);
        QCOMPARE(till->currentText(), u"Nord"_qs);
        QCOMPARE(tillsShown(), QStringList(5, u"Nord"_qs));
        // Nord alone: two days at −2,00 € make −4,00 €, both of them shortages.
        QCOMPARE(totalsText(), u"5 clôtures · somme des écarts"_qs + nnbsp + u": "_qs + minus + u"4,00"_qs +
                                   euro + u" · 2 manquants"_qs);
        keys(till, Qt::Key_Down);
        QCOMPARE(tillsShown(), QStringList(5, u"Sud"_qs));
        // Sud alone has its one surplus of 3,50 € and no shortage. Zero takes the singular in
        // French, hence "0 manquant" where two give "2 manquants".
        QCOMPARE(totalsText(),
                 u"5 clôtures · somme des écarts"_qs + nnbsp + u": +3,50"_qs + euro + u" · 0 manquant"_qs);
        keys(till, Qt::Key_Home);
        QCOMPARE(window->model().rowCount(), 10);
    }

    // A key with Alt that is no command types nothing in the filters: the
    // days stay as typed, the till stays chosen, and the list as it was.
    void altKeysTypeNothingInTheFilters()
    {
        openWindow();
        // The period is ticked first because the date fields are disabled until then, and a
        // disabled field would ignore the keys for the wrong reason.
        keys(list(), Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(child<QCheckBox>("period")->isChecked());
        auto *from = child<QDateEdit>("from");
        from->setFocus(Qt::TabFocusReason);
        const QString day = from->text();
        // Two letters, and a digit that would change the day if it were typed. The text is
        // compared, not the date, so a half-typed entry would be noticed too.
        for (const Qt::Key key : {Qt::Key_Z, Qt::Key_X, Qt::Key_7})
            keys(from, key, Qt::AltModifier);
        QCOMPARE(from->text(), day);
        QCOMPARE(focused(), from);

        auto *till = child<QComboBox>("till");
        keys(focused(), Qt::Key_S, Qt::AltModifier); // "Cai&sse", a command
        QCOMPARE(focused(), till);
        keys(till, Qt::Key_Down);
        QCOMPARE(till->currentText(), u"Nord"_qs);
        // "s" typed would choose Sud.
        keys(till, Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier);
        keys(till, Qt::Key_Z, Qt::AltModifier);
        QCOMPARE(till->currentText(), u"Nord"_qs);
        QCOMPARE(focused(), till);
    }

    // A till with a very long name keeps the window on the screen: the
    // filter keeps its width and gives the whole name in its tooltip.
    void aLongTillKeepsTheWindowOnTheScreen()
    {
        // The phrase is 16 characters long; nine times make 144, cut to 141. The cut falls inside
        // the word "rayon", so the name does not end in a space that could be trimmed on the way
        // and spoil the comparisons.
        const QString longTill = QString(u"Caisse du rayon "_qs).repeated(9).left(141);
        QCOMPARE(longTill.size(), 141);
        // Recorded before the window opens, so that the long name already weighs on the width of
        // the first layout.
        file->record({{QStringLiteral("Boulangerie Martin"), longTill, kMonday, 1000, 1000, 0}});
        openWindow();
        QCoreApplication::processEvents();
        const QRect screen = window->screen()->availableGeometry();
        QVERIFY2(window->width() <= screen.width(),
                 qPrintable(QStringLiteral("%1 on %2").arg(window->width()).arg(screen.width())));
        auto *till = child<QComboBox>("till");
        // Position 0 is the entry for all tills and −1 means not found, so the test is for more
        // than 0.
        QVERIFY(till->findText(longTill) > 0);
        till->setCurrentIndex(till->findText(longTill));
        QCOMPARE(till->toolTip(), longTill);
        // Lets the layout take in the newly chosen name before the width is measured again;
        // choosing it must not widen the window either.
        QCoreApplication::processEvents();
        QVERIFY(window->width() <= screen.width());
        QVERIFY(till->width() < window->width() / 2);
    }

    void filtersByPeriodWithTheKeyboard()
    {
        openWindow();
        auto *from = child<QDateEdit>("from");
        auto *to = child<QDateEdit>("to");
        // The days cannot be edited while the period is off, so a date that has no effect on the
        // list cannot be typed.
        QVERIFY(!from->isEnabled());
        keys(list(), Qt::Key_P, Qt::AltModifier); // "&Période du" ticks the box
        QTRY_VERIFY(child<QCheckBox>("period")->isChecked());
        QVERIFY(from->isEnabled() && to->isEnabled());

        // Tab to the first day and type it, then to the last day.
        keys(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), from);
        // Typed over what the field shows, starting from the day section that Tab has just
        // entered.
        QTest::keyClicks(from, u"05/01/2027"_qs);
        QCOMPARE(from->date(), QDate(2027, 1, 5));
        keys(from, Qt::Key_U, Qt::AltModifier); // "a&u"
        QCOMPARE(focused(), to);
        QTest::keyClicks(to, u"06/01/2027"_qs);
        QCOMPARE(to->date(), QDate(2027, 1, 6));

        // Tuesday and Wednesday, both tills.
        QCOMPARE(window->model().rowCount(), 4);
        for (int row = 0; row < 4; ++row) {
            const QDate day = window->model().closingAt(row).day;
            QVERIFY(day == QDate(2027, 1, 5) || day == QDate(2027, 1, 6));
        }
        // Within these two days Nord is short by 2,00 € on Tuesday and Sud over by 3,50 € on
        // Wednesday: +1,50 € and one shortage.
        QCOMPARE(totalsText(),
                 u"4 clôtures · somme des écarts"_qs + nnbsp + u": +1,50"_qs + euro + u" · 1 manquant"_qs);

        // Untick: every day again.
        keys(focused(), Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(!child<QCheckBox>("period")->isChecked());
        QCOMPARE(window->model().rowCount(), 10);
    }

    void tabVisitsEveryControlInOrder()
    {
        openWindow();
        // Without the period ticked, Tab would pass over the two disabled date fields and the list
        // below would lack them.
        keys(list(), Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(child<QCheckBox>("period")->isChecked());
        // Tab also walks a date's day, month and year before it leaves it.
        QStringList visited{focused()->objectName()};
        // The limit ends the loop if Tab gets stuck. A full round takes 17 keys: one for each of
        // the 13 controls, plus two more in each date for its other sections. Several stops in one
        // control count once, since a name is added only when it differs from the last.
        for (int i = 0; i < 20; ++i) {
            keys(focused(), Qt::Key_Tab);
            if (focused()->objectName() == visited.front())
                break;
            if (visited.back() != focused()->objectName())
                visited << focused()->objectName();
        }
        QCOMPARE(visited, (QStringList{u"period"_qs, u"from"_qs, u"to"_qs, u"till"_qs, u"corrected"_qs,
                                       u"closings"_qs, u"totals"_qs, u"open"_qs, u"copy"_qs, u"export"_qs,
                                       u"followUp"_qs, u"verify"_qs, u"close"_qs}));
        // Tells a round that closed from a loop that ran out of keys.
        QCOMPARE(focused()->objectName(), u"period"_qs);
    }

    void controlsHaveFrenchAccessibleNames()
    {
        openWindow();
        // The two lists go together by position: the name at index i has to be announced with the
        // words at index i.
        const QStringList names{u"period"_qs, u"from"_qs, u"to"_qs, u"till"_qs, u"closings"_qs, u"totals"_qs};
        const QStringList spoken{u"Période"_qs, u"Première journée"_qs, u"Dernière journée"_qs,
                                 u"Caisse"_qs,  u"Clôtures"_qs,         u"Totaux"_qs};
        for (qsizetype i = 0; i < names.size(); ++i)
            QCOMPARE(window->findChild<QWidget *>(names[i])->accessibleName(), spoken[i]);
    }

    void f5ShowsWhatWasRecordedSinceAndKeepsTheChoice()
    {
        openWindow();
        keys(list(), Qt::Key_S, Qt::AltModifier);
        keys(focused(), Qt::Key_Down); // Nord
        keys(list(), Qt::Key_Down);    // its second newest
        // Remembered by its number, not by its row, since the row is about to move: the new Nord
        // closing of Saturday comes in above it.
        const ClosingNumber chosen = window->model().closingAt(1).number;
        // Another till's and this till's closings, recorded meanwhile.
        file->record({{u"Boulangerie Martin"_qs, u"Est"_qs, kMonday.addDays(5), 1000, 1000, 0},
                      {u"Boulangerie Martin"_qs, u"Nord"_qs, kMonday.addDays(5), 1000, 1100, 0}});
        keys(list(), Qt::Key_F5);
        auto *till = child<QComboBox>("till");
        QCOMPARE(till->currentText(), u"Nord"_qs);
        // The new till joins the choices even though the filter stays on Nord, whose rows go from
        // 5 to 6 without Est among them.
        QVERIFY(till->findText(u"Est"_qs) > 0);
        QCOMPARE(tillsShown(), QStringList(6, u"Nord"_qs));
        QCOMPARE(window->model().closingAt(list()->currentIndex().row()).number, chosen);
        // Saturday's Nord has 1000 counted for 1100 expected, 1,00 € short: −4,00 € becomes −5,00
        // €, and the third shortage is added.
        QCOMPARE(totalsText(), u"6 clôtures · somme des écarts"_qs + nnbsp + u": "_qs + minus + u"5,00"_qs +
                                   euro + u" · 3 manquants"_qs);
    }

    // Alt+V opens "Vérifier un bordereau…" from the list (the button is
    // clicked a moment after its key, as Qt shows it pressed).
    void verifyOpensByItsKey()
    {
        openWindow();
        bool opened = false;
        QTimer watch;
        // The timer goes on firing inside the dialog's event loop, where the test itself is held
        // up, so it can see the dialog and close it.
        connect(&watch, &QTimer::timeout, this, [&] {
            if (auto *dialog = window->findChild<SlipCheckDialog *>(); dialog && dialog->isVisible()) {
                opened = true;
                dialog->reject();
            }
        });
        watch.start(10);
        keys(list(), Qt::Key_V, Qt::AltModifier);
        QTRY_VERIFY(opened);
    }

    // A closing changed behind the journal's back: the window shows it as
    // soon as the check running aside finds it, in a band that names the
    // closing, and a save is refused with the same words. F5 checks again.
    void damageShownAsSoonAsKnown_data()
    {
        QTest::addColumn<bool>("beforeOpening");
        QTest::newRow("changed before the window opens") << true;
        QTest::newRow("changed while it is open, then F5") << false;
    }

    void damageShownAsSoonAsKnown()
    {
        QFETCH(bool, beforeOpening);
        // Alters the file through a connection of its own, as another program would, without the
        // journal's code taking part.
        const auto tamper = [this] {
            const QString name = u"tamper"_qs;
            {
                // The inner block ends before removeDatabase(), so that the query and the database
                // object are gone by then. Qt warns about a connection removed while still in use.
                QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, name);
                db.setDatabaseName(file->path());
                QVERIFY(db.open());
                QSqlQuery q(db);
                // The trigger refuses updates to a recorded closing, so the change below can be
                // made only while it is gone.
                QVERIFY(q.exec(u"DROP TRIGGER closing_never_updated"_qs));
                // Both columns move together, so the difference still equals counted minus
                // expected: Tuesday's Nord goes from 50200 expected and −200 to 50300 and −300. A
                // mere check of that sum would find nothing wrong with the row.
                QVERIFY(q.exec(u"UPDATE closing SET expected = expected + 100, ecart = ecart - 100 "
                               "WHERE serial = 3"_qs));
                // Put back under the same name, so that the changed figures are left to be found
                // rather than an absent trigger.
                QVERIFY(
                    q.exec(u"CREATE TRIGGER closing_never_updated BEFORE UPDATE ON closing\n"
                           "BEGIN SELECT RAISE(ABORT, 'une clôture enregistrée ne se modifie pas'); END"_qs));
            }
            QSqlDatabase::removeDatabase(name);
        };
        if (beforeOpening)
            tamper();
        openWindow();
        auto *band = child<QLabel>("readOnlyNotice");
        QVERIFY(band);
        if (!beforeOpening) {
            // The first check must have ended with nothing to report before the file is altered.
            // Otherwise that check, still running, might find the damage, and the test would say
            // nothing about F5.
            QTRY_VERIFY(window->journal().isChecked());
            QVERIFY(!band->isVisible());
            tamper();
            keys(list(), Qt::Key_F5);
        }
        // The number as it is written for the user: the year, a hyphen and the serial filled up to
        // six digits, 000003 for serial 3.
        const QString third =
            u"Clôture n°"_qs + nbsp + QString::number(QDate::currentDate().year()) + u"-000003"_qs;
        QTRY_VERIFY(band->isVisible());
        QVERIFY2(band->text().contains(third), qPrintable(band->text()));
        QVERIFY2(band->text().contains(u"endommagé"_qs), qPrintable(band->text()));
        // The same words are given to assistive tools as to the eye.
        QCOMPARE(band->accessibleDescription(), band->text());
        // The rows still read.
        QCOMPARE(window->model().rowCount(), 10);
        // A save on the same journal says the same.
        const auto other = file->open();
        try {
            other->record(QUuid::createUuid(), closing::Closing(closing::Entry{}));
            // Reached only if record() did not throw, which would mean that a closing was added to
            // a damaged journal.
            QFAIL("the damaged journal recorded");
        } catch (const JournalError &error) {
            QVERIFY2(error.message().contains(band->text()), qPrintable(error.message()));
        }
    }

    // On the smallest screen the program is made for, the whole window, its
    // buttons included, is on the screen.
    void fitsOnTheScreen()
    {
        openWindow();
        const QRect available = window->screen()->availableGeometry();
        QVERIFY2(window->width() <= available.width() && window->height() <= available.height(),
                 qPrintable(u"%1×%2 on %3×%4"_qs.arg(window->width())
                                .arg(window->height())
                                .arg(available.width())
                                .arg(available.height())));
        // The close button, the last one Tab reaches, has to lie inside the screen. Its corner is
        // turned into screen coordinates, as the available area is given in those. The size alone
        // would not do: a window that is small enough may still be placed partly outside.
        const auto *close = child<QWidget>("close");
        QVERIFY(close != nullptr);
        QVERIFY(available.contains(QRect(close->mapToGlobal(QPoint(0, 0)), close->size())));
    }

    void escapeClosesTheWindow()
    {
        openWindow();
        keys(list(), Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
    }

    // ---- The bordereau again --------------------------------------------------------

    void enterOpensTheBordereauMarkedAsACopy()
    {
        openWindow();
        std::optional<closing::ClosingDocument> previewed;
        // Takes the place of the preview window, which would wait for the user. The document is
        // kept as a copy so that it can be examined once the key has been handled.
        print::PrintPreview::setAnswerer([&](const print::PrintableDocument &d) {
            const auto *document = dynamic_cast<const closing::ClosingDocument *>(&d);
            QVERIFY(document);
            previewed = *document;
        });
        // The third row: Wednesday's Nord, the newest first.
        keys(list(), Qt::Key_Down);
        keys(list(), Qt::Key_Down);
        // Read before Enter, from row 2, which two Down keys from the first row make current. The
        // document is then compared with what the list showed.
        const JournalRow row = window->model().closingAt(2);
        keys(list(), Qt::Key_Return);
        QVERIFY(previewed);
        QCOMPARE(previewed->record(), u"Copie de la clôture n°"_qs + nbsp + row.number.text());
        const closing::Entry &entry = previewed->closing().entry();
        QCOMPARE(entry.till, row.till);
        QCOMPARE(entry.day, row.day);
        QCOMPARE(previewed->closing().counted(), row.counted);
        QCOMPARE(previewed->closing().difference(), row.ecart);

        // The mark is on the page itself, at the top, and nothing else
        // there names the closing otherwise.
        QImage page(620, 877, QImage::Format_RGB32);
        page.setDotsPerMeterX(int(75 / 0.0254));
        page.setDotsPerMeterY(int(75 / 0.0254));
        const closing::ClosingPage layout(previewed->closing(), kassando::programTitle(), page,
                                          previewed->record());
        // Gathers the texts that contain the number. The comparison asks for exactly one, the copy
        // mark, so a second text naming the closing as though this were the first print would fail
        // the test.
        QStringList marks;
        for (const closing::ClosingPage::Text &text : layout.texts())
            if (text.text.contains(row.number.text()))
                marks << text.text;
        QCOMPARE(marks, QStringList{previewed->record()});
        QCOMPARE(shown.size(), 0);
    }

    void openingByTheButtonToo()
    {
        openWindow();
        int previews = 0;
        // Counts instead of setting a flag, so that a preview opened twice by one key can be told
        // from one.
        print::PrintPreview::setAnswerer([&](const print::PrintableDocument &) { ++previews; });
        keys(list(), Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(previews, 1);
    }

    void copyPutsTheMarkedCopyOnTheClipboard()
    {
        openWindow();
        // A known text put there first gives the wait below something to see change; what an
        // earlier test left could be taken for the copy.
        QGuiApplication::clipboard()->setText(u"avant"_qs);
        const JournalRow row = window->model().closingAt(0);
        keys(list(), Qt::Key_C, Qt::AltModifier);
        const QString mark = u"Copie de la clôture n°"_qs + nbsp + row.number.text();
        QTRY_VERIFY(QGuiApplication::clipboard()->text() != u"avant"_qs);
        // The plain text is cut into lines because the mark must be a whole line there. In the
        // HTML form it stands among tags, so it is enough that it occurs.
        const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
        QVERIFY2(lines.contains(mark), qPrintable(lines.mid(0, 4).join(u" | "_qs)));
        QVERIFY(QGuiApplication::clipboard()->mimeData()->html().contains(mark));
        QCOMPARE(child<QLabel>("status")->text(),
                 u"Le bordereau a été copié dans le presse-papiers, marqué «"_qs + nnbsp + mark + nnbsp +
                     u"»."_qs);
    }

    // ---- Corrections ------------------------------------------------------------------

    // Tuesday's Nord, short by 2,00 €, corrected: the list shows the current
    // closings only, the totals stop counting the corrected one, and the
    // choice of all closings shows it marked with its corrector.
    void aCorrectedClosingStopsCountingAndIsMarked()
    {
        const ClosingNumber tuesdayNord{3, QDate::currentDate().year()};
        // The last argument names the closing being corrected. The new one has 50000 counted for
        // 50000 expected, so Tuesday's shortage is gone, and the original stays in the journal
        // beside it.
        const ClosingNumber correction = file->open()->record(
            QUuid::createUuid(),
            test::closingOf({u"Boulangerie Martin"_qs, u"Nord"_qs, kMonday.addDays(1), 50000, 50000, 15000}),
            tuesdayNord);
        openWindow();
        // Worked out from twoTills(): Nord short by 2,00 € on Thursday only
        // now, Sud 3,50 € over on Wednesday.
        const QString colon = nnbsp + u": "_qs;
        // Eleven closings are stored, but the corrected one is hidden by default and its
        // correction shown instead, which makes ten again.
        QCOMPARE(window->model().rowCount(), 10);
        for (int row = 0; row < window->model().rowCount(); ++row)
            QVERIFY(window->model().closingAt(row).number != tuesdayNord);
        QCOMPARE(totalsText(),
                 u"10 clôtures · somme des écarts"_qs + colon + u"+1,50"_qs + euro + u" · 1 manquant"_qs);
        QCOMPARE(child<QLabel>("totals")->accessibleDescription(), totalsText());

        keys(list(), Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(child<QCheckBox>("corrected")->isChecked());
        QCOMPARE(window->model().rowCount(), 11);
        // Showing the corrected closing adds a row and a mention at the end, but changes neither
        // the count of 10 nor the sum: it would otherwise be counted along with its correction.
        QCOMPARE(totalsText(), u"10 clôtures · somme des écarts"_qs + colon + u"+1,50"_qs + euro +
                                   u" · 1 manquant · 1 corrigée"_qs);
        int corrected = -1;
        for (int row = 0; row < window->model().rowCount(); ++row)
            if (window->model().closingAt(row).number == tuesdayNord)
                corrected = row;
        QVERIFY(corrected >= 0);
        const auto &model = window->model();
        QCOMPARE(model.data(model.index(corrected, JournalTableModel::CorrectedBy)).toString(),
                 correction.text());
        QCOMPARE(model.headerData(JournalTableModel::CorrectedBy, Qt::Horizontal).toString(),
                 u"Corrigée par"_qs);
        // Set apart by more than its colour: in italics.
        QVERIFY(model.data(model.index(corrected, JournalTableModel::Number), Qt::FontRole)
                    .value<QFont>()
                    .italic());
        // The first row is a closing that was not corrected; it guards against italics applied to
        // the whole list.
        QVERIFY(!model.data(model.index(0, JournalTableModel::Number), Qt::FontRole).value<QFont>().italic());

        // The export follows the choice: every closing, the corrector named.
        const QString target = exports->filePath(u"tout.csv"_qs);
        JournalWindow::setFileChooser([&](QWidget *, const QString &) { return target; });
        keys(focused(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(QFile::exists(target));
        const CsvFile csv = readCsv(target);
        // The header and eleven closings.
        QCOMPARE(csv.lines.size(), 12);
        QCOMPARE(csv.lines.front().split(u';').at(11), u"Corrigée par"_qs);
        // Makes sure that the corrected closing was really met in the loop. Without this count, a
        // file that lacked it would pass, since the other lines have an empty cell there.
        int named = 0;
        for (qsizetype i = 1; i < csv.lines.size(); ++i) {
            const QStringList cells = csv.lines[i].split(u';');
            QCOMPARE(cells.at(11), cells.at(0) == tuesdayNord.text() ? correction.text() : QString());
            named += cells.at(0) == tuesdayNord.text() ? 1 : 0;
        }
        QCOMPARE(named, 1);
        // Back to the current ones: the export leaves the corrected one out.
        keys(focused(), Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(!child<QCheckBox>("corrected")->isChecked());
        // The file has to go first, or the wait after the second export would end at once on the
        // old one.
        QVERIFY(QFile::remove(target));
        keys(focused(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(QFile::exists(target));
        // The header and the ten current closings.
        QCOMPARE(readCsv(target).lines.size(), 11);
        // The chooser is shared by all journal windows and refers to this test's own variables, so
        // it must not outlast the test.
        JournalWindow::resetFileChooser();
    }

    // A reprint of a corrected closing, read back from a real PDF: the mark
    // of the copy, the corrector's number beside it and the moment the
    // journal recorded.
    void aReprintIsTheOriginalReadBackFromAPdf()
    {
        const ClosingNumber tuesdayNord{3, QDate::currentDate().year()};
        const auto journal = file->open();
        const ClosingNumber correction = journal->record(
            QUuid::createUuid(),
            test::closingOf({u"Boulangerie Martin"_qs, u"Nord"_qs, kMonday.addDays(1), 50000, 50000, 15000}),
            tuesdayNord);
        // Taken from the journal itself, so the page can be checked against the recorded moment
        // and not against the time at which the test reprints it.
        const QDateTime recordedAt = journal->read(tuesdayNord).recordedAt;
        QVERIFY(recordedAt.isValid());
        openWindow();
        std::optional<closing::ClosingDocument> previewed;
        print::PrintPreview::setAnswerer([&](const print::PrintableDocument &d) {
            const auto *document = dynamic_cast<const closing::ClosingDocument *>(&d);
            QVERIFY(document);
            previewed = *document;
        });
        keys(list(), Qt::Key_M, Qt::AltModifier);
        // The search below has no end of its own; it relies on the corrected closing being among
        // the eleven rows awaited here.
        QTRY_COMPARE(window->model().rowCount(), 11);
        int row = 0;
        while (window->model().closingAt(row).number != tuesdayNord)
            ++row;
        list()->setCurrentIndex(window->model().index(row, 0));
        keys(list(), Qt::Key_Return);
        QVERIFY(previewed);

        QTemporaryDir folder;
        const QString pdf = folder.filePath(u"copie.pdf"_qs);
        {
            QPdfWriter writer(pdf);
            writer.setPageLayout(closing::ClosingPage::pageLayout());
            writer.setResolution(300);
            QPainter painter(&writer);
            previewed->paint(painter, 0, writer);
        }
        const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_qs);
        // A machine without this tool fails the test rather than passing over it.
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext is needed (Debian package poppler-utils)");
        QProcess reader;
        reader.start(pdftotext, {u"-layout"_qs, pdf, u"-"_qs});
        QVERIFY(reader.waitForFinished(30000));
        QCOMPARE(reader.exitCode(), 0);
        // The layout spreads the text over lines and columns. Runs of blanks become one space and
        // the no-break ones plain spaces, so the expected marks can be written with ordinary
        // spaces.
        QString text = QString::fromUtf8(reader.readAllStandardOutput()).simplified();
        text.replace(nnbsp, u" "_qs).replace(nbsp, u" "_qs);
        // The moment as the till's clock said it when the journal recorded it.
        const QLocale french(QLocale::French);
        const QDate day = recordedAt.date();
        // Builds the date as the page words it: the first of the month is "1er", the hour has no
        // leading zero and the minutes have two digits, so five past nine reads "9 h 05".
        const QString moment = u"Établi le "_qs + french.dayName(day.dayOfWeek()) + u' ' +
                               (day.day() == 1 ? u"1er"_qs : QString::number(day.day())) + u' ' +
                               french.monthName(day.month()) + u' ' + QString::number(day.year()) +
                               u" à "_qs + QString::number(recordedAt.time().hour()) + u" h "_qs +
                               u"%1"_qs.arg(recordedAt.time().minute(), 2, 10, QChar(u'0'));
        const QStringList marks{u"Copie de la clôture n° "_qs + tuesdayNord.text(),
                                u"Corrigée par la clôture n° "_qs + correction.text(), moment};
        for (const QString &wanted : marks)
            QVERIFY2(text.contains(wanted), qPrintable(wanted + u" not in: "_qs + text.left(600)));
        // The link between the two closings has to be stated the right way round: this one was
        // corrected, it corrects nothing.
        QVERIFY(!text.contains(u"Corrige la clôture"_qs));

        // The check code on the paper, typed into "Vérifier un bordereau…".
        const QRegularExpressionMatch printed =
            QRegularExpression(u"Code de contrôle : ([0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z]{4})"_qs).match(text);
        QVERIFY2(printed.hasMatch(), qPrintable(text.left(800)));
        const QString code = printed.captured(1);
        QCOMPARE(verifyFromTheWindow(tuesdayNord.text(), code), u"Le bordereau de la clôture n°"_qs + nbsp +
                                                                    tuesdayNord.text() +
                                                                    u" est conforme au journal."_qs);
        // Another closing's code is not this one's.
        const QString other = closing::ClosingDocument(journal->read(correction).onPaper(), u""_qs, u""_qs,
                                                       ClosingMarks::links(journal->read(correction)))
                                  .links()
                                  .constLast()
                                  .section(u' ', -1);
        // If the two codes were equal, the refusal checked next would prove nothing.
        QVERIFY(other != code);
        const QString answer = verifyFromTheWindow(tuesdayNord.text(), other);
        QVERIFY2(answer.contains(u"ne correspond pas au journal"_qs), qPrintable(answer));
    }

    // ---- Export -----------------------------------------------------------------------

    void exportWritesWhatIsShown()
    {
        openWindow();
        const QString target = exports->filePath(u"nord.csv"_qs);
        QString suggested;
        // Keeps the suggested path for a later check and answers with a path in the test's own
        // folder, so nothing is written where the user keeps documents.
        JournalWindow::setFileChooser([&](QWidget *, const QString &s) {
            suggested = s;
            return target;
        });
        keys(list(), Qt::Key_S, Qt::AltModifier);
        keys(focused(), Qt::Key_Down); // Nord
        keys(focused(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(QFile::exists(target));

        // Only the end is compared, as the folder in front depends on the machine.
        QVERIFY2(suggested.endsWith(u"/journal-des-clotures-"_qs +
                                    QDate::currentDate().toString(Qt::ISODate) + u".csv"_qs),
                 qPrintable(suggested));
        const CsvFile csv = readCsv(target);
        QVERIFY(csv.bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(csv.lines.size(), 6); // the header and Nord's five closings
        // Starts after the header. The till is the fourth cell, index 3.
        for (qsizetype i = 1; i < csv.lines.size(); ++i)
            QCOMPARE(csv.lines[i].split(u';').at(3), u"Nord"_qs);
        QCOMPARE(child<QLabel>("status")->text(),
                 u"5 clôtures exportées dans «"_qs + nnbsp + target + nnbsp + u"»."_qs);
        QCOMPARE(shown.size(), 0);
        JournalWindow::resetFileChooser();
    }

    void cancellingTheExportWritesNothing()
    {
        openWindow();
        bool asked = false;
        JournalWindow::setFileChooser([&](QWidget *, const QString &) {
            // Waiting for this flag shows that the export did ask for a name; without it, an empty
            // folder could simply mean that the key had not been handled yet.
            asked = true;
            // An empty path is what the window gets when the user gives up. It must then write no
            // file, give no status and leave the folder as it was.
            return QString();
        });
        keys(list(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(asked);
        QCOMPARE(QDir(exports->path()).entryList(QDir::Files), QStringList());
        QCOMPARE(child<QLabel>("status")->text(), QString());
        JournalWindow::resetFileChooser();
    }

    void exportThroughTheRealFileDialog()
    {
        // The dialog opens in the documents folder, here an empty one of
        // the test's, on the suggested name.
        const QByteArray home = qgetenv("HOME");
        // Sends the documents folder into the test's own one. The former value is kept above,
        // since the variable belongs to the whole process.
        qputenv("HOME", exports->path().toLocal8Bit());
        QVERIFY(QDir(exports->path()).mkdir(u"Documents"_qs));
        const QString target = exports->filePath(u"Documents/par-la-boite.csv"_qs);
        openWindow();
        QString caption;
        QString offered;
        // Once the button is pressed, the dialog comes up modal over the
        // journal window: type the file's name without its extension over
        // the one offered, and press Enter.
        QTimer poll;
        poll.setInterval(20);
        // Runs from the dialog's event loop while the export is held up there. It returns until
        // the dialog is visible, then stops the timer so that the name is typed once.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll.stop();
            // The title and the offered name are stored now and compared after the export, as the
            // dialog is gone by then.
            caption = dialog->windowTitle();
            auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_qs);
            QVERIFY(name);
            offered = name->text();
            // Should Enter not take, the test fails rather than hangs.
            QTimer::singleShot(10000, dialog, &QDialog::reject);
            // With the offered name selected, the first key replaces it instead of adding to it.
            name->selectAll();
            QTest::keyClicks(name, u"par-la-boite"_qs);
            QTest::keyClick(name, Qt::Key_Return);
        });
        poll.start();
        keys(list(), Qt::Key_E, Qt::AltModifier);
        // Longer than the ten seconds after which the dialog is rejected, so a failed Enter ends
        // here as a failed wait, with the dialog already closed.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target), 12000);
        // Restored before the comparisons, any of which may leave the test early.
        qputenv("HOME", home);
        QCOMPARE(caption, u"Exporter le journal"_qs);
        QCOMPARE(offered,
                 u"journal-des-clotures-"_qs + QDate::currentDate().toString(Qt::ISODate) + u".csv"_qs);
        const CsvFile csv = readCsv(target); // the dialog added ".csv"
        QCOMPARE(csv.lines.size(), 11);
    }

    void exportFailureSaysWhichFileAndKeepsTheWindow()
    {
        openWindow();
        // The folder in this path was not created, so the file cannot be either.
        const QString target = exports->filePath(u"pas-de-dossier/journal.csv"_qs);
        JournalWindow::setFileChooser([&](QWidget *, const QString &) { return target; });
        keys(list(), Qt::Key_S, Qt::AltModifier);
        keys(focused(), Qt::Key_Down);
        keys(focused(), Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.front().kind, DialogKind::Error);
        // The text is checked up to the colon only; the reason that follows it is left open.
        QVERIFY2(shown.front().text.startsWith(u"Impossible de créer le fichier «"_qs + nnbsp + target +
                                               nnbsp + u"»"_qs + nnbsp + u":"_qs),
                 qPrintable(shown.front().text));
        QVERIFY(!QFile::exists(target));
        // The window and its filter stay as they were.
        QVERIFY(window->isVisible());
        QCOMPARE(child<QComboBox>("till")->currentText(), u"Nord"_qs);
        QCOMPARE(window->model().rowCount(), 5);
        JournalWindow::resetFileChooser();
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the code that moc makes for it has to be included
// after the class, at the end of the same file.
KASSANDO_TEST_MAIN(TestJournalWindow)
#include "tst_journalwindow.moc"
