// The number text rules: count parse, amount parse, general and pattern
// number format, percent text, truncation and the locale separators.
//
// Every test runs twice, once with "." as decimal and "," as thousands
// separator and once with the two swapped. Tables are written for the first
// setting; local() swaps "." and "," in a text for the second.
#include "numbers/NumberText.h"
#include "numbers/NumberTextDetail.h"

#include <QLocale>
#include <QTest>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

// QTest::addColumn and QFETCH carry values through QMetaType, which has no built-in long double,
// so the type is declared here, at global scope and ahead of the first table that uses it.
Q_DECLARE_METATYPE(long double)

using namespace kassando;

namespace {

using Limits = std::numeric_limits<long double>;

// Both templates hold the message with %1 in place of the text; a reject test fills in the very
// text it handed to the parser.
const QString kCountTemplate = QStringLiteral("'%1' n'est pas une valeur entière correcte");
const QString kAmountTemplate = QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte");

bool commaSetting()
{
    // The global column exists only while a test runs, because initTestCase_data() fills it;
    // calling this outside a test slot has no row to read.
    QFETCH_GLOBAL(bool, commaDecimal);
    return commaDecimal;
}

QString local(QString text)
{
    // One pass with else-if swaps both characters at once, so "1,234.50" becomes "1.234,50". Two
    // replace calls in a row would turn the first result back and leave a single kind of
    // separator.
    if (commaSetting()) {
        for (QChar &c : text) {
            if (c == u'.')
                c = u',';
            else if (c == u',')
                c = u'.';
        }
    }
    return text;
}

// Equal as extended values, including the sign of a zero.
bool sameValue(long double a, long double b)
{
    // The == alone takes 0 and -0 for equal, hence the signbit test. A NaN is unequal to itself,
    // so this returns false for it.
    return a == b && std::signbit(a) == std::signbit(b);
}

QByteArray describe(long double v)
{
    // One digit before the point and 20 after it give 21 significant digits, enough to tell
    // neighbouring extended values apart. With sign, point and exponent the text stays under 30
    // characters, well inside the buffer.
    char buffer[64];
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 20);
    // to_chars writes no terminating zero, so the length comes from the end pointer it returns.
    return QByteArray(buffer, r.ptr - buffer);
}

// Runs a parse expected to fail and returns the error's message (the UTF-8
// what() must say the same); a null string when nothing was thrown.
QByteArray mismatch(long double got, long double wanted)
{
    return describe(got) + " instead of " + describe(wanted);
}

// Parse is a template parameter because parseCount and parseAmount return different types; the
// value itself is dropped. Only EConvertError is caught, so an exception of another type leaves
// the helper and fails the test.
template <typename Parse> QString failureOf(Parse parse, const QString &text)
{
    try {
        parse(text);
    } catch (const EConvertError &e) {
        // The message contains "è", so what() has to be decoded as UTF-8 before comparing. On a
        // difference the returned text matches neither template, which makes the caller's QCOMPARE
        // fail and show the cause.
        if (QString::fromUtf8(e.what()) != e.message())
            return QStringLiteral("what() differs from message(): ") + QString::fromUtf8(e.what());
        return e.message();
    }
    // An accepted text ends here. The wanted messages are not empty, so a parse that wrongly
    // succeeds still fails the comparison.
    return QString();
}

long double pow2(int n)
{
    // Scaling 1 by a power of two changes only the exponent, so the result is exact and can serve
    // as an expected value.
    return std::ldexp(1.0L, n);
}

} // namespace

// Qt Test runs the private slots in the order declared and feeds each one from the slot of the
// same name ending in _data. Several slots share a name with the function they test and hide it
// inside the class, which is why those calls are written with kassando:: in front.
class TestNumberText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void init();

    void countParse_data();
    void countParse();
    void countParseRejects_data();
    void countParseRejects();

    void amountParse_data();
    void amountParse();
    void amountParseFarPowers_data();
    void amountParseFarPowers();
    void amountParseRejects_data();
    void amountParseRejects();

    void errorMessagesNameTheWholeText_data();
    void errorMessagesNameTheWholeText();

    void formatGeneral_data();
    void formatGeneral();
    void formatGeneralIsReadBack();

    void formatPattern_data();
    void formatPattern();

    void percentText_data();
    void percentText();
    void truncateWhole_data();
    void truncateWhole();
    void francConversionSteps_data();
    void francConversionSteps();

    void decimalSeparatorChange();
    void separatorsFromSettings_data();
    void separatorsFromSettings();
    void separatorsFromLocales_data();
    void separatorsFromLocales();
    void frenchLocaleKeepsItsNoBreakSpace();
    void refreshReadsTheSystemLocale();
};

// The rows of this slot are global data: Qt Test crosses them with the rows of each test, so the
// 21 rows of countParse give 42 runs.
void TestNumberText::initTestCase_data()
{
    QTest::addColumn<bool>("commaDecimal");
    QTest::newRow("decimal point") << false;
    QTest::newRow("decimal comma") << true;
}

