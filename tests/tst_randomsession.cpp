// A long random session on the real counting window, reproducible from a
// seed: keystrokes of any character into any field, selections, Backspace
// and Delete, pastes of random text, cut and undo, clears by the button and
// by the menu, franc conversions, switches of the decimal separator between
// "." and ",", close requests answered No, and the about box opened and
// closed. Every box is answered at once and every sound recorded.
//
// After each action the window is compared with a model of the sheet that
// replays the same count changes by the rules of the counting sheet: the 31
// texts, and the boxes and sounds in their order. Besides, the invariants a
// user relies on are checked on their own:
// - a line total is the formatted product of its count whenever the count
//   text is a count and its row has been recomputed since the separator
//   last changed (a count field holding a non-count, or a line total
//   written under the other separator, legitimately disagree);
// - the grand total is the formatted sum of the line totals whenever every
//   line total reads as an amount and the grand total has run since the
//   separator last changed;
// - after a clear, all 31 fields hold "0" and the focus is in ed001.
//
// KASSANDO_SEED replays one seed, KASSANDO_ACTIONS sets the number of
// actions per seed. A failure names the seed, the action's index and the
// actions that led to it.
#include "TestMain.h"
#include "base/Version.h"
#include "tests/support/SheetTexts.h"
#include "ui/sheet/SheetRows.h"

#include "controls/Picture.h"
#include "numbers/Denominations.h"
#include "numbers/Francs.h"
#include "numbers/NumberText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Application.h"
#include "platform/events/Edit.h"
#include "platform/system/Sound.h"
#include "ui/sheet/TfrmKassando.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <random>

using namespace kassando;
using namespace kassando::platform;

