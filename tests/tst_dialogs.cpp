// The modal boxes and the central error display: what each box shows, how
// its keys and close box answer, and how an error escaping a handler is
// worded and contained.
#include "TestMain.h"
#include "base/Version.h"

#include "numbers/NumberText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/events/Application.h"
#include "platform/events/Dispatch.h"
#include "platform/events/ErrorDisplay.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

using namespace kassando;
using namespace kassando::platform;

namespace {
const QString kTitle = kassando::programTitle();
const QString kEmptyCount = QStringLiteral("'' n'est pas une valeur entière correcte.");
const QString kQuestion = QStringLiteral("Voulez-vous vraiment quitter le programme ?");

// Builds a run of digits without spaces, the same in each run of the tests. The step of 7 modulo
// 10 goes through all ten digits before it repeats: i = 0, 1, 2, 3 give 3, 0, 7, 4, and i = 10
// starts again at 3. A count of 0 gives an empty text.
QString digits(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text.append(QChar(u'0' + (i * 7 + 3) % 10));
    return text;
}

// What a real box showed once on screen.
struct ShownBox
{
    QRect geometry;  // the box on its screen
    QRect available; // the screen's available area
    int width = 0;
    QString text; // as the box holds it
    // Width of the text edit's viewport, without the frame or a visible scroll bar. The line
    // widths and the half-screen limit are compared with this one, while width is that of the
    // whole box.
    int textWidth = 0;
    int lines = 0;          // lines the text is laid out on
    bool fitsWidth = false; // no line wider than the text's place
    bool scrolls = false;
    QFont font;           // the text's
    QList<QRect> buttons; // in the box
    int result = -1;      // after Enter
};
} // namespace

// Works at two levels. The request tests install an answerer with recordDialogs and look at the
// DialogRequest alone. The box tests install an inspector, let runDialog open a MessageDialog, and
// measure it or press keys from inside that callback. Both hooks are set through static functions
// of DialogSeam, so they must be in place before the code under test raises a dialog.
class TestDialogs : public kassando::test::Fixture
{
    Q_OBJECT

    QList<DialogRequest> m_shown;