// Runs before each row of each test. The separators are shared state that some tests change on
// purpose, so setting them here keeps one test's choice from reaching the next. The decimal
// separator comes first in Separators, then the thousands separator.
void TestNumberText::init()
{
    setSeparators(commaSetting() ? Separators{QChar(u','), QChar(u'.')}
                                 : Separators{QChar(u'.'), QChar(u',')});
}

// ---------------------------------------------------------------------------
// Count parse

void TestNumberText::countParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("leading zeros") << "007" << 7;
    // Leading blanks are skipped, while the reject table refuses a trailing one.
    QTest::newRow("two leading blanks") << "  12" << 12;
    QTest::newRow("plus sign") << "+5" << 5;
    QTest::newRow("minus sign") << "-5" << -5;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // The magnitude 2147483648 does not fit in an int, so the sign has to take part in the range
    // check; the same digits without the minus are rejected.
    QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<int>::min();
    // Leading zeros do not count towards the range: these 22 digits still mean the smallest int,
    // so a limit on text length would be wrong.
    QTest::newRow("many leading zeros") << "-0000000000002147483648" << std::numeric_limits<int>::min();
    QTest::newRow("hex $") << "$1F" << 31;
    QTest::newRow("hex x lower digits") << "x1f" << 31;
    QTest::newRow("hex X") << "X1F" << 31;
    QTest::newRow("hex 0x") << "0x1F" << 31;
    QTest::newRow("hex 0X mixed case") << "0X1f" << 31;
    QTest::newRow("hex 0x10") << "0x10" << 16;
    QTest::newRow("hex after a blank") << " $10" << 16;
    // Hex digits give the 32-bit pattern, not a magnitude: eight F set all the bits, which is -1
    // as an int. Decimal text of the same size, 4294967295, would be out of range.
    QTest::newRow("hex all ones") << "$FFFFFFFF" << -1;
    // Nine hex digits pass because the first is zero. "$100000000" in the reject table also has
    // nine, but needs a 33rd bit.
    QTest::newRow("hex leading zero") << "$0FFFFFFFF" << -1;
    QTest::newRow("hex many leading zeros") << "0x000000000001" << 1;
    QTest::newRow("hex largest positive") << "$7FFFFFFF" << 2147483647;
    QTest::newRow("hex sign bit only") << "$80000000" << std::numeric_limits<int>::min();
}

void TestNumberText::countParse()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(parseCount(local(text)), expected);
}

void TestNumberText::countParseRejects_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("one blank") << " ";
    QTest::newRow("minus alone") << "-";
    QTest::newRow("plus alone") << "+";
    QTest::newRow("$ alone") << "$";
    QTest::newRow("x alone") << "x";
    QTest::newRow("0x alone") << "0x";
    QTest::newRow("trailing blank") << "12 ";
    QTest::newRow("blank between digits") << "1 2";
    QTest::newRow("blank after sign") << "- 5";
    QTest::newRow("two minus") << "--5";
    QTest::newRow("plus minus") << "+-5";
    // local() swaps this row and the next, so both characters are refused under both settings; a
    // count takes neither a decimal nor a thousands separator.
    QTest::newRow("decimal point") << "1.5";
    QTest::newRow("decimal comma") << "1,5";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("trailing letter") << "5a";
    // Without a prefix the text is decimal, even with a leading zero, so the A is an error.
    QTest::newRow("hex digit without prefix") << "0A";
    QTest::newRow("one past largest") << "2147483648";
    QTest::newRow("one below smallest") << "-2147483649";
    QTest::newRow("ten times largest") << "21474836470";
    QTest::newRow("twenty-five digits") << "9999999999999999999999999";
    QTest::newRow("hex nine digits") << "$100000000";
    // A sign and a hex prefix exclude each other; a negative hex count is written through its bit
    // pattern, as "$FFFFFFFF" is for -1.
    QTest::newRow("hex with minus") << "-$10";
    QTest::newRow("0x with minus") << "-0x10";
    QTest::newRow("0x with plus") << "+0x10";
    QTest::newRow("two zeros before x") << "00x1";
    QTest::newRow("bad hex digit") << "$G";
    // Only the plain space counts as a blank; a tab or a no-break space in front is an error.
    QTest::newRow("tab before digit") << "\t5";
    QTest::newRow("no-break space before digit") << QStringLiteral("\u00A05");
    // This character is a decimal digit in Unicode, so a check such as QChar::isDigit() would let
    // it through; only 0 to 9 are accepted.
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0663");
}

void TestNumberText::countParseRejects()
{
    QFETCH(QString, text);
    // The message has to quote the text the parser was given, so the swapped text goes into both
    // the call and the expected message.
    const QString given = local(text);
    QCOMPARE(failureOf(parseCount, given), kCountTemplate.arg(given));
}

// ---------------------------------------------------------------------------
// Amount parse

