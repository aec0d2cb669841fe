// The closing window, driven by keys from the counting sheet: the écart and
// the float at each keystroke, a bad field told under it without a box, the
// count read as the sheet shows it, the settings kept between runs, the
// keyboard and the accessible names; the copy on the real clipboard and the
// bordereau in a real PDF, read back with pdftotext.
#include "TestMain.h"
#include "base/UserSettings.h"
#include "base/Version.h"
#include "tests/support/PdfPages.h"
#include "ui/sheet/SheetRows.h"

#include "closing/Closing.h"
#include "journal/StoreLocation.h"
#include "numbers/Denominations.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Edit.h"
#include "platform/help/HelpViewer.h"
#include "print/PrintableDocument.h"
#include "print/preview/PrintPreview.h"
#include "slips/ClosingDocument.h"
#include "slips/ClosingPage.h"
#include "ui/closing/TfrmCloture.h"
#include "ui/sheet/KassandoForm.h"
#include "ui/sheet/TfrmKassando.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMetaEnum>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>

#include <memory>
#include <optional>

using namespace kassando;
using namespace kassando::closing;
using namespace kassando::platform;

namespace {

// The narrow no-break space that groups thousands and stands before the colon in the French texts;
// the wider one below stands between a figure and the euro sign. The expected texts are built from
// them because they look like plain spaces but do not compare equal to them.
const QString nnbsp = QString(QChar(0x202F));
const QString nbsp = QString(QChar(0x00A0));
const QString euro = QString(QChar(0x20AC));

// "1 413,76 €" written out, from its parts.
QString money(const QString &figure)
{
    // Lets the tests write plain spaces: "1 413,76" becomes the figure with a narrow space in its
    // thousands, then a no-break space and the euro sign.
    QString grouped = figure;
    grouped.replace(u' ', nnbsp);
    return grouped + nbsp + euro;
}

std::size_t rowOf(const char *countName)
{
    // Finds a row by the name of its count field, so the tests do not depend on the order of the
    // sheet. The result serves as an index into the counts and as a row of the closing's table,
    // which follow the same order.
    for (std::size_t i = 0; i < kRowCount; ++i)
        if (QLatin1String(countName) == QLatin1String(kSheetRows[i].countName))
            return i;
    // A name that matches no row is a mistake in the test itself: the run stops here, since there
    // is no index to return.
    qFatal("no row %s", countName);
}

#ifndef Q_OS_WIN
// A word of a PDF as pdftotext -bbox gives it, in points from the top
// left of the page.
struct PdfWord
{
    QString text;
    // The origin is at the top left, so a larger top() is lower on the page. There are 72 points
    // to the inch.
    QRectF box;
};

// Gives the words in the order pdftotext lists them, and the page's size through the pointer. When
// the program is absent, too slow or ends with an error, the list is empty and the size untouched,
// so a caller must check the list before it uses the size.
QList<PdfWord> pdfWords(const QString &pdf, QSizeF *page)
{
    QProcess reader;
    // The final "-" sends the result to standard output, so no second file has to be read and
    // removed.
    reader.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                 {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(reader.readAllStandardOutput());
    static const QRegularExpression pageSize(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    // Takes the first page's size, which is enough for a bordereau of one page.
    const QRegularExpressionMatch size = pageSize.match(html);
    *page = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    // Four coordinates, then the text. The text cannot contain a bare "<", since it comes escaped,
    // so the pattern may stop at the first one.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Turns the entities of the escaped text, such as "&amp;", back into the characters that
        // were printed.
        QTextDocument unescape;
        unescape.setHtml(m.captured(5));
        words.append(
            {unescape.toPlainText(), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}
#endif

} // namespace

// The tests start from the counting sheet and open the closing by its shortcut. What they check
// then comes back by several ways: the fields while the window is open, the document handed to the
// preview, the boxes asked for, the settings and the clipboard.
class TestClosingWindow : public test::Fixture
{
    Q_OBJECT

    std::unique_ptr<TfrmKassando> w;
    std::unique_ptr<QTemporaryDir> settingsFolder;
    // Many tests end by checking that this is empty: a wrong field must be explained in the window
    // and not by a box.
    QList<DialogRequest> shown;
    // The figures alone, without the rest of the document; empty when nothing was sent to the
    // preview.
    std::optional<Closing> printed;

    void enterCount(const char *name, const QString &text)
    {
        // The insertion replaces the selected text, so an empty string leaves an empty field,
        // which the test of rejected counts needs.
        Edit *field = w->countField(rowOf(name));
        field->selectAll();
        field->insert(text);
    }

    // Opens the closing from the sheet by its keys and runs body on the real
    // window; whatever body leaves open is closed after it, so a failed
    // check cannot leave the test waiting on a modal window.
    bool openClosing(const std::function<void(TfrmCloture &)> &body)
    {
        // Set by the inspector, so it tells whether the closing window really came up. It stays
        // false when the sheet refuses its count, and countTheSheetRejects() expects just that.
        bool opened = false;
        // The closing is modal, so the code after the shortcut does not run while it is open. The
        // checks therefore run from inside, through this callback, as soon as the window is there.
        TfrmCloture::setInspector([&](TfrmCloture &window) {
            opened = true;
            window.activateWindow();
            // The accelerators and the focus that the bodies rely on need an active window.
            if (QTest::qWaitFor([&window] { return window.isActiveWindow(); }))
                body(window);
            else
                qWarning("the closing window did not become active");
            // Some bodies close the window themselves, with Fermer or Escape; those are left as
            // they are.
            if (window.isVisible())
                window.reject();
        });
        w->show();
        w->activateWindow();
        if (!QTest::qWaitFor([this] { return w->isActiveWindow(); }))
            return false;
        // Puts the cursor in a count field first, as in real use, so the shortcut has to work
        // while an edit field has the focus.
        w->countField(0)->setFocus(Qt::TabFocusReason);
        // Returns only once the closing is over: the inspector, and with it the body, runs within
        // this call.
        QTest::keyClick(w->countField(0), Qt::Key_L, Qt::ControlModifier);
        // The callback refers to variables of this function, so it has to be taken out before they
        // disappear.
        TfrmCloture::setInspector(nullptr);
        return opened;
    }

    // Key presses for each character, accented letters and the euro sign
    // included (QTest's own key clicks take ASCII alone).
    static void keys(QWidget *field, const QString &text)
    {
        // Each character goes as its own key event, so live updates happen at each one, as they do
        // for a user.
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(field, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    static void type(QWidget *field, const QString &text)
    {
        field->setFocus(Qt::TabFocusReason);
        // A line's old text is replaced; in any other widget the keys go in where the cursor
        // stands. To add to a line, the tests call keys() directly.
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->selectAll();
        keys(field, text);
    }

    // A button's accelerator: the button shows itself pressed for a moment,
    // then clicks.
    static void press(QWidget &window, Qt::Key key, QPushButton *button)
    {
        // The key goes to the window, so that a missing or doubled accelerator in a caption shows
        // up as a failure.
        QTest::keyClick(&window, key, Qt::AltModifier);
        // Waits for the end of the animated press, when the click has been emitted and its effect
        // can be checked.
        QVERIFY(QTest::qWaitFor([button] { return !button->isDown(); }));
    }

    // Columns: 0 the denomination, 1 the number counted, 2 the number kept in the drawer, 3 the
    // number for the bank. The last row holds the totals.
    static QString cell(const TfrmCloture &window, int row, int column)
    {
        return window.form().grdCoupures->item(row, column)->text();
    }

protected:
    void setUp() override
    {
        settingsFolder = std::make_unique<QTemporaryDir>();
        // Must precede the first use of the settings in the test, because Qt leaves existing
        // QSettings objects on their old path.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder->path());
#ifdef Q_OS_WIN
        // Windows keeps the settings in the registry, where no folder moves
        // them: each test starts from none (in the test run's own Wine
        // registry).
        QSettings(QStringLiteral("Kassando"), QStringLiteral("Kassando")).clear();
#endif
        // Printing records the closing first: in a journal of the test's own.
        UserSettings::open().setValue(QLatin1String(journal::StoreLocation::kFileKey),
                                      settingsFolder->filePath(QStringLiteral("journal.sqlite")));
        shown.clear();
        printed.reset();
        // Boxes are answered at once with OK and noted, so none can hold up the run.
        DialogSeam::setAnswerer([this](const DialogRequest &r) {
            shown.append(r);
            return int(mrOk);
        });
        // Takes the place of the preview and copies the closing out of the document, which the
        // test reads after the window is gone.
        print::PrintPreview::setAnswerer([this](const print::PrintableDocument &d) {
            const auto *document = dynamic_cast<const ClosingDocument *>(&d);
            QVERIFY(document);
            printed = document->closing();
        });
        // Created last, when the settings and both answerers are in place, so that nothing the
        // sheet does at its start escapes them.
        w = std::make_unique<TfrmKassando>();
        // 2 × 2 € + 3 × 50 cents + 4 × 20 € + 1 × 50 € = 135,50 €
        enterCount("ed2", QStringLiteral("2"));
        // The rows not filled here have to count as zero, for the tests rely on a total of 400 +
        // 150 + 8000 + 5000 = 13550 cents.
        enterCount("ed50", QStringLiteral("3"));
        enterCount("edB20", QStringLiteral("4"));
        enterCount("edB50", QStringLiteral("1"));
    }
    void tearDown() override
    {
        // The sheet goes before the folder that holds its settings and its journal.
        w.reset();
        settingsFolder.reset();
    }

private Q_SLOTS:
    // ---- The command -----------------------------------------------------------------

    void commandInTheFileMenu()
    {
        QAction *item = w->form().Cloturedecaisse1;
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("C&lôture de caisse…"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        // Its accelerator letter is its own in the menu ("&Copier le
        // comptage" has the C).
        QSet<QChar> letters;
        // Gathers the letter after each "&" of the menu; meeting one a second time means that two
        // commands answer to the same key.
        for (const QAction *a : w->form().Fichier1->actions()) {
            const qsizetype amp = a->text().indexOf(u'&');
            // Separators and captions without an accelerator have nothing to compare.
            if (amp < 0)
                continue;
            // Lower case, because accelerators do not tell "L" from "l": "C&lôture de caisse…"
            // gives "l".
            const QChar letter = a->text().at(amp + 1).toLower();
            QVERIFY2(!letters.contains(letter), qPrintable(a->text()));
            letters.insert(letter);
        }
    }

    // Ctrl+L is none of Qt's standard keys (those of the fields' editing
    // among them) and no other command of the sheet or the closing has it.
    void shortcutCollidesWithNothing()
    {
        const QKeySequence keys = w->form().Cloturedecaisse1->shortcut();
        // Walks Qt's own list of standard keys by its enum, so none has to be named here. The
        // bindings returned are those of the platform the test runs on, which is why a written
        // list follows.
        const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
        for (int i = 0; i < standard.keyCount(); ++i)
            QVERIFY2(!QKeySequence::keyBindings(QKeySequence::StandardKey(standard.value(i))).contains(keys),
                     standard.key(i));
        // The keys of Qt's line editing on every platform's scheme, written out:
        // Ctrl+K and Ctrl+U delete to the line's ends on X11 and macOS.
        for (const char *taken : {"Ctrl+A", "Ctrl+C", "Ctrl+V", "Ctrl+X", "Ctrl+Z", "Ctrl+Y", "Ctrl+K",
                                  "Ctrl+U", "Ctrl+E", "Ctrl+H", "Ctrl+Shift+C", "Ctrl+P"})
            QVERIFY2(keys != QKeySequence(QLatin1String(taken)), taken);
        // Searches the sheet's whole tree of objects, menus included, and leaves out the command
        // that owns the shortcut.
        for (const QAction *a : w->findChildren<QAction *>())
            if (a != w->form().Cloturedecaisse1)
                QVERIFY2(!a->shortcuts().contains(keys), qPrintable(a->objectName()));
        QVERIFY(openClosing([&](TfrmCloture &window) {
            for (const QAction *a : window.findChildren<QAction *>())
                QVERIFY2(!a->shortcuts().contains(keys), qPrintable(a->objectName()));
            // A button's shortcut includes the one Qt makes from the "&" of its caption, so these
            // are covered too.
            for (const QPushButton *b : window.findChildren<QPushButton *>())
                QVERIFY2(b->shortcut() != keys, qPrintable(b->objectName()));
        }));
    }

    // ---- Live updates, by keys -------------------------------------------------------

    void ecartAndFloatAtEachKeystroke()
    {
        QVERIFY(openClosing([&](TfrmCloture &window) {
            const ClosingForm &f = window.form();
            QCOMPARE(window.windowTitle(), QStringLiteral("Clôture de caisse"));
            QVERIFY(window.isModal());
            QCOMPARE(f.edTotalCompte->text(), money(QStringLiteral("135,50")));
            // The closing proposes today; closingOfTheFields() shows how the day is changed.
            QCOMPARE(f.dtJournee->date(), QDate::currentDate());

            // The écart is counted less expected: 135,50 - 140 = -4,50, worded as a shortage
            // without a sign.
            type(f.edMontantAttendu, QStringLiteral("140"));
            QCOMPARE(f.edEcart->text(), QStringLiteral("Manquant de ") + money(QStringLiteral("4,50")));
            // Added behind the text and not typed over it: "140,5" is read as 140,50, and the
            // shortage becomes 5,00.
            keys(f.edMontantAttendu, QStringLiteral(",5"));
            QCOMPARE(f.edEcart->text(), QStringLiteral("Manquant de ") + money(QStringLiteral("5,00")));
            // A euro sign after the amount is accepted, and equal amounts have a wording of their
            // own in place of a zero.
            type(f.edMontantAttendu, QStringLiteral("135,50 €"));
            QCOMPARE(f.edEcart->text(), QStringLiteral("Caisse juste"));
            // One decimal means tens of cents: "123,2" is 123,20, and 135,50 - 123,20 = 12,30 too
            // much.
            type(f.edMontantAttendu, QStringLiteral("123,2"));
            QCOMPARE(f.edEcart->text(), QStringLiteral("Excédent de ") + money(QStringLiteral("12,30")));

            // 45,50 € kept: the coins (5,50 €) and two 20-euro notes; the
            // 50-euro note goes to the bank.
            type(f.edFondDeCaisse, QStringLiteral("45,5"));
            // The table's rows are those of the sheet, so their places are looked up by name once
            // and used for both columns.
            const int coin2 = int(rowOf("ed2")), coin50 = int(rowOf("ed50")), note20 = int(rowOf("edB20")),
                      note50 = int(rowOf("edB50"));
            QCOMPARE(cell(window, coin2, 2), QStringLiteral("2"));
            QCOMPARE(cell(window, coin50, 2), QStringLiteral("3"));
            QCOMPARE(cell(window, note20, 2), QStringLiteral("2"));
            QCOMPARE(cell(window, note50, 2), QStringLiteral("0"));
            // Kept and banked share out what was counted: of four 20-euro notes two stay and two
            // go, and the single 50-euro note goes.
            QCOMPARE(cell(window, note20, 3), QStringLiteral("2"));
            QCOMPARE(cell(window, note50, 3), QStringLiteral("1"));
            // The row under the denominations. Its cells hold amounts, where the other rows hold
            // numbers of pieces.
            const int total = ClosingForm::kTableRows - 1;
            QCOMPARE(cell(window, total, 0), QStringLiteral("Total"));
            QCOMPARE(cell(window, total, 1), money(QStringLiteral("135,50")));
            QCOMPARE(cell(window, total, 2), money(QStringLiteral("45,50")));
            // 135,50 - 45,50 = 90,00, which is the two 20-euro notes and the 50-euro note sent to
            // the bank.
            QCOMPARE(cell(window, total, 3), money(QStringLiteral("90,00")));
            // The offers of another float have no place while the one typed can be made exactly.
            QVERIFY(f.btnFondDessous->isHidden());
            QCOMPARE(f.lblFond->text(),
                     QStringLiteral("Gardé dans le tiroir\u202F: ") + money(QStringLiteral("45,50")) +
                         QStringLiteral(", en pièces et billets de la colonne «\u202FÀ "
                                        "conserver\u202F»\u202F; à remettre en banque\u202F: ") +
                         money(QStringLiteral("90,00")) + u'.');

            // 10 € cannot be made (the coins make 5,50 € at most, the
            // smallest note is 20 €): the nearest amounts instead.
            type(f.edFondDeCaisse, QStringLiteral("10"));
            QCOMPARE(f.lblFond->text(),
                     QStringLiteral("Les pièces et billets comptés ne font pas exactement ") +
                         money(QStringLiteral("10,00")) + QStringLiteral("\u202F; au plus près, ") +
                         money(QStringLiteral("5,50")) + QStringLiteral(" ou ") +
                         money(QStringLiteral("20,00")) + QStringLiteral("."));
            // Without an exact float there is no sharing out to show, so the column is emptied;
            // the figures for 45,50 must not linger.
            QCOMPARE(cell(window, coin2, 2), QString());
            QVERIFY(f.btnFondDessus->isVisible());
            QCOMPARE(f.btnFondDessous->text(), QStringLiteral("Conserver ") + money(QStringLiteral("5,50")));
            QCOMPARE(f.btnFondDessus->text(), QStringLiteral("Conserver ") + money(QStringLiteral("20,00")));
            // Enter in a field presses no button.
            QTest::keyClick(f.edFondDeCaisse, Qt::Key_Return);
            // A default button would have gone down on the Enter sent just before, and could have
            // printed or closed the window in the middle of typing.
            for (const QPushButton *button : window.findChildren<QPushButton *>())
                QVERIFY2(!button->isDown(), qPrintable(button->objectName()));
            QVERIFY(window.isVisible());
            QCOMPARE(f.edFondDeCaisse->text(), QStringLiteral("10"));
            // Taken by the keyboard: the float becomes the amount above.
            f.btnFondDessus->setFocus(Qt::TabFocusReason);
            // Here Enter does press, because the button itself has the focus.
            QTest::keyClick(f.btnFondDessus, Qt::Key_Return);
            // Waits on the effect: the offer goes away once the float has become an amount that
            // can be made.
            QVERIFY(QTest::qWaitFor([&f] { return !f.btnFondDessus->isVisible(); }));
            // Written into the field with two decimals, and everything that depends on the float
            // follows as if it had been typed: one 20-euro note is kept.
            QCOMPARE(f.edFondDeCaisse->text(), QStringLiteral("20,00"));
            QCOMPARE(cell(window, total, 2), money(QStringLiteral("20,00")));
            QCOMPARE(cell(window, note20, 2), QStringLiteral("1"));
            QVERIFY(f.btnFondDessus->isHidden());
        }));
        // Checked after the window has closed, so it covers the closing of it as well.
        QCOMPARE(shown.size(), 0);
    }

    // A field that cannot be read says why under it, and is tinted; the
    // écart waits; printing or copying goes to the field, with no box.
    void badFieldShownPlainly_data()
    {
        // The name of the field's object, by which the test finds it in the window.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        QTest::newRow("letters in the expected amount")
            << "edMontantAttendu"
            << "12a" << QStringLiteral("«\u202F12a\u202F» n’est pas un montant valide");
        QTest::newRow("a sign in the expected amount")
            << "edMontantAttendu"
            << "-5" << QStringLiteral("un montant se tape sans signe");
        // Cents are the smallest unit, so a third decimal is refused and not rounded.
        QTest::newRow("three decimals in the float") << "edFondDeCaisse"
                                                     << "10,555" << QStringLiteral("au plus deux décimales");
        // The count is 135,50, so a float of 200 cannot come out of the drawer whatever the
        // pieces.
        QTest::newRow("a float over the count") << "edFondDeCaisse"
                                                << "200" << QStringLiteral("dépasse le total compté");
    }

    void badFieldShownPlainly()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        QVERIFY(openClosing([&](TfrmCloture &window) {
            const ClosingForm &f = window.form();
            // Both fields first get an amount that can be read, so that the message and the
            // emptied figure seen later come from the field under test.
            type(f.edMontantAttendu, QStringLiteral("100"));
            type(f.edFondDeCaisse, QStringLiteral("50"));
            auto *bad = window.findChild<Edit *>(field);
            // Each of the two fields has its own line for errors, directly tied to it.
            QLabel *line = bad == f.edFondDeCaisse ? f.lblErreurFond : f.lblErreurAttendu;
            type(bad, text);
            QVERIFY2(line->isVisible() && line->text().contains(message), qPrintable(line->text()));
            // The reason is given to screen readers too, word for word.
            QCOMPARE(bad->accessibleDescription(), line->text());
            // The tint is judged against a field that is not in error, so the test does not depend
            // on the colours of the system's theme.
            QVERIFY(bad->palette().color(QPalette::Base) != f.edComptePar->palette().color(QPalette::Base));
            // The figure that depends on the wrong field must be blank: an old écart or an old
            // sharing out would look like a valid result.
            if (bad == f.edMontantAttendu)
                QCOMPARE(f.edEcart->text(), QString());
            else
                QCOMPARE(cell(window, 0, 2), QString());

            // Copy by its accelerator from another field: nothing copied,
            // the focus on the bad field, no box.
            f.edComptePar->setFocus(Qt::TabFocusReason);
            // The focus was moved away just before, so finding it on the wrong field afterwards
            // proves that the command put it there.
            press(window, Qt::Key_C, f.btnCopier);
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
            QCOMPARE(QApplication::focusWidget(), bad);
            press(window, Qt::Key_I, f.btnImprimer);
            // The preview was never reached: the check of the fields comes before it.
            QVERIFY(!printed);

            // Mended, the message goes.
            type(bad, QStringLiteral("20"));
            QVERIFY(line->isHidden());
            // The description is emptied with the message, or a screen reader would go on
            // announcing an error that has been mended.
            QCOMPARE(bad->accessibleDescription(), QString());
        }));
        QCOMPARE(shown.size(), 0);
    }

    // ---- Reading the count -------------------------------------------------------------

    void countTheSheetRejects_data()
    {
        // Typed into the row of 10-euro notes; each case is a text that cannot be taken as a
        // number of notes.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Each names the row it is about.
        QTest::newRow("letters") << "3x"
                                 << QStringLiteral(
                                        "Le nombre de la ligne «\u202FBillet de 10 euros\u202F» n’est "
                                        "pas un nombre entier\u202F: «\u202F3x\u202F».");
        QTest::newRow("empty") << ""
                               << QStringLiteral("Le nombre de la ligne «\u202FBillet de 10 euros\u202F» est "
                                                 "vide\u202F: tapez 0 s’il n’y a aucun billet.");
        // Spaces alone count as empty and get the same advice, to type 0.
        QTest::newRow("blank") << "  "
                               << QStringLiteral("Le nombre de la ligne «\u202FBillet de 10 euros\u202F» est "
                                                 "vide\u202F: tapez 0 s’il n’y a aucun billet.");
        QTest::newRow("negative") << "-2" << QStringLiteral("«\u202FBillet de 10 euros\u202F» est négatif");
    }

    void countTheSheetRejects()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // Taken before the wrong text goes in, to compare with another row at the end.
        const QStringList before = [&] {
            QStringList t;
            for (std::size_t i = 0; i < kRowCount; ++i)
                t << w->countField(i)->text();
            return t;
        }();
        enterCount("edB10", text);
        // Forgets anything shown while the text was entered, so the count below concerns the
        // command alone.
        shown.clear();
        // The closing must not open at all. The single box checked next shows that the refusal is
        // the reason, and not a shortcut that failed to arrive.
        QVERIFY(!openClosing([](TfrmCloture &) {}));
        QCOMPARE(shown.size(), 1); // the one box of the central error display
        QCOMPARE(shown.at(0).kind, DialogKind::Error);
        QVERIFY2(shown.at(0).text.contains(message), qPrintable(shown.at(0).text));
        // The wrong text stays where it was typed, for the cashier to mend.
        QCOMPARE(w->countField(rowOf("edB10"))->text(), text); // nothing on the sheet changes
        QCOMPARE(w->countField(rowOf("ed2"))->text(), before.at(int(rowOf("ed2"))));
    }

    // ---- Keyboard and screen readers -------------------------------------------------------

    void keyboardAndAccessibleNames()
    {
        QVERIFY(openClosing([&](TfrmCloture &window) {
            const ClosingForm &f = window.form();
            // The first field to fill in has the focus.
            QCOMPARE(QApplication::focusWidget(), f.edEtablissement);
            // The accelerators of the captions reach their fields.
            const std::pair<Qt::Key, QWidget *> accelerators[] = {
                {Qt::Key_T, f.edEtablissement}, {Qt::Key_A, f.edCaisse},         {Qt::Key_J, f.dtJournee},
                {Qt::Key_O, f.edFondDeCaisse},  {Qt::Key_M, f.edMontantAttendu}, {Qt::Key_R, f.edComptePar},
                {Qt::Key_V, f.edVerifiePar},    {Qt::Key_B, f.mmObservations},   {Qt::Key_P, f.grdCoupures},
            };
            // Each key is sent from wherever the previous one left the focus, so the accelerators
            // must work from any of these fields.
            for (const auto &[key, target] : accelerators) {
                QTest::keyClick(&window, key, Qt::AltModifier);
                QCOMPARE(QApplication::focusWidget(), target);
            }
            // Tab walks every field once, in the order of the form, and
            // leaves the observations by Tab as well.
            // (Tab goes through the day's parts before it leaves the day.)
            f.edEtablissement->setFocus(Qt::TabFocusReason);
            // The widgets visited, in order, each noted when the focus arrives on it.
            QList<QWidget *> walk;
            // Stops at the Fermer button, or after 30 Tabs if the walk never gets there, so a
            // trapped focus fails the comparison and does not hang the test.
            for (int i = 0; i < 30 && (walk.isEmpty() || walk.last() != f.btnFermer); ++i) {
                // Several Tabs can fall within the same widget, as for the parts of the date; they
                // count as one visit.
                if (walk.isEmpty() || walk.last() != QApplication::focusWidget())
                    walk << QApplication::focusWidget();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            // The total and the écart, which the window works out itself, are on the path too: a
            // user without sight has to be able to stop on them and hear them.
            const QList<QWidget *> expected = {
                f.edEtablissement, f.edCaisse,       f.dtJournee,      f.edFondDeCaisse, f.edMontantAttendu,
                f.edComptePar,     f.edVerifiePar,   f.mmObservations, f.edTotalCompte,  f.edEcart,
                f.grdCoupures,     f.btnEnregistrer, f.btnImprimer,    f.btnCopier,      f.btnFermer};
            QCOMPARE(walk, expected);
            // Every field a screen reader reaches has a French name.
            for (QWidget *target : expected) {
                // Asks the accessibility layer and not the widget, so a name that comes from a
                // label counts as well.
                QAccessibleInterface *a = QAccessible::queryAccessibleInterface(target);
                QVERIFY(a);
                QVERIFY2(!a->text(QAccessible::Name).isEmpty(), qPrintable(target->objectName()));
            }
            QCOMPARE(QAccessible::queryAccessibleInterface(f.edEcart)->text(QAccessible::Name),
                     QStringLiteral("Écart"));
            QCOMPARE(QAccessible::queryAccessibleInterface(f.edFondDeCaisse)->text(QAccessible::Name),
                     QStringLiteral("Fond de caisse à conserver"));
            // Escape closes it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            // Checked inside the body, while the window object still exists; openClosing() then
            // finds it already closed.
            QVERIFY(!window.isVisible());
        }));
    }

    // ---- Settings ------------------------------------------------------------------------

    void shopTillAndFloatRemembered()
    {
        // First window: fill in and close with Fermer. Nothing is printed or saved here, so
        // closing alone must be enough to keep these values.
        QVERIFY(openClosing([&](TfrmCloture &window) {
            const ClosingForm &f = window.form();
            type(f.edEtablissement, QStringLiteral("Boulangerie du Port"));
            type(f.edCaisse, QStringLiteral("Caisse 2"));
            type(f.edFondDeCaisse, QStringLiteral("45,50"));
            type(f.edComptePar, QStringLiteral("Léa"));
            press(window, Qt::Key_F, f.btnFermer);
        }));
        // Read straight from the settings, to pin down the form in which they are stored and not
        // only what the window makes of them.
        const QSettings settings(QStringLiteral("Kassando"), QStringLiteral("Kassando"));
        QCOMPARE(settings.value(QLatin1String(TfrmCloture::kShopKey)).toString(),
                 QStringLiteral("Boulangerie du Port"));
        QCOMPARE(settings.value(QLatin1String(TfrmCloture::kTillKey)).toString(), QStringLiteral("Caisse 2"));
        // Stored as whole cents, so the value does not depend on how a decimal separator is
        // written: 45,50 is 4550.
        QCOMPARE(settings.value(QLatin1String(TfrmCloture::kFloatKey)).toLongLong(), 4550);

        // Second window on the same sheet: the remembered fields come back filled and the float
        // has been applied to the table.
        QVERIFY(openClosing([&](TfrmCloture &window) {
            const ClosingForm &f = window.form();
            QCOMPARE(f.edEtablissement->text(), QStringLiteral("Boulangerie du Port"));
            QCOMPARE(f.edCaisse->text(), QStringLiteral("Caisse 2"));
            QCOMPARE(f.edFondDeCaisse->text(), QStringLiteral("45,50"));
            QCOMPARE(f.edComptePar->text(), QString()); // the names are the day's
            // The fields before it already have their values, so the cursor waits in the first one
            // left to fill. With nothing remembered it starts on the shop, as
            // keyboardAndAccessibleNames() checks.
            QCOMPARE(QApplication::focusWidget(), f.edMontantAttendu);
            QCOMPARE(cell(window, ClosingForm::kTableRows - 1, 2), money(QStringLiteral("45,50")));
        }));
    }

    // The guide's worked example, typed into the real windows: the table of
    // pieces kept and banked and the écart are the ones the guide prints.
    void guideExampleIsWhatTheWindowShows()
    {
        // The page is looked for beside the help file that the program itself would open, so the
        // guide tested is the one delivered with it.
        const QString guide = QFileInfo(HelpViewer::locate(QStringLiteral("Kassando.hlp"))).absolutePath();
        QFile file(guide + QStringLiteral("/cloture.html"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString html = QString::fromUtf8(file.readAll());
        // Picks the example by its id, so other tables on the page do not matter. The pattern
        // takes as little as possible, to end at this table's own closing tag, and lets the dot
        // match line breaks.
        const QRegularExpression table(QStringLiteral("<table[^>]*id=\"exemple-cloture\"[^>]*>(.*?)</table>"),
                                       QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                     QRegularExpression::DotMatchesEverythingOption);
        // Takes heading cells and ordinary ones alike, so the heading line becomes the first row
        // of the result.
        const QRegularExpression cellText(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>"),
                                          QRegularExpression::DotMatchesEverythingOption);
        QList<QStringList> rows;
        for (const QRegularExpressionMatch &r : row.globalMatch(table.match(html).captured(1))) {
            QStringList cells;
            for (const QRegularExpressionMatch &c : cellText.globalMatch(r.captured(1))) {
                // Drops the markup inside a cell and resolves its entities, which leaves the text
                // a reader sees.
                QTextDocument text;
                text.setHtml(c.captured(1));
                cells << text.toPlainText().trimmed();
            }
            rows << cells;
        }
        // One line of headings, then one line for each denomination, those counted as zero
        // included.
        QCOMPARE(rows.size(), 1 + int(kRowCount));
        QCOMPARE(rows.first(), (QStringList{"Coupure", "Compté", "À conserver", "À remettre en banque"}));
        for (std::size_t i = 0; i < kRowCount; ++i) {
            Edit *field = w->countField(i);
            field->selectAll();
            // Column 1 is the number counted, and the headings push denomination i down to line i
            // + 1. The guide's own figures are thus what the sheet is given.
            field->insert(rows.at(int(i) + 1).at(1));
        }
        // The result printed in the guide's text; the window must come to the same one below.
        QVERIFY(html.contains(QStringLiteral("<b>Manquant de 4,50&nbsp;€</b>")));
        QVERIFY(openClosing([&](TfrmCloture &window) {
            const ClosingForm &f = window.form();
            QCOMPARE(f.edTotalCompte->text(), money(QStringLiteral("1 413,76")));
            type(f.edFondDeCaisse, QStringLiteral("150"));
            // 1413,76 - 1418,26 = -4,50, the shortage the guide announces.
            type(f.edMontantAttendu, QStringLiteral("1418,26"));
            QCOMPARE(f.edEcart->text(), QStringLiteral("Manquant de ") + money(QStringLiteral("4,50")));
            // Compares whole rows, so the guide's names of the denominations have to match the
            // window's as well as the numbers.
            for (int r = 0; r < int(kRowCount); ++r)
                QCOMPARE((QStringList{cell(window, r, 0), cell(window, r, 1), cell(window, r, 2),
                                      cell(window, r, 3)}),
                         rows.at(r + 1));
            // What is left for the bank: 1413,76 - 150,00 = 1263,76.
            QCOMPARE(cell(window, ClosingForm::kTableRows - 1, 3), money(QStringLiteral("1 263,76")));
        }));
    }

    // ---- Print and copy ----------------------------------------------------------------------

    void closingOfTheFields()
    {
        QVERIFY(openClosing([&](TfrmCloture &window) {
            const ClosingForm &f = window.form();
            type(f.edEtablissement, QStringLiteral("Boulangerie du Port"));
            type(f.edCaisse, QStringLiteral("Caisse 2"));
            f.dtJournee->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f.dtJournee, Qt::Key_Down); // a closing after midnight: yesterday
            type(f.edFondDeCaisse, QStringLiteral("45,50"));
            type(f.edMontantAttendu, QStringLiteral("140"));
            type(f.edComptePar, QStringLiteral("Léa"));
            type(f.edVerifiePar, QStringLiteral("Marc"));
            f.mmObservations->setFocus(Qt::TabFocusReason);
            // The accents need keys(), since QTest's own typing takes ASCII alone.
            keys(f.mmObservations, QStringLiteral("Pièce étrangère écartée"));
            // Printing is the way to get the closing out of the window: it reaches the preview's
            // answerer, which keeps it in printed.
            press(window, Qt::Key_I, f.btnImprimer);
        }));
        QVERIFY(printed);
        // Each field is compared with what was typed, so two fields swapped on their way into the
        // entry would show.
        const Entry &entry = printed->entry();
        QCOMPARE(entry.shop, QStringLiteral("Boulangerie du Port"));
        QCOMPARE(entry.till, QStringLiteral("Caisse 2"));
        QCOMPARE(entry.day, QDate::currentDate().addDays(-1));
        QCOMPARE(entry.floatToKeep, 4550);
        QCOMPARE(entry.expected, 14000);
        QCOMPARE(entry.countedBy, QStringLiteral("Léa"));
        QCOMPARE(entry.verifiedBy, QStringLiteral("Marc"));
        QCOMPARE(entry.observations, QStringLiteral("Pièce étrangère écartée"));
        Counts counts{};
        // Built by name and not by position, so the test checks the order of the counts as well.
        counts[rowOf("ed2")] = 2;
        counts[rowOf("ed50")] = 3;
        counts[rowOf("edB20")] = 4;
        counts[rowOf("edB50")] = 1;
        QCOMPARE(entry.counts, counts);
        // 13550 - 14000 = -450: the sign tells a shortage from an excess, where the window uses
        // words.
        QCOMPARE(printed->difference(), -450);
        QVERIFY(printed->split());
        // The split exists because 45,50 can be made from the pieces; the bank gets the rest,
        // 13550 - 4550 = 9000.
        QCOMPARE(printed->bankAmount(), 9000);
    }

    void copyOnTheClipboard()
    {
        // Put there first, so that what is read later cannot be left over from another test.
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        QString status;
        QVERIFY(openClosing([&](TfrmCloture &window) {
            const ClosingForm &f = window.form();
            type(f.edEtablissement, QStringLiteral("Boulangerie du Port"));
            type(f.edFondDeCaisse, QStringLiteral("45,50"));
            type(f.edMontantAttendu, QStringLiteral("140"));
            // Pasted into the observations: a tab and line breaks.
            f.mmObservations->setFocus(Qt::TabFocusReason);
            // Inserted as a paste would, since a typed Tab would leave the field. The tab and both
            // kinds of line break would split the table's row if they were copied as they are.
            f.mmObservations->insertPlainText(
                QStringLiteral("Pièce\tétrangère\nmise à part\r\nvoir caisse 1"));
            press(window, Qt::Key_C, f.btnCopier);
            // Read while the window is open; the label is gone once openClosing() returns.
            status = f.lblStatut->text();
        }));
        QCOMPARE(status, QStringLiteral("La clôture a été copiée dans le presse-papiers."));
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasText() && data->hasHtml());
        QList<QStringList> rows;
        // The plain text is a table for a spreadsheet: a line feed ends a row, a tab separates
        // cells.
        for (const QString &line : data->text().split(u'\n'))
            rows << line.split(u'\t');
        // Finds a row by its first cell, the first one if the name occurs twice. A missing row
        // gives an empty list, which then fails the comparison with a readable message.
        const auto find = [&rows](const QString &first) -> QStringList {
            for (const QStringList &row : rows)
                if (row.first() == first)
                    return row;
            return {};
        };
        QCOMPARE(rows.first(), QStringList{QStringLiteral("Bordereau de clôture de caisse")});
        QCOMPARE(find(QStringLiteral("Établissement")),
                 (QStringList{QStringLiteral("Établissement"), QStringLiteral("Boulangerie du Port")}));
        // Figures as plain numbers with the user's decimal separator (the
        // fixture's "."), no grouping and no currency sign.
        QCOMPARE(find(QStringLiteral("Billet de 20 euros")),
                 (QStringList{"Billet de 20 euros", "4", "80.00", "2", "40.00", "2", "40.00"}));
        // Numbers of pieces and amounts alternate: 2 + 3 + 4 + 1 = 10 counted for 135.50, 2 + 3 +
        // 2 = 7 kept for 45.50, and 3 banked for 90.00.
        QCOMPARE(find(QStringLiteral("Total")),
                 (QStringList{"Total", "10", "135.50", "7", "45.50", "3", "90.00"}));
        QCOMPARE(find(QStringLiteral("Total compté")), (QStringList{"Total compté", "135.50"}));
        QCOMPARE(find(QStringLiteral("Fond de caisse conservé")),
                 (QStringList{"Fond de caisse conservé", "45.50"}));
        QCOMPARE(find(QStringLiteral("Montant attendu")), (QStringList{"Montant attendu", "140.00"}));
        // The écart has the signed figure for calculation and then the words for reading; the
        // words keep their French form and its comma.
        QCOMPARE(
            find(QStringLiteral("Écart")),
            (QStringList{"Écart", "-4.50", QStringLiteral("Manquant de ") + money(QStringLiteral("4,50"))}));
        // The empty cell keeps the amount in the slip's third column, under its own heading.
        QCOMPARE(find(QStringLiteral("Total de la remise")),
                 (QStringList{"Total de la remise", "", "90.00"}));
        // The observations in one cell of their row, whatever was typed.
        QCOMPARE(find(QStringLiteral("Observations")),
                 (QStringList{"Observations", "Pièce étrangère / mise à part / voir caisse 1"}));
        QCOMPARE(rows.last(), QStringList{QString()}); // the text ends with its last row's line feed
        QCOMPARE(rows.at(rows.size() - 2), QStringList{kassando::programTitle()});

        // The deposit slip, under its own heading: each note and coin banked
        // with its count and its amount (count × face, here), then its totals.
        const qsizetype slipAt = rows.indexOf(QStringList{
            QStringLiteral("Remise en banque"), QStringLiteral("Nombre"), QStringLiteral("Montant")});
        // Not found would give -1, and the slip has to come after the title and the count anyway.
        QVERIFY(slipAt > 0);
        QList<QStringList> slip;
        // Reads up to the next empty row, which ends the slip; the bound on the size covers a slip
        // that nothing follows.
        for (qsizetype r = slipAt + 1; r < rows.size() && rows[r] != QStringList{QString()}; ++r)
            slip << rows[r];
        // Largest note first. A denomination with nothing to bank has no line, but the subtotal of
        // the coins stays, at 0.00.
        QCOMPARE(slip, (QList<QStringList>{{"Billet de 50 euros", "1", "50.00"},
                                           {"Billet de 20 euros", "2", "40.00"},
                                           {"Billets", "", "90.00"},
                                           {"Pièces", "", "0.00"},
                                           {"Total de la remise", "", "90.00"}}));
        QVERIFY(rows.contains(QStringList{QStringLiteral(
            "Arrêté la présente caisse à la somme de cent trente-cinq euros et cinquante centimes.")}));
        // The HTML shows money as money and carries the number for a spreadsheet.
        const QString html = data->html();
        // The cell shows "135,50 €", which a spreadsheet could take for text; the bare number
        // travels beside it in an attribute, with a point for the decimals.
        QVERIFY2(html.contains(QStringLiteral("sdval=\"135.50\"")), qPrintable(html));
        QVERIFY(html.contains(QStringLiteral("x:num=\"-4.50\"")));
        // The angle brackets on both sides make sure that the amount fills its cell alone.
        QVERIFY(html.contains(QStringLiteral(">") + money(QStringLiteral("135,50")) + QStringLiteral("<")));
        QVERIFY(html.contains(QStringLiteral("Boulangerie du Port")));

        // Counts and amounts stand right, and so does the title of their
        // column; the names stand left, and so do the texts that end their
        // row in a column of figures (the amounts in words), which run on
        // to the right.
        static const QRegularExpression htmlRow(QStringLiteral("<tr>(.*?)</tr>"),
                                                QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression htmlCell(QStringLiteral("<td([^>]*)>(.*?)</td>"));
        static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
        // Keeps the attributes beside the text, because the alignment below is judged by what a
        // cell holds.
        QList<QList<std::pair<QString, QString>>> cells; // attributes and text
        for (const QRegularExpressionMatch &r : htmlRow.globalMatch(html)) {
            QList<std::pair<QString, QString>> row;
            for (const QRegularExpressionMatch &c : htmlCell.globalMatch(r.captured(1))) {
                QTextDocument text;
                // The cell's own markup and entities are resolved here, so the lengths measured
                // later are those of the visible text.
                text.setHtml(c.captured(2));
                row.append({c.captured(1), text.toPlainText()});
            }
            cells << row;
        }
        int numbers = 0;
        for (const auto &row : cells)
            for (qsizetype c = 0; c < row.size(); ++c) {
                const auto &[attributes, text] = row[c];
                // This attribute is what marks a cell as a figure, so any new figure is covered
                // without being named here.
                if (attributes.contains(QStringLiteral("sdval="))) {
                    ++numbers;
                    QVERIFY2(attributes.contains(QStringLiteral("align=\"right\"")), qPrintable(attributes));
                }
                if (text == QStringLiteral("Billet de 20 euros") || text == QStringLiteral("Coupure"))
                    QVERIFY2(attributes.contains(QStringLiteral("align=\"left\"")), qPrintable(attributes));
                if (text == QStringLiteral("Compté") || text == QStringLiteral("Montant remis"))
                    QVERIFY2(attributes.contains(QStringLiteral("align=\"right\"")), qPrintable(attributes));
                if (text.startsWith(QStringLiteral("quatre euros")) ||
                    text.startsWith(QStringLiteral("Manquant de")))
                    QVERIFY2(attributes.contains(QStringLiteral("align=\"left\"")), qPrintable(attributes));
            }
        // Guards the loop itself: if the patterns stopped matching, no cell would be checked and
        // the test would pass on nothing.
        QVERIFY(numbers > 40);

        // Each column as wide as its widest cell, a text that ends its row
        // counting at most 28 characters (a longer one wraps in the
        // spreadsheet); a row of one cell (the title, a sentence, the
        // program) widens nothing.
        static const QRegularExpression col(QStringLiteral("<col width=\"(\\d+)\">"));
        QList<int> widths;
        for (const QRegularExpressionMatch &m : col.globalMatch(html))
            widths << m.captured(1).toInt();
        // The name, then a number and an amount for each of counted, kept and banked: 1 + 3 × 2 =
        // 7.
        QCOMPARE(widths.size(), 7);
        // Works out from the cells themselves how many characters each column needs, to compare
        // with the widths the HTML declares.
        QList<qsizetype> widest(widths.size(), 0);
        // The test on the row's size sits in the loop's condition, so a row of one cell is passed
        // over whole.
        for (const auto &row : cells)
            for (qsizetype c = 0; row.size() > 1 && c < row.size(); ++c)
                widest[c] = std::max(widest[c],
                                     c + 1 == row.size() && !row[c].first.contains(QStringLiteral("sdval="))
                                         ? std::min(row[c].second.size(), qsizetype(28))
                                         : row[c].second.size());
        // The longest name has 34 characters and its row goes on after it, so the limit of 28 does
        // not touch it.
        QCOMPARE(widest[0], qsizetype(QStringLiteral("Remise en banque en toutes lettres").size()));
        QCOMPARE(widest[1], qsizetype(28)); // the amounts in words, the observations
        // For the 34 characters of the first column the width must lie between 34 × 6 = 204 and 34
        // × 9 + 24 = 330 pixels; for 28 characters, between 168 and 276.
        for (qsizetype c = 0; c < widths.size(); ++c) {
            // About 6 to 9 pixels a character of 10-point type, and room around.
            QVERIFY2(widths[c] >= widest[c] * 6 && widths[c] <= widest[c] * 9 + 24,
                     qPrintable(QStringLiteral("column %1: %2 px for %3 characters")
                                    .arg(c)
                                    .arg(widths[c])
                                    .arg(widest[c])));
            // Beyond the range, the order must hold: a column with a longer text is strictly wider
            // than one with a shorter text.
            for (qsizetype d = 0; d < widths.size(); ++d)
                if (widest[c] > widest[d])
                    QVERIFY(widths[c] > widths[d]);
        }
    }

    // The bordereau in a real PDF, read back by pdftotext.
    void bordereauInAPdf()
    {
        Entry entry;
        entry.shop = QStringLiteral("Boulangerie du Port");
        entry.till = QStringLiteral("Caisse 2");
        entry.day = QDate(2027, 1, 1);
        // Drawn up 35 minutes after midnight, so the day being closed and the date of the document
        // differ and cannot be confused on paper.
        entry.moment = QDateTime(QDate(2027, 1, 2), QTime(0, 35));
        entry.floatToKeep = 15000;
        entry.expected = 141826;
        entry.countedBy = QStringLiteral("Léa Martin");
        entry.verifiedBy = QStringLiteral("Marc Petit");
        entry.observations = QStringLiteral("Une pièce étrangère mise à part.");
        // One number for each denomination, from 1 cent up to 500 euros; the last is zero.
        entry.counts = {6, 5, 4, 6, 9, 10, 13, 9, 7, 9, 10, 9, 4, 1, 0}; // 1 413,76 €
        const Closing closing(entry);
        QCOMPARE(closing.counted(), 141376);

        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("cloture.pdf"));
        {
            // The painter and the writer live in this block so that both are finished at its end,
            // painter first: the PDF is complete only then, and it is read right after.
            QPdfWriter writer(pdf);
            // The page and its resolution are set before the painter starts, since the layout is
            // computed from them.
            writer.setPageLayout(ClosingPage::pageLayout());
            writer.setResolution(300);
            QPainter painter(&writer);
            ClosingDocument(closing, kassando::programTitle()).paint(painter, 0, writer);
        }
#ifdef Q_OS_WIN
        // Under Wine a Windows program cannot start Debian's pdftotext: the
        // Windows run checks that the file is a PDF of one page, and the
        // Linux run of this same test reads its text back.
        QCOMPARE(test::pdfPages(pdf), 1);
#else
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext is needed (Debian package poppler-utils)");
        QProcess reader;
        // Keeps what stands on one line of paper on one line of text, so a row of the table can be
        // compared as a whole.
        reader.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(reader.waitForFinished(30000));
        QCOMPARE(reader.exitCode(), 0);
        const QString text = QString::fromUtf8(reader.readAllStandardOutput());
        // pdftotext ends each page with a form feed, so their number is the number of pages.
        QCOMPARE(text.count(QChar(u'\f')), 1); // one page
        // Reduces the gaps between columns to one space, and then the special spaces too, so that
        // the lines below can be written plainly.
        QString simplified = text.simplified();
        simplified.replace(nnbsp, QStringLiteral(" ")).replace(nbsp, QStringLiteral(" "));
        // A row of the count reads: name, number counted, amount, number kept, number banked.
        // "Billet de 100 euros 4 400,00 € 0 4" is four notes worth 400 euros, none kept, all four
        // banked.
        const QStringList expected = {
            "Bordereau de clôture de caisse",
            "Établissement : Boulangerie du Port — Caisse : Caisse 2",
            "Journée : vendredi 1er janvier 2027",
            "Établi le samedi 2 janvier 2027 à 0 h 35",
            "Coupure Compté Montant À conserver À remettre en banque",
            "Pièce de 1 centime 6 0,06 €",
            "Billet de 100 euros 4 400,00 € 0 4",
            "Billet de 200 euros 1 200,00 € 0 1",
            "Total 102 1 413,76 € 150,00 € 1 263,76 €",
            "Remise en banque",
            "Billet de 50 euros 9 450,00 €",
            "Billets 1 260,00 €",
            "Pièces 3,76 €",
            "Total de la remise 1 263,76 €",
            "Remise en banque en toutes lettres : mille deux cent soixante-trois euros et soixante-seize "
            "centimes.",
            "Montant attendu : 1 418,26 €",
            "Écart : Manquant de 4,50 €",
            "Montant attendu en toutes lettres : mille quatre cent dix-huit euros et vingt-six centimes.",
            "Écart en toutes lettres : Manquant de quatre euros et cinquante centimes.",
            "Arrêté la présente caisse à la somme de mille quatre cent treize euros et soixante-seize "
            "centimes.",
            "Compté par : Léa Martin",
            "Vérifié par : Marc Petit",
            "Signature :",
            "Observations : Une pièce étrangère mise à part.",
            kassando::programTitle(),
        };
        // The whole text goes into the message, because a missing line is usually there in a
        // slightly different form.
        for (const QString &line : expected)
            QVERIFY2(simplified.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + text));

        // The deposit slip lists each coin banked with its count and amount,
        // as many as the count table sends to the bank (its last column),
        // and leaves out what it sends none of.
        const qsizetype slipAt = text.indexOf(QStringLiteral("Récapitulatif"));
        QVERIFY(slipAt > 0);
        QString table = text.first(slipAt);
        QString slip = text.mid(slipAt);
        // The line breaks are kept here, unlike above, because the patterns below are anchored to
        // the start of a line.
        for (QString *part : {&table, &slip})
            part->replace(nnbsp, QStringLiteral(" ")).replace(nbsp, QStringLiteral(" "));
        // The face value is in cents, to check amounts without fractions.
        const std::pair<const char *, int> coins[] = {
            {"Pièce de 1 centime", 1},    {"Pièce de 2 centimes", 2},   {"Pièce de 5 centimes", 5},
            {"Pièce de 10 centimes", 10}, {"Pièce de 20 centimes", 20}, {"Pièce de 50 centimes", 50},
            {"Pièce de 1 euro", 100},     {"Pièce de 2 euros", 200}};
        int listed = 0;
        for (const auto &[name, face] : coins) {
            // Matches a full row of the count: name, number, amount, number kept, number banked.
            // Only the last is captured, and "$" makes sure that it is the last column.
            const QRegularExpression row(
                QStringLiteral("^\\s*") + QString::fromUtf8(name) +
                    QStringLiteral("\\s+\\d+\\s+[\\d ]+,\\d\\d €\\s+\\d+\\s+(\\d+)\\s*$"),
                QRegularExpression::MultilineOption);
            const QRegularExpressionMatch inTable = row.match(table);
            QVERIFY2(inTable.hasMatch(), qPrintable(QString::fromUtf8(name) + u'\n' + table));
            const int banked = inTable.captured(1).toInt();
            // Matches a line of the slip: name, number of coins, then the euros and the cents of
            // the amount apart.
            const QRegularExpression onSlip(QStringLiteral("^\\s*") + QString::fromUtf8(name) +
                                                QStringLiteral("\\s+(\\d+)\\s+(\\d+),(\\d\\d) €"),
                                            QRegularExpression::MultilineOption);
            const QRegularExpressionMatch line = onSlip.match(slip);
            // A coin that the table keeps entirely must not appear on the slip at all, not even
            // with a zero.
            if (banked == 0) {
                QVERIFY2(!line.hasMatch(), name);
                continue;
            }
            ++listed;
            QVERIFY2(line.hasMatch(), qPrintable(QString::fromUtf8(name) + u'\n' + slip));
            QCOMPARE(line.captured(1).toInt(), banked);
            // Puts the amount back together in cents: three coins of 50 would have to read 1,50,
            // that is 1 × 100 + 50 = 3 × 50.
            QCOMPARE(line.captured(2).toInt() * 100 + line.captured(3).toInt(), banked * face);
        }
        // Without this the loop could pass by finding nothing banked, and the slip's lines would
        // go unchecked.
        QVERIFY(listed >= 2); // this closing banks coins of several kinds
        QVERIFY(!slip.contains(QStringLiteral("Billet de 500 euros"))); // none of them, none banked
#endif
    }

    // The bordereau with texts too long for their places: a name of 60
    // characters, a word of 80 in the observations, a count of more than
    // 10^11 €. Read back from a real PDF, every word stays inside the
    // paper's margins, no word runs into another, the name keeps to its
    // column, and the long word is there whole, broken across lines.
    void bordereauKeepsLongTextsInside()
    {
        Entry entry;
        entry.shop = QStringLiteral("Boulangerie du Port");
        entry.till = QStringLiteral("Caisse 2");
        entry.day = QDate(2027, 1, 1);
        entry.moment = QDateTime(QDate(2027, 1, 2), QTime(0, 35));
        entry.countedBy = QStringLiteral("Marie-Bernadette Delacroix-Vandenberg de La Tour du Maubourg");
        // Confirms that the name has the length the test is about, should it ever be edited.
        QCOMPARE(entry.countedBy.size(), 60);
        entry.verifiedBy = QStringLiteral("Jean-Baptiste Montmorency-Laval de Saint-Exupéry Chateaubriand");
        // A reference of 80 capitals, wider than the line.
        const QString longWord = QStringLiteral("REF-") + QStringLiteral("MW").repeated(38);
        QCOMPARE(longWord.size(), 80);
        entry.observations =
            QStringLiteral("Référence de la remise\u202F: ") + longWord + QStringLiteral(" à garder.");
        // 200 000 001 notes of 500 euros are 100 000 000 500 euros; the other rows add their 1
        // 413,76.
        entry.counts = {6, 5, 4, 6, 9, 10, 13, 9, 7, 9, 10, 9, 4, 1, 200000001}; // 100 000 001 913,76 €
        entry.floatToKeep = 15000;
        entry.expected = 99999999999;
        const Closing closing(entry);
        // In cents, 10^13 is 10^11 euros, far beyond 32 bits: the total must have been added up in
        // a wider type.
        QVERIFY(closing.counted() >= Cents(10'000'000'000'000));

        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("cloture.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setPageLayout(ClosingPage::pageLayout());
            writer.setResolution(300);
            QPainter painter(&writer);
            // The number of the record is printed as well, so the page carries one more text that
            // could run into another.
            ClosingDocument(closing, kassando::programTitle(), QStringLiteral("Clôture n° 2027-000042"))
                .paint(painter, 0, writer);
        }
#ifdef Q_OS_WIN
        QCOMPARE(test::pdfPages(pdf), 1);
#else
        QSizeF page;
        const QList<PdfWord> words = pdfWords(pdf, &page);
        // Also catches a failed reading, for which pdfWords() returns an empty list, before the
        // page's size is used.
        QVERIFY(words.size() > 100);
        const qreal mm = 72 / 25.4;
        // The side margins are 20 mm each, with half a point of tolerance for rounding. The height
        // is the whole page, as only the sides are in question here.
        const QRectF margins(20 * mm - 0.5, 0, page.width() - 40 * mm + 1, page.height());
        for (const PdfWord &word : words)
            QVERIFY2(margins.contains(word.box), qPrintable(word.text));
        // No two words overprint.
        for (qsizetype i = 0; i < words.size(); ++i)
            for (qsizetype j = i + 1; j < words.size(); ++j) {
                // Compares each pair once. Neighbouring boxes may touch or share a sliver, so an
                // overlap counts only if it reaches half a point in both directions.
                const QRectF both = words[i].box.intersected(words[j].box);
                QVERIFY2(both.width() < 0.5 || both.height() < 0.5,
                         qPrintable(words[i].text + QStringLiteral(" over ") + words[j].text));
            }
        // The name that counted ends before the column of the one that checked.
        const auto first = [&words](const QString &text) {
            for (const PdfWord &word : words)
                if (word.text == text)
                    return word.box;
            return QRectF();
        };
        // This word opens the right-hand column, so its left edge is the limit for the name
        // printed on the left.
        const QRectF verified = first(QStringLiteral("Vérifié"));
        QVERIFY(!verified.isNull());
        // Gathers the name from its place on the page: the words that belong to it, from the line
        // of "Vérifié" down to 12 mm below, left of that column. It may be spread over several
        // lines.
        QString name;
        for (const PdfWord &word : words)
            if (entry.countedBy.contains(word.text) && word.box.top() >= verified.top() - 1 &&
                word.box.top() < verified.top() + 12 * mm && word.box.right() <= verified.left()) {
                name += word.text;
            }
        QString joined = entry.countedBy;
        // The words were joined without spaces, so the expected name loses its own before the
        // comparison.
        joined.remove(u' ');
        QCOMPARE(name, joined); // the whole name, in its column
        // Looks again at the first line alone, this time at words on either side of the limit.
        // Words of three letters or fewer are left out, since "de" occurs in both names.
        for (const PdfWord &word : words)
            if (entry.countedBy.contains(word.text) && word.text.size() > 3 &&
                qAbs(word.box.top() - verified.top()) < 1)
                QVERIFY2(word.box.right() <= verified.left(), qPrintable(word.text));
        // The long word whole, on the lines of the observations.
        QString observations;
        bool in = false;
        for (const PdfWord &word : words) {
            if (word.text == QStringLiteral("Observations"))
                in = true;
            else if (in && word.text == kassando::programTitle().split(u' ').first())
                break;
            else if (in)
                observations += word.text;
        }
        QVERIFY2(observations.contains(longWord), qPrintable(observations));
        // It did not fit one line: its pieces are words of their own.
        QVERIFY(std::none_of(words.begin(), words.end(),
                             [&](const PdfWord &word) { return word.text == longWord; }));
        // An ellipsis would mean that the text was cut, where it had room to go on to another
        // line.
        QVERIFY(!observations.contains(u'…'));
        // The absurd amount's figures are there whole.
        QString all;
        for (const PdfWord &word : words)
            all += word.text;
        // The spaces that group the thousands are removed, so the figure is found however it was
        // split into words.
        all.remove(nnbsp).remove(nbsp);
        QVERIFY(all.contains(QStringLiteral("100000001913,76€")));
        // The amount of the 500-euro row by itself: 200 000 001 × 500.
        QVERIFY(all.contains(QStringLiteral("100000000500,00€")));
#endif
    }

    // On paper, only the écart's line of the summary is bold, its label and
    // its figure alike; the other lines are set plain.
    void onlyTheEcartStandsOutInTheSummary()
    {
        Entry entry;
        entry.day = QDate(2027, 1, 2);
        entry.counts = {6, 5, 4, 6, 9, 10, 13, 9, 7, 9, 10, 9, 4, 1, 0};
        entry.floatToKeep = 15000;
        entry.expected = 141826;
        QImage image(2480 / 4, 3508 / 4, QImage::Format_RGB32);
        // A quarter of A4 at 300 dpi, so 75 dots to the inch. The size and the resolution together
        // give the layout its paper.
        image.setDotsPerMeterX(int(75 / 0.0254));
        image.setDotsPerMeterY(int(75 / 0.0254));
        const ClosingPage page(Closing(entry), kassando::programTitle(), image);
        // The texts as they stand on paper. The amounts occur elsewhere on the page too, so each
        // is looked up beside its own label.
        const std::pair<QString, QString> lines[] = {
            {QStringLiteral("Total compté"), money(QStringLiteral("1 413,76"))},
            {QStringLiteral("Fond de caisse conservé"), money(QStringLiteral("150,00"))},
            {QStringLiteral("Remise en banque"), money(QStringLiteral("1 263,76"))},
            {QStringLiteral("Montant attendu"), money(QStringLiteral("1 418,26"))},
            {QStringLiteral("Écart"), QStringLiteral("Manquant de ") + money(QStringLiteral("4,50"))},
        };
        for (const auto &[label, value] : lines) {
            const ClosingPage::Text *caption = nullptr;
            // The label on paper ends with a narrow space and a colon; asking for the exact text
            // keeps out the same words used as a heading or within a sentence.
            for (const ClosingPage::Text &t : page.texts())
                if (t.text == label + nnbsp + u':')
                    caption = &t;
            QVERIFY2(caption, qPrintable(label));
            const ClosingPage::Text *figure = nullptr;
            // Same height within half a dot means the same line, which tells the summary's total
            // from the equal figure under the count.
            for (const ClosingPage::Text &t : page.texts())
                if (t.text == value && qAbs(t.origin.y() - caption->origin.y()) < 0.5)
                    figure = &t;
            QVERIFY2(figure, qPrintable(value));
            // Checked in both directions: the écart must be bold, and each of the other lines must
            // not.
            const bool bold = label == QStringLiteral("Écart");
            QCOMPARE(caption->font.bold(), bold);
            QCOMPARE(figure->font.bold(), bold);
        }
    }

    // Observations that fill their lines exactly are printed whole, with no
    // "…"; one line more, and the last line says it was cut.
    void observationsCutOnlyWhenTheyDoNotFit_data()
    {
        // One paragraph takes one line, so this is the number of lines the observations need. The
        // interesting cases are 4, which just fills the room, and 5.
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<bool>("cut");
        QTest::newRow("one line") << 1 << false;
        QTest::newRow("every line, exactly") << 4 << false;
        QTest::newRow("one line more") << 5 << true;
    }

    void observationsCutOnlyWhenTheyDoNotFit()
    {
        QFETCH(int, paragraphs);
        QFETCH(bool, cut);
        Entry entry;
        entry.day = QDate(2027, 1, 2);
        entry.counts = {6, 5, 4, 6, 9, 10, 13, 9, 7, 9, 10, 9, 4, 1, 0};
        entry.floatToKeep = 15000;
        entry.expected = 141826;
        // Numbered paragraphs, short enough for one line each, so a line lost or out of order
        // would show.
        QStringList written;
        for (int p = 1; p <= paragraphs; ++p)
            written << QStringLiteral("Observation numéro %1.").arg(p);
        entry.observations = written.join(u'\n');
        QImage image(2480 / 4, 3508 / 4, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(75 / 0.0254));
        image.setDotsPerMeterY(int(75 / 0.0254));
        const ClosingPage page(Closing(entry), kassando::programTitle(), image);
        QStringList printedLines;
        // The role picks out the lines of the observations, whatever their position on the page.
        for (const ClosingPage::Text &t : page.texts())
            if (t.role == ClosingPage::Role::Note)
                printedLines << t.text;
        constexpr int kLines = 4; // what the bordereau gives the observations
        // Five paragraphs still give four lines: the fifth is not printed, and the fourth has to
        // show it.
        QCOMPARE(printedLines.size(), std::min(paragraphs, kLines));
        // The last line is left out here because it may carry the ellipsis; it is examined on its
        // own below.
        for (int l = 0; l + 1 < printedLines.size(); ++l)
            QCOMPARE(printedLines[l], written[l]);
        QCOMPARE(printedLines.last().endsWith(u'…'), cut);
        // With four paragraphs the fourth must be exactly as written: filling the last line is not
        // yet a reason to cut.
        if (!cut)
            QCOMPARE(printedLines.last(), written.last());
    }

    // On Letter paper, and at any resolution, every text stays inside the
    // margins and above the foot.
    void bordereauFitsThePaper_data()
    {
        // Letter is wider and shorter than A4, so it has the least height. The low resolution
        // checks that distances follow the device and are not fixed in dots.
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<int>("dpi");
        QTest::newRow("A4 at 300 dpi") << QPageSize::A4 << 300;
        QTest::newRow("Letter at 300 dpi") << QPageSize::Letter << 300;
        QTest::newRow("A4 at 96 dpi") << QPageSize::A4 << 96;
    }

    void bordereauFitsThePaper()
    {
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(int, dpi);
        Entry entry;
        entry.shop = QStringLiteral("Établissement au nom très long, avenue de la République prolongée");
        entry.day = QDate(2027, 1, 2);
        entry.moment = QDateTime(entry.day, QTime(20, 5));
        // The largest 32-bit number in every row gives very wide figures and a total that only a
        // wider type can hold.
        entry.counts.fill(2147483647);
        entry.floatToKeep = 9999999;
        entry.expected = 99999999999;
        // 36 characters 40 times over, 1440 in all: more than the lines reserved for the
        // observations can take.
        entry.observations = QString(QStringLiteral("Une longue observation qui revient. ")).repeated(40);
        const Closing closing(entry);
        const QSizeF points = QPageSize(paper).size(QPageSize::Point);
        // Points are 72 to the inch, so the size is scaled by dpi / 72: A4, 595 points wide, is
        // 2479 dots at 300 dpi.
        QImage image(QSize(int(points.width() * dpi / 72), int(points.height() * dpi / 72)),
                     QImage::Format_RGB32);
        image.setDotsPerMeterX(int(dpi / 0.0254));
        image.setDotsPerMeterY(int(dpi / 0.0254));
        const ClosingPage page(closing, kassando::programTitle(), image);
        // Dots per millimetre, about 11.8 at 300 dpi, so the limits below are the same distances
        // on paper in every case.
        const qreal mm = dpi / 25.4;
        qreal lowest = 0;
        for (const ClosingPage::Text &t : page.texts()) {
            // One millimetre less than the 20 mm of the margin, as tolerance. The next check does
            // the same on the right, where the width of the text counts too.
            QVERIFY2(t.origin.x() >= 19 * mm, qPrintable(t.text));
            QVERIFY2(t.origin.x() + t.width <= image.width() - 19 * mm, qPrintable(t.text));
            // The foot is kept out, since the rest of the page is measured against it.
            if (t.role != ClosingPage::Role::Foot)
                lowest = std::max(lowest, t.origin.y());
        }
        // The check after this one takes the last text for the foot, so that has to be established
        // first.
        QCOMPARE(page.texts().last().role, ClosingPage::Role::Foot);
        // At least 4 mm must separate the lowest text from the foot, even with the observations at
        // their longest.
        QVERIFY2(lowest < page.texts().last().origin.y() - 4 * mm, qPrintable(QString::number(lowest / mm)));
        // The observations were cut short on paper, and say so.
        bool cut = false;
        // One line of the observations ending in an ellipsis is enough: the reader of the paper
        // can see that there was more.
        for (const ClosingPage::Text &t : page.texts())
            cut = cut || (t.role == ClosingPage::Role::Note && t.text.endsWith(u'…'));
        QVERIFY(cut);
    }
};

KASSANDO_TEST_MAIN(TestClosingWindow)
#include "tst_closingwindow.moc"
