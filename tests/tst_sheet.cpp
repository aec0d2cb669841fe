// The counting sheet: fifteen rows, their line totals, the grand total, the
// clear command and the franc conversion, driven through the real fields of
// the counting window.
#include "TestMain.h"
#include "base/Version.h"
#include "tests/support/SheetTexts.h"
#include "ui/sheet/SheetRows.h"

#include "numbers/Denominations.h"
#include "numbers/Francs.h"
#include "numbers/NumberText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Edit.h"
#include "platform/system/Sound.h"
#include "ui/sheet/TfrmKassando.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace kassando;
using namespace kassando::platform;

namespace {
// Rows by count-field name, so that data rows read like the window.
std::size_t rowOf(const QString &countName)
{
    for (std::size_t i = 0; i < kRowCount; ++i)
        if (countName == QLatin1String(kSheetRows[i].countName))
            return i;
    qFatal("no row %s", qPrintable(countName));
}

// Pairs "ed001=12;ed2=-3" of count fields and texts.
QList<std::pair<std::size_t, QString>> entries(const QString &counts)
{
    QList<std::pair<std::size_t, QString>> out;
    const QStringList parts = counts.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &p : parts) {
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        out.append({rowOf(p.left(eq)), p.mid(eq + 1)});
    }
    return out;
}
} // namespace

class TestSheet : public kassando::test::Fixture
{
    Q_OBJECT

    std::unique_ptr<TfrmKassando> w;
    QList<DialogRequest> shown;
    QList<unsigned> beeps;
    QList<QString> events; // beeps and boxes, in order

    QStringList allTexts() const { return test::sheetTexts(*w); }

    // Replaces the whole text of a count field in one user edit, as a paste
    // over the selection does.
    void enterCount(std::size_t row, const QString &text)
    {
        Edit *field = w->countField(row);
        field->selectAll();
        if (text.isEmpty())
            field->del();
        else
            field->insert(text);
        QCOMPARE(field->text(), text);
    }

    void clickFlag() { QTest::mouseClick(w->findChild<QWidget *>(QStringLiteral("Image2")), Qt::LeftButton); }

    void setUp() override
    {
        shown.clear();
        beeps.clear();
        events.clear();
        DialogSeam::setAnswerer([this](const DialogRequest &r) {
            shown.append(r);
            events.append(QStringLiteral("box"));
            return int(mrOk);
        });
        SoundSeam::setRecorder([this](unsigned type) {
            beeps.append(type);
            events.append(QStringLiteral("beep"));
        });
        w = std::make_unique<TfrmKassando>();
    }
    void tearDown() override { w.reset(); }

private Q_SLOTS:

    void startsAtZeroWithNamedFields()
    {
        QCOMPARE(allTexts(), QStringList(31, QStringLiteral("0")));
        for (const SheetRow &d : kSheetRows) {
            QVERIFY(w->findChild<Edit *>(QLatin1String(d.countName)));
            QVERIFY(w->findChild<Edit *>(QLatin1String(d.totalName)));
        }
        QCOMPARE(w->edTotal()->objectName(), QStringLiteral("edTotal"));
        QVERIFY(shown.isEmpty());
    }

    // A program write compares exactly and, only when the text differs,
    // runs the field's handler before it returns. A line total that was
    // changed behind the handlers' back shows whether the grand total ran.
    void programWriteRunsHandlerOnlyOnChange()
    {
        Edit *edTB500 = w->totalField(14);
        edTB500->blockSignals(true);
        edTB500->setText(QStringLiteral("7"));
        edTB500->blockSignals(false);

        w->countField(0)->writeText(QStringLiteral("0"));
        QCOMPARE(w->edTotal()->text(), QStringLiteral("0")); // equal text: nothing ran
        w->countField(0)->writeText(QStringLiteral("1"));
        QCOMPARE(w->totalField(0)->text(), QStringLiteral("0.01"));
        QCOMPARE(w->edTotal()->text(), QStringLiteral("7.01")); // ran inside the write
    }