void TestNumberText::amountParse_data()
{
    QTest::addColumn<QString>("text");
    // The expected values are long double literals and are compared exactly, so a parse that went
    // through double would miss 0.1L and most other fractions here.
    QTest::addColumn<long double>("expected");

    QTest::newRow("zero") << "0" << 0.0L;
    QTest::newRow("twelve and a half") << "12.5" << 12.5L;
    QTest::newRow("minus five cents") << "-0.05" << -0.05L;
    // An amount may have blanks on both sides, unlike a count, which allows them only in front.
    QTest::newRow("blanks around") << "  3  " << 3.0L;
    QTest::newRow("plus sign") << "+7" << 7.0L;
    QTest::newRow("leading zeros") << "00007" << 7.0L;
    QTest::newRow("exponent E") << "1E15" << 1e15L;
    QTest::newRow("exponent e") << "1e15" << 1e15L;
    QTest::newRow("negative exponent") << "1.5E-5" << 1.5e-5L;
    QTest::newRow("15 digits with exponent") << "1.23456789012346E17" << 123456789012346000.0L;
    QTest::newRow("largest count in cents") << "21474836.47" << 21474836.47L;
    QTest::newRow("largest grand total") << "1908855264145.36" << 1908855264145.36L;
    QTest::newRow("one cent") << "0.01" << 0.01L;
    QTest::newRow("two cents") << "0.02" << 0.02L;
    QTest::newRow("ten cents") << "0.1" << 0.1L;
    QTest::newRow("twenty cents") << "0.2" << 0.2L;
    QTest::newRow("all rows once") << "888.88" << 888.88L;
    QTest::newRow("cancelled sum") << "0.0100000000093132" << 0.0100000000093132L;
    // A separator with no digits around it reads as zero, and with a minus as negative zero;
    // sameValue() checks that sign.
    QTest::newRow("separator alone") << "." << 0.0L;
    QTest::newRow("minus separator alone") << "-." << -0.0L;
    QTest::newRow("minus zero") << "-0" << -0.0L;
    QTest::newRow("no integer digits") << ".5" << 0.5L;
    QTest::newRow("no fraction digits") << "5." << 5.0L;
    // An E with no digits after it, signed or not, counts as exponent 0 and leaves the value at 1.
    QTest::newRow("exponent without digits") << "1E" << 1.0L;
    QTest::newRow("signed exponent without digits") << "1e+" << 1.0L;
    QTest::newRow("exponent after separator") << "2.E1" << 20.0L;
    // The digits as a whole number fit in 64 bits and powers up to 10^27 are exact in extended, so
    // a single division or multiplication rounds once and must hit the literal exactly. The rows
    // below try this up to the powers -27 and 27.
    QTest::newRow("19 digits, power -19") << "0.1234567890123456789" << 0.1234567890123456789L;
    QTest::newRow("19 digits, power 8") << "1234567890123456789E8" << 1234567890123456789E8L;
    QTest::newRow("19 digits, power -27") << "9999999999999999999E-27" << 9999999999999999999E-27L;
    QTest::newRow("19 digits, power 27") << "9999999999999999999E27" << 9999999999999999999E27L;
    // The three fraction digits lower the power from -20 to -23: 123.456E-20 is 123456 times
    // 10^-23.
    QTest::newRow("fraction digits and exponent") << "123.456E-20" << 123456E-23L;
    // This is 2^64 - 1, the largest whole number with all 64 significand bits set.
    QTest::newRow("largest significand") << "18446744073709551615" << 18446744073709551615.0L;
    // The twenty exponent digits overflow an int or a 64-bit count. With a zero significand the
    // result is still zero, and a huge negative exponent gives zero too; only a huge positive one
    // on a nonzero number is rejected.
    QTest::newRow("zero with huge exponent") << "0E99999999999999999999" << 0.0L;
    QTest::newRow("far below the smallest") << "1E-99999999999999999999" << 0.0L;
}

void TestNumberText::amountParse()
{
    QFETCH(QString, text);
    QFETCH(long double, expected);
    const long double value = parseAmount(local(text));
    // A plain QCOMPARE would accept 0 for -0.
    QVERIFY2(sameValue(value, expected), mismatch(value, expected).constData());
}

// Powers of ten beyond 10^27 are not exact; the result must still be within a
// few units in the last place.
void TestNumberText::amountParseFarPowers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long double>("expected");

    QTest::newRow("1E100") << "1E100" << 1e100L;
    QTest::newRow("1E-100") << "1E-100" << 1e-100L;
    QTest::newRow("1E4932") << "1E4932" << 1e4932L;
    // This is what formatGeneral() writes for the largest value. Its 15 digits are rounded down,
    // so the text stays in range and can be read.
    QTest::newRow("general text of the largest") << "1.18973149535723E4932" << 1.18973149535723E4932L;
    QTest::newRow("1E-4900") << "1E-4900" << 1e-4900L;
    QTest::newRow("smallest normal") << "3.36210314311209350626E-4932" << Limits::min();
    // The power comes from counting fraction digits alone: the single 1 stands at the 39th
    // decimal, beyond the exact powers.
    QTest::newRow("many fraction digits") << "0.000000000000000000000000000000000000001" << 1e-39L;
}

