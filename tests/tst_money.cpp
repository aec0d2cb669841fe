// Money written for paper and for spreadsheets, from whole cents.
#include "numbers/Money.h"

#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <limits>

using namespace kassando;

namespace {

// Checks the money and count formatters, the plain decimal writer and the conversion from euros to
// whole cents against tables of exact expected strings and numbers. Qt Test pairs the slots by
// name: a slot ending in _data fills a table, then its partner runs once per row and fetches that
// row's values. The expected strings are built from these shared constants, because the no-break
// spaces cannot be told from ordinary ones in the source.
const QString nnbsp = QString(QChar(0x202F));
const QString nbsp = QString(QChar(0x00A0));
// The minus sign U+2212 is expected in formatted money and counts, while plainDecimal keeps the
// ASCII hyphen, as in "-4.50".
const QString minus = QString(QChar(0x2212));
const QString euro = QString(QChar(0x20AC));

} // namespace

class TestMoney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void money_data();
    void money();
    void count_data();
    void count();
    void francsAndOtherSeparators_data();
    void francsAndOtherSeparators();
    void toCents_data();
    void toCents();
};

void TestMoney::money_data()
{
    // QFETCH finds a column by name and type, so both must match the variable declared in the
    // test.
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("plain");

    QTest::newRow("zero") << qint64(0) << u"0,00"_qs + nbsp + euro << u"0.00"_qs;
    QTest::newRow("one cent") << qint64(1) << u"0,01"_qs + nbsp + euro << u"0.01"_qs;
    QTest::newRow("ten cents") << qint64(10) << u"0,10"_qs + nbsp + euro << u"0.10"_qs;
    QTest::newRow("one fifty") << qint64(150) << u"1,50"_qs + nbsp + euro << u"1.50"_qs;
    QTest::newRow("three digits") << qint64(99999) << u"999,99"_qs + nbsp + euro << u"999.99"_qs;
    // 99999 cents is the last amount without a group separator; 100000 cents is 1000,00 and takes
    // the first one.
    QTest::newRow("first thousand") << qint64(100000) << u"1"_qs + nnbsp + u"000,00"_qs + nbsp + euro
                                    << u"1000.00"_qs;
    QTest::newRow("till") << qint64(141376) << u"1"_qs + nnbsp + u"413,76"_qs + nbsp + euro << u"1413.76"_qs;
    QTest::newRow("millions") << qint64(8888711112)
                              << u"88"_qs + nnbsp + u"887"_qs + nnbsp + u"111,12"_qs + nbsp + euro
                              << u"88887111.12"_qs;
    QTest::newRow("shortage") << qint64(-450) << minus + u"4,50"_qs + nbsp + euro << u"-4.50"_qs;
    // Whole-number division of -1 by 100 gives 0, which has no sign, so the minus must come from
    // the amount itself.
    QTest::newRow("one cent short") << qint64(-1) << minus + u"0,01"_qs + nbsp + euro << u"-0.01"_qs;
    // The positive counterpart of this value does not fit in qint64, so a formatter that simply
    // negated the amount would overflow here.
    QTest::newRow("lowest") << std::numeric_limits<qint64>::min()
                            << minus + u"92"_qs + nnbsp + u"233"_qs + nnbsp + u"720"_qs + nnbsp + u"368"_qs +
                                   nnbsp + u"547"_qs + nnbsp + u"758,08"_qs + nbsp + euro
                            << u"-92233720368547758.08"_qs;
}

void TestMoney::money()
{
    QFETCH(qint64, cents);
    QFETCH(QString, money);
    QFETCH(QString, plain);
    QCOMPARE(formatMoney(cents), money);
    QCOMPARE(formatMoneyFigure(cents) + nbsp + euro, money);
    QCOMPARE(plainDecimal(cents), plain);
    // The same figure for a spreadsheet under French settings: only the
    // decimal point becomes a comma.
    QString comma = plain;
    // The plain text has no group separators and a single point, so this changes exactly one
    // character.
    comma.replace(u'.', u',');
    QCOMPARE(plainDecimal(cents, u','), comma);
}

void TestMoney::count_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << qint64(0) << u"0"_qs;
    QTest::newRow("three digits") << qint64(999) << u"999"_qs;
    QTest::newRow("four digits") << qint64(1000) << u"1"_qs + nnbsp + u"000"_qs;
    QTest::newRow("largest count") << qint64(2147483647)
                                   << u"2"_qs + nnbsp + u"147"_qs + nnbsp + u"483"_qs + nnbsp + u"647"_qs;
    QTest::newRow("negative") << qint64(-12345) << minus + u"12"_qs + nnbsp + u"345"_qs;
}

void TestMoney::count()
{
    QFETCH(qint64, count);
    QFETCH(QString, text);
    QCOMPARE(formatCount(count), text);
}

void TestMoney::francsAndOtherSeparators_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("francs");
    QTest::addColumn<QString>("comma");
    QTest::newRow("zero") << qint64(0) << u"0,00"_qs + nbsp + u"F"_qs << u"0,00"_qs;
    QTest::newRow("till") << qint64(396834) << u"3"_qs + nnbsp + u"968,34"_qs + nbsp + u"F"_qs
                          << u"3968,34"_qs;
    QTest::newRow("shortage") << qint64(-6553) << minus + u"65,53"_qs + nbsp + u"F"_qs << u"-65,53"_qs;
}

void TestMoney::francsAndOtherSeparators()
{
    QFETCH(qint64, cents);
    QFETCH(QString, francs);
    QFETCH(QString, comma);
    QCOMPARE(formatFrancs(cents), francs);
    QCOMPARE(plainDecimal(cents, u','), comma);
}

void TestMoney::toCents_data()
{
    QTest::addColumn<QString>("euros"); // read with strtold, as the sheet's figures are
    QTest::addColumn<qint64>("cents");
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("one and a half") << "1.5" << qint64(150);
    QTest::newRow("sum with a float error") << "0.0100000000093132" << qint64(1);
    // Times 100 this is -998.999999999069: cutting off the fraction would give -998, so the result
    // has to be rounded to the nearest cent.
    QTest::newRow("negative sum with a float error") << "-9.98999999999069" << qint64(-999);
    QTest::newRow("largest line") << "1073741823500" << qint64(107374182350000);
    QTest::newRow("largest till") << "1908855264145.36" << qint64(190885526414536);
}

void TestMoney::toCents()
{
    QFETCH(QString, euros);
    QFETCH(qint64, cents);
    // The namespace is needed because a bare toCents would find this test slot first. The
    // temporary byte array lives until the full expression ends, so the pointer stays valid while
    // strtold reads it. strtold follows the C locale: where the decimal sign is a comma, "1.5"
    // would be read as 1.
    QCOMPARE(kassando::toCents(std::strtold(euros.toLatin1().constData(), nullptr)), cents);
}

QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