    // A key with Alt that is no command types nothing in a count: no "5c"
    // and no conversion box after it, even with Enter; Alt+F still opens
    // the menu.
    void altKeysTypeNothingInACount()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        Edit *ed001 = w->countField(0);
        ed001->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(ed001, QStringLiteral("5"));
        for (const Qt::Key key : {Qt::Key_C, Qt::Key_Z, Qt::Key_X})
            QTest::keyClick(ed001, key, Qt::AltModifier);
        QCOMPARE(ed001->text(), QStringLiteral("5"));
        QTest::keyClick(ed001, Qt::Key_Return);
        QCOMPARE(ed001->text(), QStringLiteral("5"));
        QCOMPARE(w->totalField(0)->text(), QStringLiteral("0.05"));
        QVERIFY(shown.isEmpty());
        QTest::keyClick(ed001, Qt::Key_F, Qt::AltModifier);
        QMenu *menu = w->findChild<QMenu *>(QStringLiteral("Fichier1"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
    }

    void typingRunsTheRowAtEachKeystroke()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        Edit *ed001 = w->countField(0);
        ed001->setFocus(Qt::TabFocusReason);
        QCOMPARE(ed001->selectedText(), QStringLiteral("0"));
        QSignalSpy lineTotals(w->totalField(0), &QLineEdit::textChanged);
        QTest::keyClicks(ed001, QStringLiteral("12"));
        QCOMPARE(ed001->text(), QStringLiteral("12"));
        QCOMPARE(lineTotals.size(), 2);
        QCOMPARE(lineTotals.at(0).at(0).toString(), QStringLiteral("0.01"));
        QCOMPARE(w->totalField(0)->text(), QStringLiteral("0.12"));
        QCOMPARE(w->edTotal()->text(), QStringLiteral("0.12"));
        QVERIFY(shown.isEmpty());
    }

    void oneOfEachDenomination()
    {
        for (std::size_t i = 0; i < kRowCount; ++i)
            enterCount(i, QStringLiteral("1"));
        const QStringList expected = {"0.01", "0.02", "0.05", "0.1", "0.2", "0.5", "1",  "2",
                                      "5",    "10",   "20",   "50",  "100", "200", "500"};
        for (std::size_t i = 0; i < kRowCount; ++i)
            QCOMPARE(w->totalField(i)->text(), expected.at(qsizetype(i)));
        QCOMPARE(w->edTotal()->text(), QStringLiteral("888.88"));
    }

    void totals_data()
    {
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("lineTotal");
        QTest::addColumn<QString>("grandTotal");
        QTest::newRow("3 x 10 cents") << "ed10=3"
                                      << "edT10"
                                      << "0.3"
                                      << "0.3";
        QTest::newRow("10 x 10 cents") << "ed10=10"
                                       << "edT10"
                                       << "1"
                                       << "1";
        QTest::newRow("7 x 5 cents") << "ed005=7"
                                     << "edT005"
                                     << "0.35"
                                     << "0.35";
        QTest::newRow("123456789 cents") << "ed001=123456789"
                                         << "edT001"
                                         << "1234567.89"
                                         << "1234567.89";
        QTest::newRow("max count of cents") << "ed001=2147483647"
                                            << "edT001"
                                            << "21474836.47"
                                            << "21474836.47";
        QTest::newRow("negative count") << "ed1=1;ed002=-3"
                                        << "edT002"
                                        << "-0.06"
                                        << "0.94";
        QTest::newRow("hexadecimal count") << "edB10=$1F"
                                           << "edTB10"
                                           << "310"
                                           << "310";
        QTest::newRow("4294968 x 500") << "edB500=4294968"
                                       << "edTB500"
                                       << "2147484000"
                                       << "2147484000";
        QTest::newRow("max count x 500") << "edB500=2147483647"
                                         << "edTB500"
                                         << "1073741823500"
                                         << "1073741823500";
        QTest::newRow("min count x 2") << "ed2=-2147483648"
                                       << "edT2"
                                       << "-4294967296"
                                       << "-4294967296";
        QTest::newRow("extended sum shows its last digit") << "ed001=-99;ed1=2147483647;ed2=-1073741823"
                                                           << "edT2"
                                                           << "-2147483646"
                                                           << "0.0100000000093132";
        // Cancelling cents leave a sum whose digits past the cents come from
        // the doubles the line totals are read as. The extended sum and the
        // double it is stored as then fall on either side of a 15-digit
        // boundary, and the text is the double's: 998.890000000223517 in
        // extended is stored as 998.890000000223495; -7.18000000044703479 as
        // -7.18000000044703501; -9901.82000000141561 as -9901.82000000141488.
        // These texts were worked out apart from the program, in exact
        // rational arithmetic rounding each step to 64 or 53 bits.
        QTest::newRow("sum kept as a double rounds down, hexadecimal count")
            << "ed001=$C8DEC26B;ed002=462462666;ed005=-2;ed1=999"
            << "edT001"
            << "-9249253.33"
            << "998.890000000223";
        QTest::newRow("sum kept as a double rounds up") << "ed002=1360360676;ed005=-544144270;ed10=8;ed2=-4"
                                                        << "edT005"
                                                        << "-27207213.5"
                                                        << "-7.18000000044704";
        QTest::newRow("sum kept as a double rounds down, notes")
            << "ed002=-784562611;ed005=313825044;ed20=-9;edB100=-99"
            << "edT002"
            << "-15691252.22"
            << "-9901.82000000141";
        QString everyRowMax;
        for (const SheetRow &d : kSheetRows)
            everyRowMax += QLatin1String(d.countName) + QStringLiteral("=2147483647;");
        QTest::newRow("max count in every row") << everyRowMax << "edTB500"
                                                << "1073741823500"
                                                << "1908855264145.36";
    }
    void totals()
    {
        QFETCH(QString, counts);
        QFETCH(QString, field);
        QFETCH(QString, lineTotal);
        QFETCH(QString, grandTotal);
        for (const auto &[row, text] : entries(counts))
            enterCount(row, text);
        QCOMPARE(w->findChild<Edit *>(field)->text(), lineTotal);
        QCOMPARE(w->edTotal()->text(), grandTotal);
        QVERIFY(shown.isEmpty());
    }