void TestNumberText::amountParseFarPowers()
{
    QFETCH(QString, text);
    QFETCH(long double, expected);
    const long double value = parseAmount(local(text));
    // The bound is relative because the expected values run from 1E-4900 to 1E4932. For the
    // smallest normal value it comes to eight times the smallest denormal, so it does not shrink
    // to nothing there.
    QVERIFY2(std::fabs(value - expected) <= 8 * Limits::epsilon() * std::fabs(expected),
             mismatch(value, expected).constData());
}

void TestNumberText::amountParseRejects_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("one blank") << " ";
    QTest::newRow("plus alone") << "+";
    QTest::newRow("minus alone") << "-";
    // Grouping is not read at all, so grouped text from formatPattern() cannot be passed to
    // parseAmount().
    QTest::newRow("thousands separator") << "1,000";
    QTest::newRow("blank as grouping") << "1 000";
    QTest::newRow("two separators") << "12.5.";
    QTest::newRow("other locale's separator") << "12,5";
    // formatGeneral() writes INF and NAN for values that are not finite, and these texts are not
    // read back.
    QTest::newRow("INF") << "INF";
    QTest::newRow("NAN") << "NAN";
    QTest::newRow("hex $") << "$10";
    QTest::newRow("hex 0x") << "0x10";
    QTest::newRow("exponent alone") << "E5";
    QTest::newRow("blank before exponent") << "1 E5";
    QTest::newRow("blank inside exponent") << "1E 5";
    QTest::newRow("fractional exponent") << "1E5.5";
    QTest::newRow("two exponent signs") << "1E+-5";
    QTest::newRow("two exponents") << "1e5e5";
    QTest::newRow("blank after sign") << "- 1";
    QTest::newRow("two signs") << "+-1";
    QTest::newRow("tab before") << "\t1";
    QTest::newRow("tab after") << "1\t";
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0663");
    // One unit in the 15th digit above the text of the largest value is already out of range.
    // Overflow is an error here and does not give infinity.
    QTest::newRow("just past the largest") << "1.18973149535724E4932";
    QTest::newRow("1E4933") << "1E4933";
    QTest::newRow("exponent of twenty digits") << "1E99999999999999999999";
}

void TestNumberText::amountParseRejects()
{
    QFETCH(QString, text);
    const QString given = local(text);
    QCOMPARE(failureOf(parseAmount, given), kAmountTemplate.arg(given));
}

// The messages are spelled out instead of built from the templates, so a mistake in a template
// would show up here. None of the texts holds a separator, so they need no local().
void TestNumberText::errorMessagesNameTheWholeText_data()
{
    QTest::addColumn<bool>("amount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty count") << false << "" << QStringLiteral("'' n'est pas une valeur entière correcte");
    QTest::newRow("blank count") << false << " "
                                 << QStringLiteral("' ' n'est pas une valeur entière correcte");
    QTest::newRow("empty amount") << true << ""
                                  << QStringLiteral("'' n'est pas une valeur en virgule flottante correcte");
    // Blanks around a number are skipped in reading, yet the message keeps them: it quotes the
    // text as given.
    QTest::newRow("amount with blanks kept")
        << true << "  abc  "
        << QStringLiteral("'  abc  ' n'est pas une valeur en virgule flottante correcte");
}

void TestNumberText::errorMessagesNameTheWholeText()
{
    QFETCH(bool, amount);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(amount ? failureOf(parseAmount, text) : failureOf(parseCount, text), message);
}

// ---------------------------------------------------------------------------
// General number format

