// The closing window's fields as a cashier types in them, on the real
// window: the day left on one Tab, stepped across months and years, typed
// whole or refused under the field; a key with Alt that is no command types
// nothing; a field that cannot be read beeps; and the window stays whole on
// the screen it runs on (1024 × 768 in its second run) through recording,
// a copy, a correction and a message that comes and goes (on the default
// 800 × 800 screen, smaller than the window is made for, that one check is
// skipped).
#include "TestMain.h"
#include "base/UserSettings.h"
#include "base/Version.h"

#include "closing/Closing.h"
#include "journal/StoreLocation.h"
#include "platform/dialogs/Centring.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Edit.h"
#include "platform/system/Sound.h"
#include "ui/closing/TfrmCloture.h"

#include <QAccessible>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kassando;
using namespace kassando::closing;
using namespace kassando::platform;

namespace {

const QString nnbsp = QString(QChar(0x202F));

// 2 × 2 € + 3 × 50 cents + 4 × 20 € + 1 × 50 € = 135,50 €.
Counts aCount()
{
    Counts counts{};
    counts[7] = 2;
    counts[5] = 3;
    counts[10] = 4;
    counts[11] = 1;
    return counts;
}

} // namespace

class TestClosingFields : public kassando::test::Fixture
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<TfrmCloture> window;
    QList<unsigned> beeps;
    QList<DialogRequest> shown;

    const ClosingForm &form() const { return window->form(); }

    void openWindow()
    {
        window = std::make_unique<TfrmCloture>(aCount(), kassando::programTitle());
        platform::centreOnScreen(*window);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Key presses for each character, accented ones included (QTest's own
    // key clicks take ASCII alone).
    static void keys(QWidget *field, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(field, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Into a field by the keyboard, its text selected, then typed over.
    static void typeOver(QWidget *field, const QString &text)
    {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        keys(field, text);
    }

    void press(Qt::Key key, QPushButton *button)
    {
        QTest::keyClick(window.get(), key, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([button] { return !button->isDown(); }));
    }

    // The window, frame aside, inside the screen's available area.
    void holdsOnScreen(const char *when)
    {
        QCoreApplication::processEvents();
        const QRect screen = window->screen()->availableGeometry();
        const QRect shownAt = window->geometry();
        QVERIFY2(screen.contains(shownAt), qPrintable(QStringLiteral("%1: %2×%3 at %4,%5 on %6×%7")
                                                          .arg(QLatin1String(when))
                                                          .arg(shownAt.width())
                                                          .arg(shownAt.height())
                                                          .arg(shownAt.x())
                                                          .arg(shownAt.y())
                                                          .arg(screen.width())
                                                          .arg(screen.height())));
        // Every button whole inside the window.
        for (QPushButton *button :
             {form().btnEnregistrer, form().btnImprimer, form().btnCopier, form().btnFermer})
            QVERIFY2(
                window->rect().contains(QRect(button->mapTo(window.get(), QPoint(0, 0)), button->size())),
                when);
        // The table's columns shown whole, or reached by its scroll bar.
        const QTableWidget *table = form().grdCoupures;
        const bool whole = table->horizontalHeader()->length() <= table->viewport()->width();
        QVERIFY2(whole || table->horizontalScrollBar()->isVisible(), when);
    }

protected:
    void setUp() override
    {
        folder = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder->path());
        UserSettings::open().setValue(QLatin1String(journal::StoreLocation::kFileKey),
                                      folder->filePath(u"journal.sqlite"_qs));
        beeps.clear();
        shown.clear();
        SoundSeam::setRecorder([this](unsigned type) { beeps.append(type); });
        DialogSeam::setAnswerer([this](const DialogRequest &r) {
            shown.append(r);
            return int(mrOk);
        });
    }
    void tearDown() override
    {
        window.reset();
        folder.reset();
    }

private Q_SLOTS:
    // From Caisse, Tab reaches Journée and the next Tab leaves it: what is
    // typed then goes to the float, and the day stays.
    void tabLeavesTheDayAtOnce()
    {
        openWindow();
        const QDate today = QDate::currentDate();
        form().edCaisse->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form().dtJournee);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form().edFondDeCaisse));
        keys(QApplication::focusWidget(), u"150"_qs);
        QCOMPARE(form().edFondDeCaisse->text(), u"150"_qs);
        QCOMPARE(form().dtJournee->date(), today);
        // And back: Shift+Tab from the float reaches the day, then Caisse.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form().dtJournee);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form().edCaisse));
    }

    // ↓ on the first of a month is the last of the month before, of the
    // year before in January; ↑ comes back; Page↓ a week.
    void arrowsStepTheDay_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("written");
        QTest::newRow("New Year's Eve after midnight")
            << u"1/1/2026"_qs << int(Qt::Key_Down) << QDate(2025, 12, 31) << u"mercredi 31 décembre 2025"_qs;
        QTest::newRow("back into February, a leap year")
            << u"1/3/2024"_qs << int(Qt::Key_Down) << QDate(2024, 2, 29) << u"jeudi 29 février 2024"_qs;
        QTest::newRow("up into the next year")
            << u"31/12/2025"_qs << int(Qt::Key_Up) << QDate(2026, 1, 1) << u"jeudi 1er janvier 2026"_qs;
        QTest::newRow("up into the next month")
            << u"30/4/2025"_qs << int(Qt::Key_Up) << QDate(2025, 5, 1) << u"jeudi 1er mai 2025"_qs;
        QTest::newRow("a week back") << u"3/1/2026"_qs << int(Qt::Key_PageDown) << QDate(2025, 12, 27)
                                     << u"samedi 27 décembre 2025"_qs;
    }

    void arrowsStepTheDay()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QDate, day);
        QFETCH(QString, written);
        openWindow();
        typeOver(form().dtJournee, typed);
        QTest::keyClick(form().dtJournee, Qt::Key(key));
        QCOMPARE(form().dtJournee->date(), day);
        QCOMPARE(form().dtJournee->text(), written);
        QVERIFY(form().lblErreurJournee->isHidden());
    }

    // A day typed whole over the field is read whole when the field is left.
    void dayTypedWhole_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("written");
        QTest::newRow("figures") << u"31/12/2026"_qs << QDate(2026, 12, 31) << u"jeudi 31 décembre 2026"_qs;
        QTest::newRow("words") << u"31 décembre 2026"_qs << QDate(2026, 12, 31)
                               << u"jeudi 31 décembre 2026"_qs;
        QTest::newRow("words and the day's name")
            << u"jeudi 31 décembre 2026"_qs << QDate(2026, 12, 31) << u"jeudi 31 décembre 2026"_qs;
        QTest::newRow("the first") << u"1/1/2026"_qs << QDate(2026, 1, 1) << u"jeudi 1er janvier 2026"_qs;
    }

    void dayTypedWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, day);
        QFETCH(QString, written);
        openWindow();
        typeOver(form().dtJournee, typed);
        QCOMPARE(form().dtJournee->text(), typed); // as typed, until it is left
        QTest::keyClick(form().dtJournee, Qt::Key_Tab);
        QCOMPARE(form().dtJournee->date(), day);
        QCOMPARE(form().dtJournee->text(), written);
        QVERIFY(form().lblErreurJournee->isHidden());
    }

    // A day that cannot be read is refused under the field: the text stays
    // as typed, the day does not change, and the commands beep and go back
    // to it; once mended, the message goes.
    void dayThatCannotBeReadIsRefused()
    {
        openWindow();
        const QDate today = QDate::currentDate();
        typeOver(form().edMontantAttendu, u"135,50"_qs);
        typeOver(form().dtJournee, u"31/13/2026"_qs);
        QTest::keyClick(form().dtJournee, Qt::Key_Tab);
        QCOMPARE(form().dtJournee->date(), today);
        QCOMPARE(form().dtJournee->text(), u"31/13/2026"_qs);
        QVERIFY(form().lblErreurJournee->isVisible());
        QCOMPARE(form().lblErreurJournee->text(),
                 u"«"_qs + nnbsp + u"31/13/2026"_qs + nnbsp + u"» n’est pas un jour du calendrier"_qs +
                     nnbsp + u": tapez-la, par exemple 31/12/2026 ou 31 décembre 2026."_qs);
        QCOMPARE(form().dtJournee->accessibleDescription(), form().lblErreurJournee->text());

        QVERIFY(beeps.isEmpty());
        press(Qt::Key_C, form().btnCopier);
        QCOMPARE(beeps, QList<unsigned>{MB_ICONEXCLAMATION});
        QCOMPARE(QApplication::focusWidget(), form().dtJournee);
        QCOMPARE(form().dtJournee->text(), u"31/13/2026"_qs);
        QCOMPARE(form().lblStatut->text(), QString()); // nothing was copied
        QVERIFY(shown.isEmpty());

        typeOver(form().dtJournee, u"30/12/2026"_qs);
        QTest::keyClick(form().dtJournee, Qt::Key_Tab);
        QCOMPARE(form().dtJournee->date(), QDate(2026, 12, 30));
        QVERIFY(form().lblErreurJournee->isHidden());
        QCOMPARE(form().dtJournee->accessibleDescription(), QString());
    }

    // The beep the guide promises on a command refused by an amount that
    // cannot be read.
    void badAmountBeeps_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("letters in the expected amount") << u"edMontantAttendu"_qs << u"12x"_qs;
        QTest::newRow("no expected amount") << u"edMontantAttendu"_qs << QString();
        QTest::newRow("three decimals in the float") << u"edFondDeCaisse"_qs << u"1,505"_qs;
    }

    void badAmountBeeps()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        openWindow();
        typeOver(form().edFondDeCaisse, u"45,50"_qs);
        typeOver(form().edMontantAttendu, u"140"_qs);
        auto *bad = window->findChild<Edit *>(field);
        QVERIFY(bad);
        bad->setFocus(Qt::TabFocusReason);
        bad->selectAll();
        bad->del();
        keys(bad, text);
        form().edComptePar->setFocus(Qt::TabFocusReason);
        QVERIFY(beeps.isEmpty()); // typing does not beep
        press(Qt::Key_C, form().btnCopier);
        QCOMPARE(beeps, QList<unsigned>{MB_ICONEXCLAMATION});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(bad));
        // A good field beeps nothing.
        beeps.clear();
        typeOver(bad, u"10"_qs);
        press(Qt::Key_C, form().btnCopier);
        QVERIFY(beeps.isEmpty());
    }

    // A key with Alt that is no command types nothing, in every kind of
    // field of the window; Alt with a command's letter still does it.
    void altKeysTypeNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("a text field") << u"edCaisse"_qs;
        QTest::newRow("an amount field") << u"edFondDeCaisse"_qs;
        QTest::newRow("the day") << u"dtJournee"_qs;
        QTest::newRow("the observations") << u"mmObservations"_qs;
    }

    void altKeysTypeNothing()
    {
        QFETCH(QString, field);
        openWindow();
        auto *target = window->findChild<QWidget *>(field);
        QVERIFY(target);
        typeOver(target, u"Caisse"_qs);
        const auto textOf = [target]() -> QString {
            if (auto *line = qobject_cast<QLineEdit *>(target))
                return line->text();
            if (auto *note = qobject_cast<QPlainTextEdit *>(target))
                return note->toPlainText();
            return static_cast<QDateEdit *>(target)->text();
        };
        const QString before = textOf();
        for (const Qt::Key key : {Qt::Key_Z, Qt::Key_X, Qt::Key_W, Qt::Key_5, Qt::Key_Space})
            QTest::keyClick(target, key, Qt::AltModifier);
        QTest::keyClick(target, Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(textOf(), before);
        QCOMPARE(QApplication::focusWidget(), target);
        // AltGr (Ctrl+Alt on Windows) still types its character.
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_E, u"€"_qs, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(textOf(), before + u"€"_qs);
        // A caption's letter still moves to its field.
        QTest::keyClick(target, Qt::Key_R, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form().edComptePar));
    }

    // A status line narrower than its text shows its beginning and "…",
    // and gives the whole text to the mouse and to a screen reader; it asks
    // no more room than a few characters.
    void statusLineShortensALongText()
    {
        StatusLine line;
        const QString text = u"La clôture n’est pas enregistrée. Réglez la cause, puis cliquez à nouveau sur "
                             u"«\u202FEnregistrer\u202F»."_qs;
        line.setText(text);
        line.resize(200, line.sizeHint().height());
        line.show();
        QVERIFY(QTest::qWaitForWindowExposed(&line));
        QCOMPARE(line.text(), text);
        QVERIFY2(line.shownText().endsWith(u'…'), qPrintable(line.shownText()));
        QVERIFY(text.startsWith(line.shownText().chopped(1)));
        QCOMPARE(line.toolTip(), text);
        QCOMPARE(QAccessible::queryAccessibleInterface(&line)->text(QAccessible::Description), text);
        QVERIFY(line.minimumSizeHint().width() < 200);
        line.resize(2000, line.height());
        QCOMPARE(line.shownText(), text);
    }

    // On the screen it runs on, the window keeps whole through recording, a
    // copy, a correction and a message under a field, and comes back to its
    // height once the message goes.
    void windowStaysOnTheScreen()
    {
        if (QGuiApplication::primaryScreen()->size().width() < 1024)
            QSKIP("the window is made for screens from 1024 × 768 up (the suite's second run)");
        openWindow();
        holdsOnScreen("opened");
        const int opened = window->height();
        typeOver(form().edEtablissement, u"Boulangerie du Port"_qs);
        typeOver(form().edCaisse, QString(60, u'C'));
        typeOver(form().edFondDeCaisse, u"45,50"_qs);
        typeOver(form().edMontantAttendu, u"140"_qs);
        press(Qt::Key_E, form().btnEnregistrer);
        QVERIFY2(shown.isEmpty(), shown.isEmpty() ? "" : qPrintable(shown.first().text));
        QVERIFY(form().lblEnregistrement->text().contains(u"Enregistrée"_qs));
        holdsOnScreen("recorded");
        press(Qt::Key_C, form().btnCopier);
        holdsOnScreen("copied");
        typeOver(form().edMontantAttendu, u"141"_qs); // changed after it was recorded
        QVERIFY(form().lblEnregistrement->text().startsWith(u"Modifiée après l’enregistrement"_qs));
        holdsOnScreen("changed after recording");
        press(Qt::Key_E, form().btnEnregistrer);
        QVERIFY(shown.isEmpty());
        holdsOnScreen("correction recorded");
        // The long status lines are shortened on screen, whole for the
        // mouse and for a screen reader.
        for (const StatusLine *line : {form().lblEnregistrement, form().lblStatut}) {
            QCOMPARE(line->toolTip(), line->text());
            QCOMPARE(line->accessibleDescription(), line->text());
            QAccessibleInterface *heard =
                QAccessible::queryAccessibleInterface(const_cast<StatusLine *>(line));
            QVERIFY(heard);
            QCOMPARE(heard->text(QAccessible::Description), line->text());
            QVERIFY(line->width() <= window->width());
        }

        // A message under a field: the window grows to show it, then shrinks
        // back once it goes.
        typeOver(form().edFondDeCaisse, u"45,505"_qs);
        QVERIFY(form().lblErreurFond->isVisible());
        holdsOnScreen("message under the float");
        QVERIFY(form().lblErreurFond->height() >=
                form().lblErreurFond->heightForWidth(form().lblErreurFond->width()));
        typeOver(form().edFondDeCaisse, u"45,50"_qs);
        QVERIFY(form().lblErreurFond->isHidden());
        QCoreApplication::processEvents();
        QCOMPARE(window->height(), opened);
        holdsOnScreen("message gone");
    }
};

KASSANDO_TEST_MAIN(TestClosingFields)
#include "tst_closingfields.moc"