    // A text that is not a count: the error once per change, and every other
    // text as it was; a later good count recomputes normally.
    void badCountKeepsTheSheet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        QTest::newRow("decimal") << "1.5";
        QTest::newRow("inner blank") << "1 2";
        QTest::newRow("trailing blank") << "12 ";
        QTest::newRow("lone minus") << "-";
        QTest::newRow("just over the range") << "2147483648";
        QTest::newRow("tab before digits") << "\t5";
        QTest::newRow("one blank") << " ";
        QTest::newRow("lone plus") << "+";
        QTest::newRow("lone $") << "$";
        QTest::newRow("lone x") << "x";
        QTest::newRow("lone 0x") << "0x";
        QTest::newRow("blank after sign") << "- 5";
        QTest::newRow("two minus") << "--5";
        QTest::newRow("plus minus") << "+-5";
        QTest::newRow("decimal comma") << "1,5";
        QTest::newRow("exponent") << "1e3";
        QTest::newRow("trailing letter") << "5a";
        QTest::newRow("hex digit without prefix") << "0A";
        QTest::newRow("just under the range") << "-2147483649";
        QTest::newRow("ten times the range") << "21474836470";
        QTest::newRow("nine hex digits") << "$100000000";
        QTest::newRow("minus before $") << "-$10";
        QTest::newRow("minus before 0x") << "-0x10";
        QTest::newRow("two zeros before x") << "00x1";
        QTest::newRow("bad hex digit") << "$G";
        // The message names the whole text, whatever characters it holds.
        QTest::newRow("NUL inside") << QString(QStringLiteral("7") + QChar(u'\0') + QStringLiteral("5"));
        QTest::newRow("lone surrogate") << QString(QChar(char16_t(0xD800)) + QStringLiteral("5"));
    }
    void badCountKeepsTheSheet()
    {
        QFETCH(QString, text);
        enterCount(rowOf(QStringLiteral("ed20")), QStringLiteral("4"));
        enterCount(rowOf(QStringLiteral("edB5")), QStringLiteral("2"));
        QStringList before = allTexts();
        enterCount(rowOf(QStringLiteral("ed20")), text);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, DialogKind::Error);
        QCOMPARE(shown[0].caption, kassando::programTitle());
        QCOMPARE(shown[0].text, QStringLiteral("'%1' n'est pas une valeur entière correcte.").arg(text));
        before[2 * rowOf(QStringLiteral("ed20"))] = text; // only the edited field changed
        QCOMPARE(allTexts(), before);

        enterCount(rowOf(QStringLiteral("ed20")), QStringLiteral("5"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(w->totalField(rowOf(QStringLiteral("ed20")))->text(), QStringLiteral("1"));
        QCOMPARE(w->edTotal()->text(), QStringLiteral("11"));
    }

    void typingAMinusOverZeroShowsTheErrorBeforeTheDigit()
    {
        Edit *ed2 = w->countField(7);
        ed2->setFocus(Qt::TabFocusReason);
        ed2->selectAll();
        QTest::keyClicks(ed2, QStringLiteral("-3"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("'-' n'est pas une valeur entière correcte."));
        QCOMPARE(w->totalField(7)->text(), QStringLiteral("-6"));
        QCOMPARE(w->edTotal()->text(), QStringLiteral("-6"));
    }

    void clearOverGoodAndBadTexts()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        enterCount(0, QStringLiteral("12"));
        enterCount(5, QStringLiteral("abc"));
        enterCount(9, QStringLiteral("3"));
        enterCount(14, QString());
        shown.clear();
        w->findChild<QPushButton *>(QStringLiteral("btnEffacer"))->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnEffacer")), Qt::LeftButton);
        QCOMPARE(allTexts(), QStringList(31, QStringLiteral("0")));
        QVERIFY2(shown.isEmpty(), "clearing shows no error");
        QVERIFY(w->countField(0)->hasFocus());
        QCOMPARE(w->countField(0)->selectedText(), QStringLiteral("0"));
    }

    // Line totals written under a decimal comma no longer read once the
    // separator is a point. Clearing such a sheet zeroes the coin counts, the
    // coin line totals, the note counts, the grand total and the note line
    // totals, in that order; each count that changes runs its row, whose line
    // total runs the grand total over the other rows as they stand then. A
    // line total that does not hold "0" though its count does (set here behind
    // the handlers' back) is written "0" in its turn and runs the grand total
    // once more, which shows where the line totals and the grand total come.
    void clearRunsItsStepsInOrder()
    {
        setSeparators({QLatin1Char(','), QLatin1Char(' ')});
        enterCount(rowOf(QStringLiteral("ed001")), QStringLiteral("5"));   // 0,05
        enterCount(rowOf(QStringLiteral("ed005")), QStringLiteral("7"));   // 0,35
        enterCount(rowOf(QStringLiteral("ed20")), QStringLiteral("3"));    // 0,6
        enterCount(rowOf(QStringLiteral("ed2")), QStringLiteral("4"));     // 8
        enterCount(rowOf(QStringLiteral("edB10")), QStringLiteral("2"));   // 20
        enterCount(rowOf(QStringLiteral("ed005")), QStringLiteral("abc")); // edT005 keeps 0,35
        setSeparators({QLatin1Char('.'), QLatin1Char(',')});
        for (const auto &[name, text] : {std::pair{"edT50", "1.5"}, std::pair{"edTB200", "400"}}) {
            Edit *lineTotal = w->findChild<Edit *>(QLatin1String(name)); // its count holds "0"
            const QSignalBlocker quiet(lineTotal);
            lineTotal->setText(QLatin1String(text));
        }

        // Each field runs the window's own handler through a recorder that
        // logs the field's new text as the handler starts; the grand total's
        // writes and the boxes are logged as they happen.
        const auto logged = [this](Edit *field) {
            field->setOnChange([this, field, handler = field->onChange()] {
                events << field->objectName() + QLatin1Char('=') + field->text();
                handler();
            });
        };
        for (std::size_t i = 0; i < kRowCount; ++i) {
            logged(w->countField(i));
            logged(w->totalField(i));
        }
        connect(w->edTotal(), &QLineEdit::textChanged, this,
                [this](const QString &text) { events << QStringLiteral("edTotal=") + text; });
        DialogSeam::setAnswerer([this](const DialogRequest &r) {
            events << QStringLiteral("box ") + r.text;
            return int(mrOk);
        });
        events.clear();
        w->btnEffacerClick();

        const QString unreadable =
            QStringLiteral("box '%1' n'est pas une valeur en virgule flottante correcte.");
        // One line for each write of the clear that changes a text, in order.
        const QList<QStringList> steps = {
            {"ed001=0", "edT001=0", unreadable.arg(QStringLiteral("0,35"))}, // edT005 still holds 0,35
            {"ed005=0", "edT005=0", unreadable.arg(QStringLiteral("0,6"))},  // edT20 still holds 0,6
            {"ed20=0", "edT20=0", "edTotal=429.5"},
            {"ed2=0", "edT2=0", "edTotal=421.5"},
            {"edT50=0", "edTotal=420"},
            {"edB10=0", "edTB10=0", "edTotal=400"},
            {"edTotal=0"},
            {"edTB200=0"}, // its grand total writes "0" over "0": nothing more
        };
        QStringList expected;
        for (const QStringList &step : steps)
            expected += step;
        QCOMPARE(events, expected);
        QCOMPARE(allTexts(), QStringList(31, QStringLiteral("0")));
    }

    void clearFromTheMenuToo()
    {
        enterCount(3, QStringLiteral("8"));
        w->form().Effacer1->trigger();
        QCOMPARE(allTexts(), QStringList(31, QStringLiteral("0")));
    }

    void clearOnAZeroSheetRunsNoHandler()
    {
        QList<QSignalSpy *> spies;
        for (Edit *e : w->findChildren<Edit *>())
            spies.append(new QSignalSpy(e, &QLineEdit::textChanged));
        QCOMPARE(spies.size(), 31);
        w->btnEffacerClick();
        for (QSignalSpy *s : spies)
            QCOMPARE(s->size(), 0);
        qDeleteAll(spies);
    }

    void francConversion_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("message");
        QTest::newRow("0") << "0"
                           << "Valeur en Francs : 0 FF";
        QTest::newRow("1 (truncated, not rounded)") << "1"
                                                    << "Valeur en Francs : 6.55 FF";
        QTest::newRow("10") << "10"
                            << "Valeur en Francs : 65.59 FF";
        QTest::newRow("1000") << "1000"
                              << "Valeur en Francs : 6559.57 FF";
        QTest::newRow("888.88") << "888.88"
                                << "Valeur en Francs : 5830.67 FF";
        QTest::newRow("0.15") << "0.15"
                              << "Valeur en Francs : 0.98 FF";
        QTest::newRow("-1 (toward zero)") << "-1"
                                          << "Valeur en Francs : -6.55 FF";
        QTest::newRow("-0.06") << "-0.06"
                               << "Valeur en Francs : -0.39 FF";
        QTest::newRow("23000 (extended precision)") << "23000"
                                                    << "Valeur en Francs : 150870.11 FF";
    }
    void francConversion()
    {
        QFETCH(QString, total);
        QFETCH(QString, message);
        w->edTotal()->blockSignals(true);
        w->edTotal()->setText(total);
        w->edTotal()->blockSignals(false);
        const QStringList before = allTexts();
        clickFlag();
        QCOMPARE(events, (QStringList{QStringLiteral("beep"), QStringLiteral("box")}));
        QCOMPARE(beeps, QList<unsigned>{MB_OK});
        QCOMPARE(shown[0].kind, DialogKind::Message);
        QCOMPARE(shown[0].caption, kassando::programTitle());
        QCOMPARE(shown[0].text, message);
        QCOMPARE(allTexts(), before);
    }

    // Without a mouse, assistive technology presses the flag as a button.
    void flagIsAButtonForAssistiveTechnology()
    {
        QWidget *flag = w->findChild<QWidget *>(QStringLiteral("Image2"));
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(flag);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Button);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Conversion en francs"));
        QVERIFY(face->actionInterface());
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("Valeur en Francs : 0 FF"));
    }

    // Every whole-euro total up to 299999 and every cent total up to
    // 19999.99 converts to the exact product, truncated to centimes.
    void francConversionIsExactOverTheRange()
    {
        const auto check = [](std::int64_t cents) {
            const double euros = double(cents) / 100.0;           // the double that "cents/100" reads as
            const std::int64_t exact = (cents * 655957) / 100000; // truncates toward zero
            const QString expected = formatGeneral(static_cast<long double>(exact) / 100.0L);
            const QString got = formatGeneral(eurosToFrancs(euros));
            if (got != expected)
                qWarning("%lld cents: %s instead of %s", static_cast<long long>(cents), qPrintable(got),
                         qPrintable(expected));
            return got == expected;
        };
        std::int64_t failures = 0;
        for (std::int64_t e = 0; e <= 299999; ++e)
            failures += !check(e * 100);
        for (std::int64_t c = 0; c <= 1999999; ++c)
            failures += !check(c);
        QCOMPARE(failures, 0);
    }

    void commaDecimalSeparator()
    {
        setSeparators({QLatin1Char(','), QChar(0x202F)});
        enterCount(3, QStringLiteral("3"));
        enterCount(14, QStringLiteral("2"));
        QCOMPARE(w->totalField(3)->text(), QStringLiteral("0,3"));
        QCOMPARE(w->edTotal()->text(), QStringLiteral("1000,3"));
        clickFlag();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("Valeur en Francs : 6561,53 FF"));
    }

    // Texts written before the decimal separator changed no longer read as
    // amounts: the grand total stops at that field, the conversion stops
    // before its beep, and clearing still ends with every field at "0".
    void separatorChangeWhileRunning()
    {
        setSeparators({QLatin1Char(','), QLatin1Char(' ')});
        enterCount(3, QStringLiteral("125"));
        QCOMPARE(w->totalField(3)->text(), QStringLiteral("12,5"));
        setSeparators({QLatin1Char('.'), QLatin1Char(',')});

        enterCount(6, QStringLiteral("2"));
        QCOMPARE(w->totalField(6)->text(), QStringLiteral("2"));
        QCOMPARE(w->edTotal()->text(), QStringLiteral("12,5"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("'12,5' n'est pas une valeur en virgule flottante correcte."));

        clickFlag();
        QCOMPARE(shown.size(), 2);
        QVERIFY(beeps.isEmpty());

        w->btnEffacerClick();
        QCOMPARE(allTexts(), QStringList(31, QStringLiteral("0")));
    }
};

KASSANDO_TEST_MAIN(TestSheet)
#include "tst_sheet.moc"