void TestNumberText::formatGeneral_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0L << "0";
    QTest::newRow("negative zero") << -0.0L << "0";
    QTest::newRow("3 x 0.1") << 3 * 0.1L << "0.3";
    // The double sum is about 0.30000000000000004. Rounding to 15 significant digits removes the
    // tail, and the zeros left at the end are dropped.
    QTest::newRow("double 0.1 + 0.2") << static_cast<long double>(0.1 + 0.2) << "0.3";
    QTest::newRow("7 x 0.05") << 7 * 0.05L << "0.35";
    QTest::newRow("-1 x 0.01") << -1 * 0.01L << "-0.01";
    QTest::newRow("10 x 0.1") << 10 * 0.1L << "1";
    QTest::newRow("123456789 x 0.01") << 123456789 * 0.01L << "1234567.89";
    QTest::newRow("largest count x 0.01") << 2147483647 * 0.01L << "21474836.47";
    QTest::newRow("largest count x 500") << 2147483647 * 500.0L << "1073741823500";
    QTest::newRow("smallest count x 2") << -2147483648.0L * 2 << "-4294967296";
    QTest::newRow("largest grand total") << 1908855264145.36L << "1908855264145.36";
    // Near 2^31 extended values lie 2^-33 apart, about 1.16E-10, so -0.99 is rounded when the
    // large count is added. Subtracting brings that error to the front: 0.01 plus about 9.3E-12,
    // which 15 digits still show.
    QTest::newRow("cancelled grand total")
        << static_cast<long double>(
               static_cast<double>(static_cast<long double>(-0.99) + 2147483647.0L - 2147483646.0L))
        << "0.0100000000093132";
    QTest::newRow("double nearest 1/3") << static_cast<long double>(1.0 / 3.0) << "0.333333333333333";
    QTest::newRow("fifteen nines") << 999999999999999.0L << "999999999999999";
    // Rounding to 15 digits carries into a 16th integer digit. The notation is chosen after
    // rounding, so the text is 1E15 and not a fixed number.
    QTest::newRow("fifteen nines and 0.9") << 999999999999999.9L << "1E15";
    QTest::newRow("10^15") << 1e15L << "1E15";
    // Ten to the 14th has 15 integer digits and is the last power of ten written out in full.
    QTest::newRow("10^14, zeros filled in") << 1e14L << "100000000000000";
    QTest::newRow("18 digits") << 123456789012345678.0L << "1.23456789012346E17";
    QTest::newRow("0.0001") << 0.0001L << "0.0001";
    // Below 0.0001 the exponent form starts; its exponent has no padding zeros and no plus sign.
    QTest::newRow("0.00001") << 0.00001L << "1E-5";
    QTest::newRow("0.000015") << 0.000015L << "1.5E-5";
    QTest::newRow("2^64") << pow2(64) << "1.84467440737096E19";
    QTest::newRow("carry out of the first digit") << 9.9999999999999995L << "10";
    // Rounding goes in two steps. To 18 digits, 1.2345678901234549999 becomes 1.23456789012345500;
    // the 16th digit is now 5 and lifts the 15th, giving ...46. Rounding once from the full value
    // would give ...45, as in the next row, where no carry reaches the 16th digit.
    QTest::newRow("16th digit decides after 18-digit rounding")
        << 1.2345678901234549999L << "1.23456789012346";
    QTest::newRow("16th digit 4 leaves the 15th") << 1.2345678901234549L << "1.23456789012345";
    QTest::newRow("exponent of three digits") << -1.5e-300L << "-1.5E-300";
    QTest::newRow("largest extended") << Limits::max() << "1.18973149535723E4932";
    QTest::newRow("smallest denormal") << Limits::denorm_min() << "3.64519953188247E-4951";
    QTest::newRow("plus infinity") << Limits::infinity() << "INF";
    // Infinity loses its sign in the text, and so does NaN.
    QTest::newRow("minus infinity") << -Limits::infinity() << "INF";
    QTest::newRow("NaN") << Limits::quiet_NaN() << "NAN";
    QTest::newRow("negative NaN") << -Limits::quiet_NaN() << "NAN";
}

void TestNumberText::formatGeneral()
{
    QFETCH(long double, value);
    QFETCH(QString, text);
    QCOMPARE(kassando::formatGeneral(value), local(text));
}