namespace {

// Used when KASSANDO_ACTIONS is unset, is not a number or is not positive.
constexpr int kDefaultActions = 2000;
const QString kZero = QStringLiteral("0");
const QString kTitle = kassando::programTitle();
const QString kQuitQuestion = QStringLiteral("Voulez-vous vraiment quitter le programme ?");

// The text goes into the message raw, control characters included. compareWithModel() compares
// whole events, so the wording here must match the window's box to the letter.
QString countError(const QString &text)
{
    return QStringLiteral("'") + text + QStringLiteral("' n'est pas une valeur entière correcte.");
}

QString amountError(const QString &text)
{
    return QStringLiteral("'") + text +
           QStringLiteral("' n'est pas une valeur en virgule flottante correcte.");
}

QString boxEvent(DialogKind kind, const QString &caption, const QString &text)
{
    // The kind's integer value is the index, so the names must stand in the order of DialogKind,
    // and a new kind needs a name here.
    static const char *const names[] = {"message", "confirmation", "error", "application error"};
    // The three texts go in with one arg() call, which substitutes in a single pass: a "%1" pasted
    // into a count field and quoted in a box text is not taken for a placeholder.
    return QStringLiteral("box %1 [%2] %3").arg(QLatin1String(names[int(kind)]), caption, text);
}

QString beepEvent(unsigned type)
{
    return QStringLiteral("beep %1").arg(type);
}

// An error is expected as a box alone, with no beep before it, unlike the franc message and the
// close question.
QString errorEvent(const QString &text)
{
    return boxEvent(DialogKind::Error, kTitle, text);
}

// Printable form of a text for failure messages: control characters and
// anything outside ASCII as \uXXXX.
QString visible(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// When the text is not a count, count keeps the value it had, so callers set it first. An
// exception other than EConvertError passes through and ends the action as a failure in session().
bool parsesAsCount(const QString &text, std::int32_t &count)
{
    try {
        count = parseCount(text);
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

// When the text is not an amount, value keeps what the caller put in it. The reading follows the
// separators in force at the moment of the call, so the same text can pass before a switch and
// fail after it.
bool parsesAsAmount(const QString &text, long double &value)
{
    try {
        value = parseAmount(text);
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

QString lineTotalOf(std::size_t row, std::int32_t count)
{
    // The count is widened before the product, so a count such as 2147483647 cannot overflow
    // 32-bit arithmetic. The model and checkInvariants() both take their expected line totals from
    // here.
    return formatGeneral(static_cast<long double>(count) * kDenominations[row].faceValue);
}

// The counting sheet by its rules: field writes that run handlers only when
// the text changes, the row recomputation, the grand total, the clear
// command and the franc conversion, with the boxes and sounds they give.
class SheetModel
{
public:
    // Indexed like the window's rows, the kCoinCount coins first; clear() depends on that split.
    std::array<QString, kRowCount> counts;
    std::array<QString, kRowCount> totals;
    QString grandTotal = kZero;
    // What the current action should give, in order. session() empties it before each replay,
    // while the texts above live on through the whole session.
    QStringList events;

    // The model starts as a new window must look, with "0" everywhere; a window that opened
    // otherwise would fail at the first comparison.
    SheetModel()
    {
        counts.fill(kZero);
        totals.fill(kZero);
    }

    // The user changed a count field's text: its row handler runs.
    void countChanged(std::size_t row, const QString &text)
    {
        // The text is stored before it is parsed, since the field keeps what was typed even when
        // it is no count.
        counts[row] = text;
        std::int32_t count = 0;
        if (!parsesAsCount(text, count)) {
            // A non-count stops here and leaves both totals alone: going from "5" to "5a" gives
            // one error box, and the line total stays that of 5.
            events << errorEvent(countError(text));
            return;
        }
        writeTotal(row, lineTotalOf(row, count));
    }

    // The order of the writes shows in the boxes. Each total that changes runs the sum, which
    // complains of the first total it cannot read. Say rows 0 and 1 hold totals unreadable since a
    // separator switch: resetting row 0 gives one box, about row 1, and resetting row 1 then gives
    // none. Other loops or another order would give other boxes.
    void clear()
    {
        for (std::size_t i = 0; i < kCoinCount; ++i)
            writeCount(i, kZero);
        for (std::size_t i = 0; i < kCoinCount; ++i)
            writeTotal(i, kZero);
        for (std::size_t i = kCoinCount; i < kRowCount; ++i)
            writeCount(i, kZero);
        // Written directly, with no sum run, and ahead of the remaining line totals; one of those
        // that still differed from "0" would run the sum after it.
        grandTotal = kZero;
        for (std::size_t i = kCoinCount; i < kRowCount; ++i)
            writeTotal(i, kZero);
    }

    void francConversion()
    {
        // The conversion starts from the text of the grand total, not from a number kept aside.
        // After a separator switch that text may no longer read as an amount, and the error box
        // then takes the place of both the beep and the message.
        long double total = 0;
        if (!parsesAsAmount(grandTotal, total)) {
            events << errorEvent(amountError(grandTotal));
            return;
        }
        // The amount is narrowed to double before the conversion; this rounding can reach the
        // digits shown, so it has to agree with the window's.
        const double francs = eurosToFrancs(static_cast<double>(total));
        events << beepEvent(MB_OK)
               << boxEvent(DialogKind::Message, kTitle,
                           QStringLiteral("Valeur en Francs : ") + formatGeneral(francs) +
                               QStringLiteral(" FF"));
    }

    // The sound comes before the question. The sheet itself does not change, as the session
    // answers No or Cancel.
    void closeRequest()
    {
        events << beepEvent(MB_ICONQUESTION)
               << boxEvent(DialogKind::Confirmation, QStringLiteral("Confirmation"), kQuitQuestion);
    }

private:
    void writeCount(std::size_t row, const QString &text)
    {
        // Writing the text already there runs no handler, so clearing a count that is "0" gives
        // neither a box nor a new sum.
        if (counts[row] != text)
            countChanged(row, text);
    }

    void writeTotal(std::size_t row, const QString &text)
    {
        // An equal total stops the chain: changing a count from "2" to "02" gives the same line
        // total, so no sum runs, and no error box appears even if another line total is
        // unreadable.
        if (totals[row] == text)
            return;
        // Stored before the sum runs, because the sum reads it back from totals.
        totals[row] = text;
        runGrandTotal();
    }

    // Adds the line totals from their texts, in row order. The first one that does not read as an
    // amount gives one box and ends the run, leaving the grand total at its former text.
    void runGrandTotal()
    {
        long double sum = 0;
        for (std::size_t i = 0; i < kRowCount; ++i) {
            long double value = 0;
            if (!parsesAsAmount(totals[i], value)) {
                events << errorEvent(amountError(totals[i]));
                return;
            }
            // Each line is rounded to double, the sum is kept in long double, and the result is
            // rounded to double again. These steps decide the last digits; checkInvariants()
            // repeats them and must change with them.
            const double line = static_cast<double>(value);
            sum = i == 0 ? static_cast<long double>(line) : sum + static_cast<long double>(line);
        }
        grandTotal = formatGeneral(static_cast<double>(sum));
    }
};

// Texts for pastes and keystrokes: the counts and non-counts that matter,
// and random mixtures of every kind of character.
class TextSource
{
public:
    // One generator feeds both the choice of actions and their texts, so a draw added, removed or
    // moved changes everything that follows it for a given seed.
    explicit TextSource(std::uint64_t seed) : m_random(seed) {}

    // Gives 0 to n - 1; n must be at least 1, as 0 would divide by zero. The plain remainder is
    // used because the standard fixes the output of mt19937_64 but not that of its distributions,
    // so a seed draws the same numbers with every standard library.
    int below(int n) { return int(m_random() % std::uint64_t(n)); }
    bool chance(int percent) { return below(100) < percent; }

    QChar character()
    {
        // The ten digits stand four times, making 40 of the 56 characters digits; with an even
        // choice, typed texts would seldom be counts.
        static const QString common =
            QStringLiteral("0123456789012345678901234567890123456789-+$xX aAfFgG.,eE");
        static const char16_t rare[] = {
            u'\t', u'\n', u'\r', u'\0', u'\u00A0', u'\u202F',        u'\u0663',        u'\uFF11',
            u'é',  u'€',  u'\'', u'%',  u'"',      char16_t(0xD800), char16_t(0xDC00), u'\u200B'};
        if (chance(85))
            return common.at(below(int(common.size())));
        // Reached in 15 draws of 100, shared equally between the listed characters and the whole
        // range below.
        if (chance(50))
            return QChar(rare[below(int(std::size(rare)))]);
        // Gives U+0001 to U+FFFD, lone surrogates included; the null character comes only from the
        // rare list.
        return QChar(char16_t(1 + below(0xFFFD)));
    }

    QString text()
    {
        static const QStringList listed = {
            // counts
            "0", "-0", "007", "  12", "+5", "-5", "2147483647", "-2147483648", "$1F", "x1f", "X1F", "0x1F",
            "0X1f", " $10", "$FFFFFFFF", "$0FFFFFFFF", "$7FFFFFFF", "$80000000", "0x10", "4294968", "-99",
            "-1073741823", "123456789", "3",
            // non-counts
            "", " ", "-", "+", "$", "x", "0x", "12 ", "1 2", "- 5", "--5", "+-5", "1.5", "1,5", "1e3", "5a",
            "0A", "2147483648", "-2147483649", "21474836470", "$100000000", "-$10", "-0x10", "00x1", "$G",
            "\t5", "abc", "12,5", "INF", "NAN", "1E15", "\u00A05", "\u0663"};
        // Half of the texts come from the list, a quarter are mixtures of 0 to 8 characters,
        // possibly empty, and a quarter are runs of digits.
        switch (below(4)) {
        case 0:
        case 1:
            return listed.at(below(int(listed.size())));
        case 2: {
            QString t;
            const int length = below(9);
            for (int i = 0; i < length; ++i)
                t += character();
            return t;
        }
        default: {
            // A long run of digits, perhaps signed or prefixed.
            static const QStringList heads = {"", "-", "+", "$", "0x", " "};
            QString t = heads.at(below(int(heads.size())));
            // One run in ten may reach 400 digits, the others at most 25, so that counts within
            // range, just past it and far past it all occur.
            const int length = 1 + below(chance(10) ? 400 : 25);
            for (int i = 0; i < length; ++i)
                t += QChar(char16_t(u'0' + below(10)));
            return t;
        }
        }
    }

private:
    std::mt19937_64 m_random;
};

} // namespace

// While act() drives the window, the answerer, the sound recorder and the fields' signals note
// what happens. Only once it has returned does session() replay the noted changes on the
// SheetModel and compare the two. The window and the model both live through the whole seed, so a
// difference is caught at the action that caused it.
class TestRandomSession : public kassando::test::Fixture
{
    Q_OBJECT

    std::unique_ptr<TfrmKassando> w;
    QStringList m_events; // the boxes and sounds, as they came
    int m_confirmationAnswer = mrNo;

    // Which rows and whether the grand total have run since the separator
    // last changed, from the fields' own change notifications.
    std::array<bool, kRowCount> m_rowRan{};
    bool m_grandTotalRan = true;
    // One entry per change, in order: typing three characters can run a row's handler three times,
    // with a box each time. Changes made by a clear land here too but are not replayed, since
    // SheetModel::clear() makes those writes itself.
    QList<std::pair<std::size_t, QString>> m_countChanges; // during the current action

    QStringList texts() const { return test::sheetTexts(*w); }

    // Count and total of each row, then the grand total: the order must be that of
    // test::sheetTexts() and of fieldName(), as the lists are compared index by index.
    static QStringList texts(const SheetModel &m)
    {
        QStringList t;
        for (std::size_t i = 0; i < kRowCount; ++i)
            t << m.counts[i] << m.totals[i];
        t << m.grandTotal;
        return t;
    }

    // Even indexes are counts and odd ones line totals: 7 is the total of row 3, and with 15 rows,
    // 30 is the grand total.
    static QString fieldName(qsizetype index)
    {
        if (index == 2 * qsizetype(kRowCount))
            return QStringLiteral("edTotal");
        const SheetRow &d = kSheetRows[std::size_t(index / 2)];
        return QLatin1String(index % 2 ? d.totalName : d.countName);
    }

    Edit *field(const QString &name) const { return w->findChild<Edit *>(name); }

    // textChanged, unlike textEdited, also reports what the program writes, so handlers run by a
    // clear are seen as well. The connections belong to one window; setUp() makes them anew for
    // each.
    void watchFields()
    {
        for (std::size_t i = 0; i < kRowCount; ++i) {
            connect(w->countField(i), &QLineEdit::textChanged, this, [this, i](const QString &text) {
                m_rowRan[i] = true;
                m_countChanges.append({i, text});
            });
            connect(w->totalField(i), &QLineEdit::textChanged, this, [this] { m_grandTotalRan = true; });
        }
    }

    // ---- Actions -------------------------------------------------------------

    enum class Kind
    {
        // The values index the six counters in session(), and its closing report prints them in
        // this order. UserEdit also stands for actions that change no text, such as Tab or a
        // selection.
        UserEdit,
        Clear,
        Franc,
        Separator,
        About,
        CloseRequest
    };

    Edit *focusCountField(TextSource &src, QString &log)
    {
        const std::size_t row = std::size_t(src.below(int(kRowCount)));
        Edit *target = w->countField(row);
        // When the drawn row already has the focus, it is mostly left alone, so that the caret and
        // selection of earlier actions carry over. The second draw is made only in that case, so a
        // replay depends on the focus being the same too.
        if (QApplication::focusWidget() == target && src.chance(70))
            return target;
        log += QStringLiteral("focus %1 ").arg(target->objectName());
        if (src.chance(50)) {
            // A click places the caret where it lands.
            const int x = src.below(std::max(1, target->width()));
            log += QStringLiteral("by click at %1; ").arg(x);
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(x, target->height() / 2));
        } else {
            log += QStringLiteral("by Tab; ");
            target->setFocus(Qt::TabFocusReason); // selects the whole text
        }
        return target;
    }

    void typeCharacter(QWidget *target, QChar c)
    {
        const char16_t u = c.unicode();
        // Qt's letter keys carry the codes of the capitals, so "g" becomes Key_G. A character
        // outside printable ASCII has no key code here and reaches the field through the event's
        // text alone.
        const Qt::Key key = u >= u'0' && u <= u'9'   ? Qt::Key(u)
                            : u >= u'a' && u <= u'z' ? Qt::Key(u - u'a' + u'A')
                            : u >= 0x20 && u < 0x7F  ? Qt::Key(u)
                                                     : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
    }

    Kind act(TextSource &src, QString &log)
    {
        // One draw of 0 to 999 is held against rising bounds, so each branch's share is its bound
        // less the one before: typing has 330 in 1000, pasting 720 - 560 = 160, the about box the
        // last 15. Moving one bound changes the share of the next branch too.
        const int roll = src.below(1000);
        if (roll < 330) {
            Edit *target = focusCountField(src, log);
            QString typed;
            const int n = 1 + src.below(3);
            for (int i = 0; i < n; ++i)
                typed += src.character();
            // Logged before the keys are sent, so that if a handler throws, the failure report
            // still has the text.
            log += QStringLiteral("type %1").arg(visible(typed));
            for (const QChar c : typed)
                typeCharacter(target, c);
            return Kind::UserEdit;
        }
        if (roll < 450) {
            Edit *target = focusCountField(src, log);
            const bool backspace = src.chance(70);
            log += backspace ? QStringLiteral("Backspace") : QStringLiteral("Delete");
            QTest::keyClick(target, backspace ? Qt::Key_Backspace : Qt::Key_Delete);
            return Kind::UserEdit;
        }
        if (roll < 560) {
            Edit *target = focusCountField(src, log);
            switch (src.below(5)) {
            case 0:
                log += QStringLiteral("Ctrl+A");
                QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
                break;
            case 1:
                log += QStringLiteral("Home");
                QTest::keyClick(target, Qt::Key_Home, src.chance(50) ? Qt::ShiftModifier : Qt::NoModifier);
                break;
            case 2:
                log += QStringLiteral("End");
                QTest::keyClick(target, Qt::Key_End, src.chance(50) ? Qt::ShiftModifier : Qt::NoModifier);
                break;
            case 3:
                log += QStringLiteral("Shift+Left");
                QTest::keyClick(target, Qt::Key_Left, Qt::ShiftModifier);
                break;
            default: {
                // The start may be the very end of the text and the length may be 0: in a text of
                // 4 characters, start 4 leaves only length 0.
                const int start = src.below(int(target->text().size()) + 1);
                const int length = src.below(int(target->text().size()) - start + 1);
                log += QStringLiteral("select %1+%2").arg(start).arg(length);
                target->setSelection(start, length);
                break;
            }
            }
            return Kind::UserEdit;
        }
        if (roll < 720) {
            Edit *target = focusCountField(src, log);
            const QString text = src.text();
            log += QStringLiteral("paste %1").arg(visible(text));
            // The model is not given this text but what the field reported afterwards, so what the
            // field does with line breaks or with the selection it replaces needs no modelling.
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            return Kind::UserEdit;
        }
        if (roll < 770) {
            Edit *target = focusCountField(src, log);
            switch (src.below(3)) {
            case 0:
                log += QStringLiteral("cut");
                QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
                break;
            case 1:
                log += QStringLiteral("undo");
                QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
                break;
            default:
                log += QStringLiteral("redo");
                QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                break;
            }
            return Kind::UserEdit;
        }
        if (roll < 800) {
            log += QStringLiteral("Tab");
            if (QWidget *focused = QApplication::focusWidget())
                QTest::keyClick(focused, src.chance(50) ? Qt::Key_Tab : Qt::Key_Backtab);
            return Kind::UserEdit;
        }
        if (roll < 840) {
            // The read-only fields take no edit.
            const std::size_t row = std::size_t(src.below(int(kRowCount)));
            Edit *target = src.chance(20) ? w->edTotal() : w->totalField(row);
            QTest::mouseClick(target, Qt::LeftButton);
            const QString text = src.text();
            log += QStringLiteral("into read-only %1: type, Backspace, cut and paste %2")
                       .arg(target->objectName(), visible(text));
            QGuiApplication::clipboard()->setText(text);
            for (const QChar c : text.left(3))
                typeCharacter(target, c);
            QTest::keyClick(target, Qt::Key_Backspace);
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            // With no count change noted, the model stays as it was, and any text that got into
            // the read-only field shows up in compareWithModel().
            return Kind::UserEdit;
        }
        if (roll < 865) {
            log += QStringLiteral("clear by the button");
            QTest::mouseClick(w->form().btnEffacer, Qt::LeftButton);
            return Kind::Clear;
        }
        if (roll < 890) {
            log += QStringLiteral("clear by the menu");
            w->form().Effacer1->trigger();
            return Kind::Clear;
        }
        if (roll < 940) {
            log += QStringLiteral("franc conversion");
            QTest::mouseClick(w->form().Image2, Qt::LeftButton);
            return Kind::Franc;
        }
        if (roll < 970) {
            // Both separators are exchanged together, so they never coincide. No field is
            // rewritten: the totals keep their old form until their rows run again, which is how
            // unreadable totals come about.
            const bool toComma = separators().decimal == u'.';
            log += toComma ? QStringLiteral("separator to \",\"") : QStringLiteral("separator to \".\"");
            setSeparators(toComma ? Separators{QChar(u','), QChar(u'.')}
                                  : Separators{QChar(u'.'), QChar(u',')});
            return Kind::Separator;
        }
        if (roll < 985) {
            // Set before the close is requested, because the answerer reads it while the box is
            // up. Yes is never drawn, so the window must survive.
            m_confirmationAnswer = src.chance(50) ? mrNo : mrCancel;
            const QString answer =
                m_confirmationAnswer == mrNo ? QStringLiteral("No") : QStringLiteral("Cancel");
            switch (src.below(4)) {
            case 0:
                log += QStringLiteral("close by the button, answered ") + answer;
                QTest::mouseClick(w->form().btnQuitter, Qt::LeftButton);
                break;
            case 1:
                log += QStringLiteral("close by the menu, answered ") + answer;
                w->form().Quitter1->trigger();
                break;
            case 2:
                log += QStringLiteral("close by the window, answered ") + answer;
                w->close();
                break;
            default:
                // Escape presses the quit button wherever the focus is in the window.
                log += QStringLiteral("close by Escape, answered ") + answer;
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(),
                                Qt::Key_Escape);
                break;
            }
            return Kind::CloseRequest;
        }
        log += QStringLiteral("about box");
        openAndCloseAbout();
        return Kind::About;
    }

    bool m_aboutShown = false;

    void openAndCloseAbout()
    {
        m_aboutShown = false;
        // Owns the pending callback. If the box never opens, deleting this object drops the
        // callback, which would otherwise send Escape to some later box.
        auto *context = new QObject;
        // Queued before the menu entry is triggered, so that it runs in the event loop of the
        // modal box.
        QTimer::singleShot(0, context, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            m_aboutShown = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
            // Should Escape not close the box, it is closed by hand; otherwise the session would
            // wait in it forever.
            if (dialog->isVisible())
                dialog->done(0);
        });
        w->form().Aproposde1->trigger();
        delete context;
        // A desktop's window manager hands the activation back to the main
        // window when the dialog goes; the offscreen platform has none.
        if (!w->isActiveWindow()) {
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
        }
    }

    // ---- Checks --------------------------------------------------------------

    // The invariants, each stated on the window alone.
    QString checkInvariants(Kind kind) const
    {
        for (std::size_t i = 0; i < kRowCount; ++i) {
            std::int32_t count = 0;
            // Skips a row that has not run since the last switch, and one whose field holds a
            // non-count, since its total still belongs to an earlier count.
            if (!m_rowRan[i] || !parsesAsCount(w->countField(i)->text(), count))
                continue;
            const QString expected = lineTotalOf(i, count);
            if (w->totalField(i)->text() != expected)
                return QStringLiteral("%1 is %2 for the count %3, not %4")
                    .arg(QLatin1String(kSheetRows[i].totalName), visible(w->totalField(i)->text()),
                         visible(w->countField(i)->text()), visible(expected));
        }
        if (m_grandTotalRan) {
            long double sum = 0;
            bool all = true;
            for (std::size_t i = 0; i < kRowCount && all; ++i) {
                long double value = 0;
                // An unreadable total ends the loop and the check is skipped, because the window's
                // own sum stops there too and keeps its former result.
                all = parsesAsAmount(w->totalField(i)->text(), value);
                const double line = static_cast<double>(value);
                sum = i == 0 ? static_cast<long double>(line) : sum + static_cast<long double>(line);
            }
            const QString expected = formatGeneral(static_cast<double>(sum));
            if (all && w->edTotal()->text() != expected)
                return QStringLiteral("edTotal is %1, not the sum %2")
                    .arg(visible(w->edTotal()->text()), visible(expected));
        }
        if (kind == Kind::Clear) {
            if (texts() != QStringList(31, kZero))
                return QStringLiteral("a field is not \"0\" after the clear");
            // The window's own focus widget is asked, not the application's, which is null
            // whenever the window is not active.
            if (w->focusWidget() != w->countField(0))
                return QStringLiteral("the focus is not in ed001 after the clear");
        }
        return {};
    }

    QString compareWithModel(const SheetModel &model, Kind kind) const
    {
        const QStringList got = texts();
        const QStringList expected = texts(model);
        // Texts are compared before boxes and sounds, so a wrong field is named first even when
        // the events differ as well.
        for (qsizetype i = 0; i < got.size(); ++i) {
            if (got[i] != expected[i])
                return QStringLiteral("%1 is %2, the sheet's rules give %3")
                    .arg(fieldName(i), visible(got[i]), visible(expected[i]));
        }
        if (kind == Kind::About) {
            // The about box may beep as it opens; it shows no other box.
            for (const QString &e : m_events)
                if (e != beepEvent(MB_OK))
                    return QStringLiteral("the about box gave ") + visible(e);
            if (!m_aboutShown)
                return QStringLiteral("the about box did not open");
            return {};
        }
        // Order and number both count: a missing, repeated or misplaced box or beep fails, even
        // when all the texts agree.
        if (m_events != model.events)
            return QStringLiteral("boxes and sounds:\n  got      %1\n  expected %2")
                .arg(visible(m_events.join(QStringLiteral(" | "))),
                     visible(model.events.join(QStringLiteral(" | "))));
        if (kind == Kind::CloseRequest && (!w->isVisible() || Application::quitPosted()))
            return QStringLiteral("the window closed although the answer was not Yes");
        return {};
    }

    static int actionCount()
    {
        bool ok = false;
        const int n = qEnvironmentVariableIntValue("KASSANDO_ACTIONS", &ok);
        return ok && n > 0 ? n : kDefaultActions;
    }

    void setUp() override
    {
        m_events.clear();
        // The answerer and the recorder are in place before the window is made, so a box or sound
        // during its creation is already handled.
        DialogSeam::setAnswerer([this](const DialogRequest &r) {
            m_events << boxEvent(r.kind, r.caption, r.text);
            return r.kind == DialogKind::Confirmation ? m_confirmationAnswer : int(mrOk);
        });
        SoundSeam::setRecorder([this](unsigned type) { m_events << beepEvent(type); });
        w = std::make_unique<TfrmKassando>();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->countField(0)->setFocus(Qt::OtherFocusReason);
        // In a new window, counts and totals are all "0" and agree, so the invariants hold from
        // the first action without any row having run.
        m_rowRan.fill(true);
        m_grandTotalRan = true;
        watchFields();
    }

    void tearDown() override { w.reset(); }

private Q_SLOTS:

    void session_data()
    {
        QTest::addColumn<quint64>("seed");
        bool ok = false;
        // An unset or unreadable KASSANDO_SEED leaves ok false, and the three fixed seeds run
        // instead, so ordinary runs repeat the same sessions.
        const quint64 seed = qEnvironmentVariable("KASSANDO_SEED").toULongLong(&ok);
        if (ok) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
            return;
        }
        for (const quint64 fixed : {20240601ull, 7ull, 1234567891011ull})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(fixed))) << fixed;
    }

    void session()
    {
        QFETCH(quint64, seed);
        TextSource src(seed);
        SheetModel model;
        QStringList recent;
        std::array<int, 6> kinds{};
        int errorBoxes = 0;
        const int actions = actionCount();
        for (int index = 0; index < actions; ++index) {
            m_events.clear();
            m_countChanges.clear();
            QString log;
            // If act() throws, this value stands, but the failure text is then already set and
            // both checks are skipped.
            Kind kind = Kind::UserEdit;
            QString failure;
            try {
                kind = act(src, log);
            } catch (const std::exception &e) {
                failure = QStringLiteral("an exception escaped: ") + QString::fromUtf8(e.what());
            } catch (...) {
                failure = QStringLiteral("an exception escaped");
            }
            // Tied to the index, not to time, so a replay handles events at the same points.
            // Whatever they give still counts for this action, as the lists are emptied only at
            // the start of the next.
            if (index % 16 == 0)
                QCoreApplication::processEvents(); // paint and lay out from time to time

            model.events.clear();
            switch (kind) {
            case Kind::UserEdit:
                // The replay parses with the separators in force now. That is right because a
                // switch is an action of its own: no edit sees the separators change midway.
                for (const auto &[row, text] : m_countChanges)
                    model.countChanged(row, text);
                break;
            case Kind::Clear:
                model.clear();
                // Every field now holds "0", which reads the same under either separator, so rows
                // whose handler did not run can be checked too.
                m_rowRan.fill(true);
                m_grandTotalRan = true;
                break;
            case Kind::Franc:
                model.francConversion();
                break;
            case Kind::Separator:
                // The texts on screen were written under the other separator, so each row is left
                // out of the invariants until it runs again.
                m_rowRan.fill(false);
                m_grandTotalRan = false;
                break;
            case Kind::CloseRequest:
                model.closeRequest();
                break;
            case Kind::About:
                break;
            }
            ++kinds[std::size_t(kind)];
            // Counts the boxes of kind "error" only; an "application error" box has other words
            // after "box" and is not matched.
            errorBoxes += int(m_events.filter(QStringLiteral("box error")).size());
            recent.append(QStringLiteral("#%1 %2").arg(index).arg(log));
            // Keeps the last twelve actions, the failing one included.
            if (recent.size() > 12)
                recent.removeFirst();
            if (failure.isEmpty())
                failure = compareWithModel(model, kind);
            if (failure.isEmpty())
                failure = checkInvariants(kind);
            if (!failure.isEmpty()) {
                // Actions are numbered from 0, so a failure at #41 is replayed with
                // KASSANDO_ACTIONS=42, which makes it the last action of the run.
                const QString message =
                    QStringLiteral(
                        "seed %1, action #%2: %3\nreplay with KASSANDO_SEED=%1 KASSANDO_ACTIONS=%4\n"
                        "last actions:\n  %5")
                        .arg(seed)
                        .arg(index)
                        .arg(failure)
                        .arg(index + 1)
                        .arg(recent.join(QStringLiteral("\n  ")));
                QFAIL(qPrintable(message));
            }
        }
        qInfo(
            "seed %llu: %d actions: %d edits (%d error boxes), %d clears, %d franc conversions, %d separator "
            "switches, %d about boxes, %d close requests",
            static_cast<unsigned long long>(seed), actions, kinds[0], errorBoxes, kinds[1], kinds[2],
            kinds[3], kinds[4], kinds[5]);
    }
};

KASSANDO_TEST_MAIN(TestRandomSession)
#include "tst_randomsession.moc"