    // Empties the list first, so that m_shown[0] is the first request of the current test. The
    // answer is mrOk even to a Yes/No question, since the tests that use it look at what was asked
    // and not at what the answer leads to.
    void recordDialogs()
    {
        m_shown.clear();
        DialogSeam::setAnswerer([this](const DialogRequest &r) {
            m_shown.append(r);
            return int(mrOk);
        });
    }

private Q_SLOTS:
    // The rows lie on both sides of the full stop, U+002E. A text whose last character has a
    // higher code gets a full stop, the others stay as they are: '?' is U+003F, so "Vraiment ?"
    // becomes "Vraiment ?.", while '!' is U+0021 and ')' is U+0029, so those two texts do not
    // change.
    void fullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Erreur"
                                << "Erreur.";
        QTest::newRow("accented letter") << "Données lues à"
                                         << "Données lues à.";
        QTest::newRow("digit") << "Code 12"
                               << "Code 12.";
        QTest::newRow("question mark") << "Vraiment ?"
                                       << "Vraiment ?.";
        QTest::newRow("full stop") << "Fini."
                                   << "Fini.";
        QTest::newRow("closing parenthesis") << "Valeur (12)"
                                             << "Valeur (12)";
        QTest::newRow("apostrophe") << "'abc'"
                                    << "'abc'";
        QTest::newRow("exclamation mark") << "Attention !"
                                          << "Attention !";
        QTest::newRow("comma") << "un,"
                               << "un,";
        QTest::newRow("hyphen") << "un-"
                                << "un-";
        QTest::newRow("space") << "fin "
                               << "fin ";
        QTest::newRow("control character") << "fin\n"
                                           << "fin\n";
        // U+002F is the first code that gets the full stop. With the hyphen, U+002D, and the full
        // stop itself it pins the limit to the exact character.
        QTest::newRow("slash (just above the full stop)") << "a/"
                                                          << "a/.";
        // There is no last character to judge here, and the text must stay empty instead of
        // becoming a lone full stop.
        QTest::newRow("empty") << ""
                               << "";
    }
    void fullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorDisplay::boxText(message), shown);
    }

    // The flag picks the parser, as whole numbers and amounts have their own wording. The
    // offending text is quoted as typed, so empty input shows as two apostrophes with nothing
    // between them.
    void conversionErrorIsShownWithFullStopAndTitle_data()
    {
        QTest::addColumn<bool>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("count 12a") << true << "12a"
                                   << "'12a' n'est pas une valeur entière correcte.";
        QTest::newRow("count empty") << true << ""
                                     << "'' n'est pas une valeur entière correcte.";
        QTest::newRow("amount x") << false << "x"
                                  << "'x' n'est pas une valeur en virgule flottante correcte.";
    }
    void conversionErrorIsShownWithFullStopAndTitle()
    {
        QFETCH(bool, count);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        recordDialogs();
        // Becomes true only if the parser returns. The exception has to leave the lambda and be
        // caught by guard around it, which skips the rest of the handler.
        bool after = false;
        guard([&] {
            if (count)
                parseCount(text);
            else
                parseAmount(text);
            after = true;
        });
        QVERIFY2(!after, "the handler must end at the error");
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].kind, DialogKind::Error);
        QCOMPARE(m_shown[0].caption, kassando::programTitle());
        QCOMPARE(m_shown[0].text, shown);
        QCOMPARE(m_shown[0].buttons, QStringList{QStringLiteral("OK")});
    }

    void abortIsDroppedAndOtherErrorsShown()
    {
        recordDialogs();
        // EAbort ends a handler silently. The list is checked before the next two throws, because
        // they record into the same list.
        guard([] { throw EAbort(); });
        QVERIFY(m_shown.isEmpty());
        guard([] { throw std::runtime_error("Plus de mémoire"); });
        // An int carries no message, so the test asks for some text and not for a given wording.
        // It also shows that guard contains exceptions that do not derive from std::exception.
        guard([] { throw 42; });
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown[0].text, QStringLiteral("Plus de mémoire."));
        QVERIFY(!m_shown[1].text.isEmpty());
    }

    void showMessageAndConfirmationRequests()
    {
        recordDialogs();
        // The text ends in a letter and is still expected back unchanged: the full stop rule
        // belongs to errors, not to ShowMessage.
        ShowMessage(QStringLiteral("Valeur en Francs : 6.55 FF"));
        MessageDlg(QStringLiteral("Voulez-vous vraiment quitter le programme ?"), MsgDlgType::mtConfirmation,
                   mbYes | mbNo, 0);
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown[0].kind, DialogKind::Message);
        QCOMPARE(m_shown[0].caption, kassando::programTitle());
        QCOMPARE(m_shown[0].text, QStringLiteral("Valeur en Francs : 6.55 FF"));
        QCOMPARE(m_shown[0].buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(m_shown[1].kind, DialogKind::Confirmation);
        QCOMPARE(m_shown[1].caption, QStringLiteral("Confirmation"));
        // The ampersands mark the letters O and N, which realBoxAnswers presses. The order counts
        // as well, since Enter pressed at once takes the first button.
        QCOMPARE(m_shown[1].buttons, (QStringList{QStringLiteral("&Oui"), QStringLiteral("&Non")}));
    }

    // Shows a real box, measures it, then presses Enter.
    static ShownBox showReal(DialogKind kind, const QString &caption, const QString &text)
    {
        // Keeps its initial values if the box is never exposed. Zero lines and an empty text then
        // fail the callers' comparisons, so nothing passes unmeasured.
        ShownBox shown;
        // Runs while runDialog is still waiting on the box. What the callers need is copied into
        // shown here, because by the time runDialog returns the box has been closed.
        DialogSeam::setInspector([&shown](MessageDialog &box) {
            if (QTest::qWaitForWindowExposed(&box)) {
                shown.geometry = box.geometry();
                shown.available = box.screen()->availableGeometry();
                shown.width = box.width();
                if (const auto *edit = box.findChild<QTextEdit *>(QStringLiteral("text"))) {
                    shown.text = edit->toPlainText();
                    shown.font = edit->font();
                    shown.textWidth = edit->viewport()->width();
                    // Adds up laid-out lines, not paragraphs: a text without line breaks is a
                    // single block, and wrapping shows only in that block's line count.
                    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
                        shown.lines += b.layout()->lineCount();
                    // idealWidth is the width the laid-out text really takes. A hidden scroll bar
                    // alone would prove little, since it can be hidden by policy while a line is
                    // cut.
                    shown.fitsWidth = edit->document()->idealWidth() <= shown.textWidth &&
                                      !edit->horizontalScrollBar()->isVisible();
                    shown.scrolls = edit->verticalScrollBar()->isVisible();
                }
                for (const QPushButton *b : box.buttons())
                    shown.buttons << b->geometry();
            }
            // Pressed even if the exposure check failed, because without an answer runDialog would
            // go on waiting. The focused widget gets the key, as it would from a keyboard.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        // The button list is left empty, and the box is expected to bring the buttons of its kind,
        // such as Yes and No for a confirmation.
        shown.result = runDialog({kind, caption, text, {}});
        // The inspector captured shown by reference, and shown ends with this call.
        DialogSeam::reset();
        return shown;
    }

    // A box lays its text out on one line up to half the width of its
    // screen, and only then wraps; it is at least as wide as its caption
    // needs in the title bar, and its buttons stand apart.
    void textOnOneLineUpToHalfTheScreen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("oneLine");
        const QString longSentence =
            QStringLiteral("La caisse compte quinze coupures, huit pièces et sept billets. ")
                .repeated(6)
                .trimmed();
        QTest::newRow("error box, the empty count")
            << int(DialogKind::Error) << kTitle << kEmptyCount << true;
        QTest::newRow("confirmation") << int(DialogKind::Confirmation) << "Confirmation" << kQuestion << true;
        QTest::newRow("franc message")
            << int(DialogKind::Message) << kTitle << "Valeur en Francs : 0.32 FF" << true;
        // With a single character the text asks for almost no width, so this row shows that the
        // caption sets a minimum of its own.
        QTest::newRow("a short text under the caption") << int(DialogKind::Message) << kTitle << "1" << true;
        QTest::newRow("a long sentence wraps at half the screen")
            << int(DialogKind::Message) << kTitle << longSentence << false;
    }
    void textOnOneLineUpToHalfTheScreen()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(bool, oneLine);
        const ShownBox shown = showReal(DialogKind(kind), caption, text);
        QCOMPARE(shown.result, kind == int(DialogKind::Confirmation) ? int(mrYes) : int(mrOk));
        QCOMPARE(shown.text, text);
        QVERIFY(shown.fitsWidth);
        // Integer division, so a screen 1365 px wide gives 682. A wrapped text must have exactly
        // this width, not merely stay below it.
        const int half = shown.available.width() / 2;
        if (oneLine) {
            QCOMPARE(shown.lines, 1);
            QVERIFY(shown.textWidth <= half);
        } else {
            QVERIFY(shown.lines > 1);
            QCOMPARE(shown.textWidth, half);
        }
        // The window manager draws the caption in the title font, beside up
        // to four buttons (window icon, minimize, maximize, close).
        QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        // Bold letters are usually wider, so the estimate does not fall short where the title is
        // drawn in bold.
        titleFont.setBold(true);
        const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // Five title bar heights are added to the caption: one for each of the four buttons, taken
        // as square, and one more as margin.
        const int captionNeeds = QFontMetrics(titleFont).horizontalAdvance(caption) + 5 * bar;
        QVERIFY2(shown.width >= captionNeeds,
                 qPrintable(QStringLiteral("%1 < %2").arg(shown.width).arg(captionNeeds)));
        if (shown.buttons.size() == 2) {
            // QRect::right() is the last pixel inside the rectangle, hence the - 1: a button from
            // 10 to 89 and the next from 96 leave a gap of 6, not 7.
            const int gap = shown.buttons[1].left() - shown.buttons[0].right() - 1;
            QCOMPARE(gap, QApplication::style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
            QCOMPARE(shown.buttons[0].width(), shown.buttons[1].width());
        }
    }

    // The text is in the desktop's message-box font, as Qt reports it for
    // QMessageBox, larger or smaller than the program's, and the box keeps
    // its width rules with it: one line, none of it cut.
    void textInTheDesktopMessageBoxFont_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::newRow("larger than the program's font, 20 px") << 20;
        QTest::newRow("smaller than the program's font, 8 px") << 8;
    }
    void textInTheDesktopMessageBoxFont()
    {
        QFETCH(int, pixels);
        const QFont before = QApplication::font("QMessageBox");
        // The font is set for the whole application. The guard puts it back even when a failing
        // QCOMPARE returns early, so later tests do not inherit it.
        const auto restore = qScopeGuard([&before] { QApplication::setFont(before, "QMessageBox"); });
        QFont desktop(QStringLiteral("DejaVu Serif"));
        // Set in pixels because pixelSize() is compared below, and it returns -1 for a font sized
        // in points.
        desktop.setPixelSize(pixels);
        QApplication::setFont(desktop, "QMessageBox");

        const QString text = QStringLiteral("Valeur en Francs : 6,55 FF");
        const ShownBox shown = showReal(DialogKind::Message, kTitle, text);
        QCOMPARE(shown.font.family(), desktop.family());
        QCOMPARE(shown.font.pixelSize(), pixels);
        QCOMPARE(shown.lines, 1);
        QVERIFY(shown.fitsWidth);
        QVERIFY(shown.textWidth >= QFontMetrics(desktop).horizontalAdvance(text));
        QVERIFY(shown.textWidth <= shown.available.width() / 2);
    }

    // The whole offending text, however long: a word wider than the box
    // breaks anywhere, and a text taller than the screen scrolls inside the
    // box while the icon and the buttons stay on screen. Enter closes it.
    void wholeTextHoweverLong_data()
    {
        QTest::addColumn<QString>("offending");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("a pasted 200-digit number") << digits(200) << false;
        QTest::newRow("a 20,000-character clipboard") << digits(20000) << true;
    }
    void wholeTextHoweverLong()
    {
        QFETCH(QString, offending);
        QFETCH(bool, scrolls);
        // The x keeps the quoted text from being a number. Neither case has a space inside the
        // quotes, so wrapping at words alone could not make it fit.
        const QString text =
            QStringLiteral("'") + offending + QStringLiteral("x' n'est pas une valeur entière correcte.");
        const ShownBox shown = showReal(DialogKind::Error, kTitle, text);
        QCOMPARE(shown.result, int(mrOk));
        QCOMPARE(shown.text, text);
        QVERIFY2(shown.fitsWidth, "no line is cut at the right");
        QVERIFY(shown.lines > 1);
        QCOMPARE(shown.scrolls, scrolls);
        QVERIFY(shown.available.contains(shown.geometry));
        // Button rectangles are relative to the box, so they are compared with a rectangle of its
        // size placed at the origin, not with its position on the screen.
        for (const QRect &button : shown.buttons)
            QVERIFY(QRect(QPoint(0, 0), shown.geometry.size()).contains(button));
    }

    // The real boxes, answered by real key presses once they are on screen.
    void realBoxAnswers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("keys"); // "enter", "escape", "close", "tab enter", a letter
        QTest::addColumn<int>("result");
        const int conf = int(DialogKind::Confirmation);
        const int msg = int(DialogKind::Message);
        const int err = int(DialogKind::Error);
        QTest::newRow("confirmation: Enter at once is Yes") << conf << "enter" << int(mrYes);
        QTest::newRow("confirmation: Escape is No") << conf << "escape" << int(mrNo);
        // The close box has a result of its own, different from Escape, so code that handles only
        // mrNo would miss it.
        QTest::newRow("confirmation: close box is Cancel") << conf << "close" << int(mrCancel);
        QTest::newRow("confirmation: Tab then Enter is No") << conf << "tab enter" << int(mrNo);
        QTest::newRow("confirmation: letter N is No") << conf << "n" << int(mrNo);
        QTest::newRow("confirmation: letter O is Yes") << conf << "o" << int(mrYes);
        QTest::newRow("message: Enter closes") << msg << "enter" << int(mrOk);
        QTest::newRow("message: Escape closes") << msg << "escape" << int(mrOk);
        QTest::newRow("message: close box closes") << msg << "close" << int(mrCancel);
        QTest::newRow("error box: Enter closes") << err << "enter" << int(mrOk);
        QTest::newRow("error box: Escape closes") << err << "escape" << int(mrOk);
    }
    void realBoxAnswers()
    {
        QFETCH(int, kind);
        QFETCH(QString, keys);
        QFETCH(int, result);
        bool inspected = false;
        bool defaultFocused = false;
        bool hasIcon = false;
        DialogSeam::setInspector([&](MessageDialog &box) {
            inspected = true;
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QVERIFY(box.isModal());
            // Read before any key is sent, since Tab moves the focus and closing the box ends it.
            // The checks follow once runDialog has returned.
            defaultFocused = box.buttons().constFirst()->hasFocus();
            hasIcon = box.findChild<QLabel *>(QStringLiteral("icon")) != nullptr;
            if (keys == QLatin1String("close"))
                box.close();
            else if (keys == QLatin1String("tab enter")) {
                // Tab moves the focus from Yes to No, so Return must go to the widget focused
                // after it, which is asked for again on the next line.
                QTest::keyClick(&box, Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            } else if (keys == QLatin1String("enter"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else if (keys == QLatin1String("escape"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                QTest::keyClick(QApplication::focusWidget(), keys.at(0).toLatin1());
        });
        const DialogKind k = DialogKind(kind);
        const int got = runDialog({k, QStringLiteral("Titre"), QStringLiteral("Texte"), {}});
        QVERIFY(inspected);
        QCOMPARE(got, result);
        QVERIFY2(defaultFocused, "the default button has the focus when the box opens");
        QCOMPARE(hasIcon, k != DialogKind::Message);
    }
};

KASSANDO_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