// Every text the general format writes for a finite value is read back; for
// normal values the value read is written as the same text again and lies
// within half a unit of the 15th digit of the original.
void TestNumberText::formatGeneralIsReadBack()
{
    // The hand-picked values sit at the limits of the types and on both sides of the places where
    // the notation changes: 999999999999999.4 stays fixed while 999999999999999.5 rounds up to
    // 1E15.
    std::vector<long double> values = {Limits::max(),
                                       Limits::min(),
                                       Limits::denorm_min(),
                                       std::nextafter(Limits::min(), 0.0L),
                                       1e15L,
                                       std::nextafter(1e15L, 0.0L),
                                       999999999999999.4L,
                                       999999999999999.5L,
                                       0.0001L,
                                       std::nextafter(0.0001L, 0.0L),
                                       0.00009999999999999995L,
                                       pow2(63),
                                       pow2(64),
                                       std::numeric_limits<double>::max(),
                                       std::numeric_limits<double>::min(),
                                       std::numeric_limits<double>::denorm_min(),
                                       1.0L,
                                       0.1L,
                                       0.5L,
                                       2.5L};
    const long double faces[] = {0.01L, 0.02L, 0.05L, 0.1L, 0.2L, 0.5L, 1, 2, 5, 10, 20, 50, 100, 200, 500};
    // The smallest int is written as a subtraction because 2147483648 by itself does not fit in an
    // int.
    const int counts[] = {1, 3, 7, 12, 99, 4294, 123456789, 2147483647, -3, -99, -2147483647 - 1};
    for (const long double face : faces) {
        for (const int count : counts)
            values.push_back(count * face);
    }
    // The fixed seed makes a failing value come back on the next run with the same standard
    // library.
    std::mt19937_64 random(20240611);
    // With exponent e the magnitude lies from 2^e up to, but not including, 2^(e+1). The lower end
    // reaches just under the smallest denormal, and the upper end stays finite.
    std::uniform_int_distribution<int> binaryExponent(Limits::min_exponent - Limits::digits - 1,
                                                      Limits::max_exponent - 1);
    std::uniform_int_distribution<int> decimals(0, 6);
    for (int i = 0; i < 20000; ++i) {
        // A random 64-bit significand at a random binary exponent, denormals included.
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        // The top bit is always set, so the significand lies between 2^63 and 2^64; taking 63 off
        // the exponent makes the drawn number the exponent of the leading bit. In the denormal
        // range ldexp rounds the low bits away.
        const long double magnitude =
            std::ldexp(static_cast<long double>(significand), binaryExponent(random) - 63);
        values.push_back((random() & 1) ? -magnitude : magnitude);
        // A sheet-like amount: a whole number of cents and the like.
        values.push_back(static_cast<long double>(static_cast<std::int64_t>(random() % 200000000000000)) /
                         std::pow(10.0L, decimals(random)));
    }

    for (const long double value : values) {
        // The text is not passed through local(), since writing and reading use the same
        // separators.
        const QString text = kassando::formatGeneral(value);
        long double read = 0;
        try {
            read = parseAmount(text);
        } catch (const EConvertError &e) {
            // Without the catch a rejected text would end the test with no hint of the value;
            // QFAIL names both and returns.
            QFAIL(qPrintable(text + QStringLiteral(" written for ") + QLatin1String(describe(value)) +
                             QStringLiteral(" is not read back: ") + e.message()));
        }
        // Denormals and zero only have to be readable. The comparison is strict, so the smallest
        // normal value still goes through both checks below.
        if (std::fabs(value) < Limits::min())
            continue; // a denormal has fewer than 15 significant digits to give back
        QVERIFY2(kassando::formatGeneral(read) == text,
                 qPrintable(text + QStringLiteral(" read back as ") + QLatin1String(describe(read))));
        // Half a unit of the 15th digit is largest relative to the value when the first digit is
        // 1: 0.5E-14 of 1.0, that is 5E-15. The extra 0.01E-15 leaves room for the rounding to 18
        // digits and for the read.
        QVERIFY2(std::fabs(read - value) <= 5.01e-15L * std::fabs(value),
                 qPrintable(text + QStringLiteral(" too far from ") + QLatin1String(describe(value))));
    }
}

// ---------------------------------------------------------------------------
// Pattern number format

void TestNumberText::formatPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("text");

    const QString ko = QStringLiteral("#,###\" Ko\"");
    // A # place writes nothing for a zero, so only the quoted text remains, with its leading
    // blank.
    QTest::newRow("Ko: zero") << ko << 0.0L << " Ko";
    // The fractions in these rows are sums of powers of two and therefore exact, so the rows test
    // the rounding rule and not the conversion of the literal.
    QTest::newRow("Ko: just below a half") << ko << 0.4990234375L << " Ko";
    QTest::newRow("Ko: a half") << ko << 0.5L << "1 Ko";
    QTest::newRow("Ko: just below one") << ko << 0.9990234375L << "1 Ko";
    QTest::newRow("Ko: one") << ko << 1.0L << "1 Ko";
    QTest::newRow("Ko: 1.5") << ko << 1.5L << "2 Ko";
    // Halves go away from zero: 2.5 gives 3, where rounding to even would give 2, and -1234.5
    // gives -1,235.
    QTest::newRow("Ko: 2.5 away from zero") << ko << 2.5L << "3 Ko";
    QTest::newRow("Ko: 999") << ko << 999.0L << "999 Ko";
    QTest::newRow("Ko: 1000") << ko << 1000.0L << "1,000 Ko";
    QTest::newRow("Ko: 131072") << ko << 131072.0L << "131,072 Ko";
    QTest::newRow("Ko: 4194303.999") << ko << 4194303.9990234375L << "4,194,304 Ko";
    QTest::newRow("Ko: negative") << ko << -1234.5L << "-1,235 Ko";
    // The sign is decided after rounding, so a negative value that rounds to zero has no minus.
    QTest::newRow("Ko: negative rounding to zero") << ko << -0.4L << " Ko";
    QTest::newRow("Ko: 2^40") << ko << pow2(40) << "1,099,511,627,776 Ko";
    QTest::newRow("single quotes") << QStringLiteral("'n='#") << 5.0L << "n=5";
    // The % is an ordinary literal and does not multiply the value by 100.
    QTest::newRow("unquoted literal") << QStringLiteral("#%") << 42.0L << "42%";
    QTest::newRow("zero places pad") << QStringLiteral("000") << 7.0L << "007";
    QTest::newRow("zero place writes a zero") << QStringLiteral("#,##0") << 0.0L << "0";
    QTest::newRow("decimals kept") << QStringLiteral("#,##0.00") << 1234.5L << "1,234.50";
    QTest::newRow("decimals of zero") << QStringLiteral("0.00") << 0.0L << "0.00";
    // 0.005 has no exact binary form, yet it has to count as a full half and round away from zero.
    QTest::newRow("half a cent away from zero") << QStringLiteral("0.00") << -0.005L << "-0.01";
    QTest::newRow("below half a cent") << QStringLiteral("0.00") << -0.004L << "0.00";
    QTest::newRow("optional decimals dropped") << QStringLiteral("0.0#") << 2.5L << "2.5";
    QTest::newRow("optional decimal rounded") << QStringLiteral("0.0#") << 2.125L << "2.13";
    // With all decimals optional and none left to write, the separator goes as well.
    QTest::newRow("no decimal digit, no separator") << QStringLiteral("#.##") << 3.0L << "3";
    // A value that is not finite bypasses the pattern, including its quoted text.
    QTest::newRow("infinity") << ko << Limits::infinity() << "INF";
}

void TestNumberText::formatPattern()
{
    QFETCH(QString, pattern);
    QFETCH(long double, value);
    QFETCH(QString, text);
    // Only the result is swapped. In the pattern "," and "." keep their roles under both settings,
    // so the pattern is passed as written.
    QCOMPARE(kassando::formatPattern(pattern, value), local(text));
}

// ---------------------------------------------------------------------------
// Percent text and truncation

void TestNumberText::percentText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("37") << 37 << "37%";
    QTest::newRow("0") << 0 << "0%";
    QTest::newRow("100") << 100 << "100%";
    QTest::newRow("negative") << -5 << "-5%";
    // Negating this value to write its digits would overflow an int.
    QTest::newRow("smallest count") << std::numeric_limits<int>::min() << "-2147483648%";
}

void TestNumberText::percentText()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    // No local() here: percent text has neither grouping nor decimals.
    QCOMPARE(kassando::percentText(value), text);
}

void TestNumberText::truncateWhole_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<long double>("expected");

    QTest::newRow("francs of one euro") << 655.957L << 655.0L;
    QTest::newRow("negative toward zero") << -655.957L << -655.0L;
    QTest::newRow("below one") << 0.98L << 0.0L;
    // Truncation keeps the sign, so the result is negative zero, and sameValue() insists on it.
    QTest::newRow("above minus one") << -0.98L << -0.0L;
    QTest::newRow("half past 2^52") << pow2(52) + 0.5L << pow2(52);
    // This value uses all 64 bits and is above the signed 64-bit range; a detour through double
    // would turn it into 2^64.
    QTest::newRow("2^64 - 1 stays") << pow2(64) - 1 << pow2(64) - 1;
    // No integer type holds this value, so truncating by a cast to an integer cannot work. It is
    // already whole and must come back unchanged.
    QTest::newRow("beyond every integer type") << 1e4000L << 1e4000L;
}

void TestNumberText::truncateWhole()
{
    QFETCH(long double, value);
    QFETCH(long double, expected);
    const long double result = kassando::truncateWhole(value);
    QVERIFY2(sameValue(result, expected), mismatch(result, expected).constData());
}

// The franc conversion's steps on these rules: read the total, multiply by
// the rate and by 100 in extended, truncate, divide by 100, write.
void TestNumberText::francConversionSteps_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("francs");

    QTest::newRow("0") << "0"
                       << "0";
    // 1 times 6.55957 times 100 is 655.957, truncated to 655 and written as 6.55; rounding would
    // give 6.56.
    QTest::newRow("1") << "1"
                       << "6.55";
    QTest::newRow("10") << "10"
                        << "65.59";
    QTest::newRow("1000") << "1000"
                          << "6559.57";
    QTest::newRow("888.88") << "888.88"
                            << "5830.67";
    QTest::newRow("-1") << "-1"
                        << "-6.55";
    QTest::newRow("-0.06") << "-0.06"
                           << "-0.39";
    // The exact product is the whole number 15087011. If it came out slightly low, truncation
    // would lose a full centime and the text would be 150870.1.
    QTest::newRow("23000 needs extended") << "23000"
                                          << "150870.11";
    QTest::newRow("0.15") << "0.15"
                          << "0.98";
}

void TestNumberText::francConversionSteps()
{
    QFETCH(QString, total);
    QFETCH(QString, francs);
    constexpr long double kRate = 6.55957L;
    const double euros = static_cast<double>(parseAmount(local(total)));
    // kRate is long double, so both multiplications run left to right in extended although euros
    // was narrowed to double. Changing the order or the type can move a product across a whole
    // number, and truncation turns that into a centime.
    const long double cents = kassando::truncateWhole(kRate * euros * 100);
    // The quotient is narrowed to double before writing; its error lies beyond the 15 digits
    // shown, so 6.55 still prints as 6.55.
    QCOMPARE(kassando::formatGeneral(static_cast<double>(cents / 100)), local(francs));
}

// ---------------------------------------------------------------------------
// Separators

void TestNumberText::decimalSeparatorChange()
{
    // This replaces the setting from init(), so the test does the same under both global rows.
    setSeparators({QChar(u','), QChar(u'.')});
    QVERIFY(sameValue(parseAmount(QStringLiteral("1,5")), 1.5L));
    QCOMPARE(failureOf(parseAmount, QStringLiteral("1.5")), kAmountTemplate.arg(QStringLiteral("1.5")));
    const QString writtenBefore = kassando::formatGeneral(12.5L);
    QCOMPARE(writtenBefore, QStringLiteral("12,5"));

    setSeparators({QChar(u'.'), QChar(u',')});
    // Text does not remember the separator it was written with: "12,5" from before the change is
    // now rejected, while whole numbers without a separator read the same.
    QCOMPARE(failureOf(parseAmount, writtenBefore), kAmountTemplate.arg(writtenBefore));
    QVERIFY(sameValue(parseAmount(QStringLiteral("12")), 12.0L));
    QVERIFY(sameValue(parseAmount(QStringLiteral("0")), 0.0L));
    QVERIFY(sameValue(parseAmount(QStringLiteral("1.5")), 1.5L));
}

void TestNumberText::separatorsFromSettings_data()
{
    QTest::addColumn<QString>("decimalSetting");
    QTest::addColumn<QString>("groupSetting");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QChar>("thousands");

    QTest::newRow("one character each") << ","
                                        << "." << QChar(u',') << QChar(u'.');
    QTest::newRow("empty settings") << ""
                                    << "" << QChar(u'.') << QChar(u',');
    // A setting counts only if it is exactly one UTF-16 unit long; otherwise the defaults "." and
    // "," apply.
    QTest::newRow("two characters") << ".."
                                    << ",," << QChar(u'.') << QChar(u',');
    // Each of these is one character to a reader but two QChars, so it falls under the same rule
    // as two characters.
    QTest::newRow("surrogate pairs") << QStringLiteral("\U0001D7CE") << QStringLiteral("\U0001D7CF")
                                     << QChar(u'.') << QChar(u',');
    QTest::newRow("arabic separators")
        << QStringLiteral("\u066B") << QStringLiteral("\u066C") << QChar(u'\u066B') << QChar(u'\u066C');
    // The two settings are judged separately. The group falls back to "," although the decimal is
    // "," too, and the clash is left as it is.
    QTest::newRow("only the group too long") << ","
                                             << "ab" << QChar(u',') << QChar(u',');
}

void TestNumberText::separatorsFromSettings()
{
    QFETCH(QString, decimalSetting);
    QFETCH(QString, groupSetting);
    QFETCH(QChar, decimal);
    QFETCH(QChar, thousands);
    const Separators s = separatorsFrom(decimalSetting, groupSetting);
    QCOMPARE(s.decimal, decimal);
    QCOMPARE(s.thousands, thousands);
}

void TestNumberText::separatorsFromLocales_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QChar>("thousands");

    QTest::newRow("C") << QLocale::c() << QChar(u'.') << QChar(u',');
    QTest::newRow("English (US)") << QLocale(QLocale::English, QLocale::UnitedStates) << QChar(u'.')
                                  << QChar(u',');
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QChar(u',') << QChar(u'.');
}

void TestNumberText::separatorsFromLocales()
{
    QFETCH(QLocale, locale);
    QFETCH(QChar, decimal);
    QFETCH(QChar, thousands);
    const Separators s = separatorsFrom(locale);
    QCOMPARE(s.decimal, decimal);
    QCOMPARE(s.thousands, thousands);
}

void TestNumberText::frenchLocaleKeepsItsNoBreakSpace()
{
    const Separators s = separatorsFrom(QLocale(QLocale::French, QLocale::France));
    QCOMPARE(s.decimal, QChar(u','));
    // The group character for French depends on the locale data Qt uses: the narrow no-break space
    // or the ordinary one. Either is accepted, and the hex code is shown on failure.
    QVERIFY2(s.thousands == QChar(u'\u202F') || s.thousands == QChar(u'\u00A0'),
             qPrintable(QString::number(s.thousands.unicode(), 16)));

    setSeparators(s);
    QCOMPARE(kassando::formatGeneral(12.5L), QStringLiteral("12,5"));
    // The expected text is built from s.thousands, so it holds for either character and shows that
    // it is not replaced by a plain space.
    QCOMPARE(kassando::formatPattern(QStringLiteral("#,###\" Ko\""), 4194303.9990234375L),
             QStringLiteral("4") + s.thousands + QStringLiteral("194") + s.thousands +
                 QStringLiteral("304 Ko"));
}

void TestNumberText::refreshReadsTheSystemLocale()
{
    // Two letters that no locale uses as separators go in first, so a refresh that changed nothing
    // would be noticed.
    setSeparators({QChar(u'x'), QChar(u'y')});
    refreshSeparators();
    // The expected pair is taken from the system locale at run time, since fixed characters would
    // tie the test to one machine's settings.
    const Separators expected = separatorsFrom(QLocale::system());
    QCOMPARE(separators().decimal, expected.decimal);
    QCOMPARE(separators().thousands, expected.thousands);
}

// The generated main() creates no application object; nothing tested here needs an event loop. The
// moc file has to be included because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
