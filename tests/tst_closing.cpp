// The closing's money rules on Qt Core alone: the écart, typed amounts,
// amounts in words, reading the count, and the float split against an
// exhaustive reference.
#include "closing/Closing.h"
#include "closing/ClosingTable.h"
#include "closing/DayText.h"
#include "closing/MoneyText.h"
#include "numbers/NumberText.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <map>
#include <vector>

using namespace kassando;
using namespace kassando::closing;

// Counts and Balance travel through QTest columns and QFETCH, which need them known as metatypes.
// The macro has to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(kassando::closing::Counts)
Q_DECLARE_METATYPE(kassando::closing::Balance)

namespace {

// Three characters that look alike or vanish in an editor, so they are built from their code
// points. The narrow space groups thousands and stands before colons and inside French quotes; the
// wider one stands before the euro sign.
const QString nnbsp = QString(QChar(0x202F));
const QString nbsp = QString(QChar(0x00A0));
const QString euro = QString(QChar(0x20AC));

// The face values in cents, written out here so that the split is checked
// against values of its own.
constexpr std::array<Cents, 15> kFaces = {1,   2,    5,    10,   20,    50,    100,  200,
                                          500, 1000, 2000, 5000, 10000, 20000, 50000};

// The index is the row: 0 for the 1-cent coin up to 14 for the 500-euro note. For example {1, 1,
// 1} gives 1 + 2 + 5 = 8 cents.
Cents sumOf(const Counts &counts)
{
    Cents sum = 0;
    for (std::size_t i = 0; i < counts.size(); ++i)
        sum += counts[i] * kFaces[i];
    return sum;
}

// Whether a keeps fewer large pieces than b: compared from the 500-euro
// note down.
bool keepsFewerLarge(const Counts &a, const Counts &b)
{
    // Reversed iterators start at the 500-euro row, and the first row that differs decides,
    // whatever the smaller rows hold. For 60 cents, three 20s beat one 50 and one 10, because the
    // 50-cent row compares 0 with 1. Equal counts give false.
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

// Writes the rows that are not zero as pieces × cents, smallest first, such as "3×1 2×50 4×1000".
// Each face value is distinct, so two counts have the same text exactly when they are equal;
// comparing the texts makes a failure readable.
QString describe(const Counts &counts)
{
    QStringList parts;
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] != 0)
            parts.append(QString::number(counts[i]) + QStringLiteral("×") + QString::number(kFaces[i]));
    return parts.isEmpty() ? QStringLiteral("nothing") : parts.join(u' ');
}

// Every way of taking pieces from a count, by the amount it makes: the way
// that keeps the fewest large pieces for each amount.
std::map<Cents, Counts> everyWay(const Counts &counted)
{
    // The map is sorted by amount, which lets the caller find the nearest amounts on either side.
    // It holds 0, from the first way, and the full total, from the last. The counts given must be
    // zero or more, or the odometer does not meet its stop.
    std::map<Cents, Counts> best;
    Counts way{};
    // An odometer over all the vectors 0 <= way <= counted.
    while (true) {
        const Cents amount = sumOf(way);
        // The first way found for an amount goes in as it is; a later one replaces it if it keeps
        // fewer large pieces. After the last way, each entry is the best for its amount.
        const auto found = best.find(amount);
        if (found == best.end())
            best.emplace(amount, way);
        else if (keepsFewerLarge(way, found->second))
            found->second = way;
        // One step of the odometer: rows at their maximum go back to zero and the next row goes up
        // by one. A row with nothing counted is at its maximum already and is passed over. From
        // {1, 0, 2} come 2 × 1 × 3 = 6 ways.
        std::size_t i = 0;
        while (i < way.size() && way[i] == counted[i])
            way[i++] = 0;
        // Running past the last row means that each row stood at its maximum, so the full count
        // has just been recorded and nothing is left to visit.
        if (i == way.size())
            break;
        ++way[i];
    }
    return best;
}

Counts randomCount(QRandomGenerator &random)
{
    // About half the rows present, with one to three pieces: small enough for
    // the odometer, varied enough to need the large pieces' exchanges.
    while (true) {
        // A fresh draw each time round: a count with too many ways is thrown away whole, not
        // trimmed.
        Counts counts{};
        std::int64_t ways = 1;
        for (auto &count : counts) {
            // The upper end of bounded() is excluded, so a present row gets 1, 2 or 3 pieces.
            count = random.bounded(2) == 0 ? 0 : random.bounded(1, 4);
            // A row of n pieces can be taken in n + 1 ways, and the product is what the odometer
            // will visit. Seven rows of three give 4^7 = 16384 and pass; eight give 65536 and are
            // drawn again.
            ways *= count + 1;
        }
        if (ways <= 50000)
            return counts;
    }
}

} // namespace

// A plain QObject rather than the fixture of the window tests, since nothing here needs a window
// or an event loop. QtTest pairs each test with its "_data" slot by name and runs it once per row,
// so the two must be renamed together.
class TestClosing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void difference_data();
    void difference();
    void typedAmounts_data();
    void typedAmounts();
    void rejectedAmounts_data();
    void rejectedAmounts();
    void words_data();
    void words();
    void readCount();
    void typedDays_data();
    void typedDays();
    void refusedDays_data();
    void refusedDays();
    void splitExamples_data();
    void splitExamples();
    void splitAgainstEveryWay();
    void splitOfLargeCounts();
    void splitLimits();
    void wholeClosing();
    void tableOfLines();
};

void TestClosing::difference_data()
{
    // Amounts are in cents. Each row gives the same difference twice, in figures and in words, and
    // the two have separate functions.
    QTest::addColumn<qint64>("counted");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<Balance>("balance");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("words");

    // With no difference, both forms are the same fixed phrase, without an amount.
    QTest::newRow("exact") << qint64(141376) << qint64(141376) << Balance::Exact << u"Caisse juste"_qs
                           << u"Caisse juste"_qs;
    QTest::newRow("surplus") << qint64(51230) << qint64(50000) << Balance::Surplus
                             << u"Excédent de 12,30"_qs + nbsp + euro
                             << u"Excédent de douze euros et trente centimes"_qs;
    // 49550 - 50000 = -450. The sign turns into the word "Manquant" and the amount is written
    // without a minus.
    QTest::newRow("shortage") << qint64(49550) << qint64(50000) << Balance::Shortage
                              << u"Manquant de 4,50"_qs + nbsp + euro
                              << u"Manquant de quatre euros et cinquante centimes"_qs;
    QTest::newRow("one cent short") << qint64(0) << qint64(1) << Balance::Shortage
                                    << u"Manquant de 0,01"_qs + nbsp + euro << u"Manquant d’un centime"_qs;
    // 250000 - 100000 = 150000 cents, the case that needs a thousands separator in the figures.
    QTest::newRow("thousands over") << qint64(250000) << qint64(100000) << Balance::Surplus
                                    << u"Excédent de 1"_qs + nnbsp + u"500,00"_qs + nbsp + euro
                                    << u"Excédent de mille cinq cents euros"_qs;
    QTest::newRow("nothing expected") << qint64(100) << qint64(0) << Balance::Surplus
                                      << u"Excédent de 1,00"_qs + nbsp + euro << u"Excédent d’un euro"_qs;
}

void TestClosing::difference()
{
    QFETCH(qint64, counted);
    QFETCH(qint64, expected);
    QFETCH(Balance, balance);
    QFETCH(QString, text);
    QFETCH(QString, words);

    // The order is counted minus expected: above zero is a surplus, below zero a shortage.
    // Swapping the two would exchange the words.
    QCOMPARE(balanceOf(counted - expected), balance);
    QCOMPARE(differenceText(counted - expected), text);
    QCOMPARE(differenceInWords(counted - expected), words);

    // The same through a whole closing: a count that makes `counted` in
    // 1-cent coins.
    Entry entry;
    // Row 0 is worth one cent, so the number of pieces equals the amount: 51230 coins make 512,30
    // €. Amounts of any size can be tested without choosing a mix of pieces.
    entry.counts[0] = counted;
    entry.expected = expected;
    const Closing closing(entry);
    QCOMPARE(closing.difference(), counted - expected);
    QCOMPARE(closing.balance(), balance);
}

void TestClosing::typedAmounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("cents");

    QTest::newRow("whole") << u"150"_qs << qint64(15000);
    // A single decimal means tenths: 150,5 is 15050 cents, not 15005.
    QTest::newRow("one decimal") << u"150,5"_qs << qint64(15050);
    QTest::newRow("two decimals") << u"150,50"_qs << qint64(15050);
    // The point is a decimal mark as well as the comma, whatever the system's own separators.
    QTest::newRow("point") << u"1500.00"_qs << qint64(150000);
    QTest::newRow("space and euro") << u"1 500,00 €"_qs << qint64(150000);
    QTest::newRow("euro sign tight") << u"12,30€"_qs << qint64(1230);
    QTest::newRow("no-break space") << u"1"_qs + nbsp + u"500,00"_qs << qint64(150000);
    QTest::newRow("narrow no-break space") << u"1"_qs + nnbsp + u"413,76"_qs + nbsp + euro << qint64(141376);
    // What formatMoney writes must be readable again by parseMoney, so an amount copied from the
    // program can be typed back.
    QTest::newRow("as the program writes it") << kassando::formatMoney(141376) << qint64(141376);
    QTest::newRow("surrounding blanks") << u"  75,20  "_qs << qint64(7520);
    QTest::newRow("zero") << u"0"_qs << qint64(0);
    QTest::newRow("cents only") << u"0,05"_qs << qint64(5);
    QTest::newRow("leading zeros") << u"007,5"_qs << qint64(750);
    // The largest amount accepted, 99999999999 cents, does not fit in 32 bits; the row below gives
    // the same value without grouping.
    QTest::newRow("millions grouped") << u"999 999 999,99"_qs << qint64(99999999999);
    QTest::newRow("largest") << u"999999999.99"_qs << qint64(99999999999);
}

void TestClosing::typedAmounts()
{
    QFETCH(QString, text);
    QFETCH(qint64, cents);
    QCOMPARE(parseMoney(text), cents);
}

void TestClosing::rejectedAmounts_data()
{
    QTest::addColumn<QString>("text");
    // A fragment is enough to tell which rule refused the text, and leaves the rest of the wording
    // free to change.
    QTest::addColumn<QString>("why"); // a part of the message

    QTest::newRow("empty") << QString() << u"vide"_qs;
    QTest::newRow("blank") << u"   "_qs << u"vide"_qs;
    QTest::newRow("letters") << u"12a"_qs << u"tapez des chiffres"_qs;
    QTest::newRow("word") << u"cent"_qs << u"tapez des chiffres"_qs;
    QTest::newRow("two commas") << u"1,50,00"_qs << u"une seule virgule"_qs;
    // A point cannot group thousands: beside a comma, it counts as a second decimal mark.
    QTest::newRow("point and comma") << u"1.500,00"_qs << u"une seule virgule"_qs;
    QTest::newRow("three decimals") << u"1,505"_qs << u"deux décimales"_qs;
    QTest::newRow("minus") << u"-5"_qs << u"sans signe"_qs;
    QTest::newRow("plus") << u"+5"_qs << u"sans signe"_qs;
    // U+2212 is the typographic minus sign, refused with the same message as the hyphen.
    QTest::newRow("true minus") << QString(QChar(0x2212)) + u"5,00"_qs << u"sans signe"_qs;
    QTest::newRow("a billion") << u"1 000 000 000"_qs << u"plus grand montant"_qs;
    // This amount has three decimals and is also above the limit. The expected message is the one
    // about decimals, so that rule comes before the check of size.
    QTest::newRow("just over") << u"999999999,991"_qs << u"deux décimales"_qs;
    QTest::newRow("ten digits") << u"1000000000,00"_qs << u"plus grand montant"_qs;
    // Blanks are accepted between groups of three digits: here the last group has two. The next
    // rows have a first group of four digits, and two blanks in a row.
    QTest::newRow("bad groups") << u"15 00"_qs << u"groupes de trois"_qs;
    QTest::newRow("long group") << u"1500 000"_qs << u"groupes de trois"_qs;
    QTest::newRow("double blank") << u"1  500"_qs << u"groupes de trois"_qs;
    QTest::newRow("no euros") << u",50"_qs << u"il manque les euros"_qs;
    QTest::newRow("trailing comma") << u"150,"_qs << u"après la virgule"_qs;
    QTest::newRow("euro sign first") << u"€150"_qs << u"tapez des chiffres"_qs;
    QTest::newRow("two euro signs") << u"150 € €"_qs << u"tapez des chiffres"_qs;
    QTest::newRow("blank in cents") << u"150,5 0"_qs << u"tapez des chiffres"_qs;
    // U+0661 is a digit in Unicode's classification, so a test with QChar::isDigit would let it
    // through; the typed figures must be 0 to 9.
    QTest::newRow("arabic-indic digits") << QString(QChar(0x0661)) << u"tapez des chiffres"_qs;
}

void TestClosing::rejectedAmounts()
{
    QFETCH(QString, text);
    QFETCH(QString, why);
    try {
        // A refusal is an exception, so reaching the next line means the text was accepted. QFAIL
        // returns from the test and does not pass through the catch below.
        const Cents cents = parseMoney(text);
        QFAIL(qPrintable(u"read as "_qs + QString::number(cents)));
    } catch (const EConvertError &error) {
        // An empty or blank text has nothing to quote, so the check of the opening quote leaves it
        // out. For the others the quote holds the text untrimmed.
        QVERIFY2(error.message().contains(why), qPrintable(error.message()));
        // The message names the text as typed, between French quotes.
        if (!text.trimmed().isEmpty())
            QVERIFY2(error.message().startsWith(u"«"_qs + nnbsp + text + nnbsp + u"»"_qs),
                     qPrintable(error.message()));
    }
}

void TestClosing::words_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("words");

    // Zero takes the singular, and an amount without cents does not mention centimes.
    QTest::newRow("0") << qint64(0) << u"zéro euro"_qs;
    QTest::newRow("1") << qint64(100) << u"un euro"_qs;
    QTest::newRow("0,01") << qint64(1) << u"un centime"_qs;
    QTest::newRow("0,80") << qint64(80) << u"quatre-vingts centimes"_qs;
    QTest::newRow("1,01") << qint64(101) << u"un euro et un centime"_qs;
    QTest::newRow("16") << qint64(1600) << u"seize euros"_qs;
    QTest::newRow("17") << qint64(1700) << u"dix-sept euros"_qs;
    // "et" joins the one in 21 and 61 and the eleven in 71, but not 81 or 91 below.
    QTest::newRow("21") << qint64(2100) << u"vingt et un euros"_qs;
    QTest::newRow("32") << qint64(3200) << u"trente-deux euros"_qs;
    QTest::newRow("61") << qint64(6100) << u"soixante et un euros"_qs;
    QTest::newRow("70") << qint64(7000) << u"soixante-dix euros"_qs;
    QTest::newRow("71") << qint64(7100) << u"soixante et onze euros"_qs;
    QTest::newRow("77") << qint64(7700) << u"soixante-dix-sept euros"_qs;
    // "vingt" takes its s when it ends the number: quatre-vingts, but quatre-vingt-un, and no s
    // before mille. Before millions, which is a noun, the s comes back, as in the row for 80 000
    // 000. "cent" follows the same rule in 200, 201 and 200 000.
    QTest::newRow("80") << qint64(8000) << u"quatre-vingts euros"_qs;
    QTest::newRow("81") << qint64(8100) << u"quatre-vingt-un euros"_qs;
    QTest::newRow("90") << qint64(9000) << u"quatre-vingt-dix euros"_qs;
    QTest::newRow("91") << qint64(9100) << u"quatre-vingt-onze euros"_qs;
    QTest::newRow("99") << qint64(9900) << u"quatre-vingt-dix-neuf euros"_qs;
    QTest::newRow("100") << qint64(10000) << u"cent euros"_qs;
    QTest::newRow("101") << qint64(10100) << u"cent un euros"_qs;
    QTest::newRow("180") << qint64(18000) << u"cent quatre-vingts euros"_qs;
    QTest::newRow("200") << qint64(20000) << u"deux cents euros"_qs;
    QTest::newRow("201") << qint64(20100) << u"deux cent un euros"_qs;
    // One thousand is "mille", without "un" before it, while a million does take "un".
    QTest::newRow("1 000") << qint64(100000) << u"mille euros"_qs;
    QTest::newRow("1 001") << qint64(100100) << u"mille un euros"_qs;
    QTest::newRow("1 413,76") << qint64(141376)
                              << u"mille quatre cent treize euros et soixante-seize centimes"_qs;
    QTest::newRow("2 000") << qint64(200000) << u"deux mille euros"_qs;
    QTest::newRow("80 000") << qint64(8000000) << u"quatre-vingt mille euros"_qs;
    QTest::newRow("200 000") << qint64(20000000) << u"deux cent mille euros"_qs;
    QTest::newRow("201 000") << qint64(20100000) << u"deux cent un mille euros"_qs;
    // A round number of millions needs "d’" before euros; when more follows the millions, as in
    // the next row, it goes.
    QTest::newRow("1 000 000") << qint64(100000000) << u"un million d’euros"_qs;
    QTest::newRow("1 000 001") << qint64(100000100) << u"un million un euros"_qs;
    QTest::newRow("2 000 000") << qint64(200000000) << u"deux millions d’euros"_qs;
    QTest::newRow("80 000 000") << qint64(8000000000) << u"quatre-vingts millions d’euros"_qs;
    // Cents do not count as something following the millions, so "d’euros" stays.
    QTest::newRow("200 000 000,50") << qint64(20000000050)
                                    << u"deux cents millions d’euros et cinquante centimes"_qs;
    QTest::newRow("21 000 000") << qint64(2100000000) << u"vingt et un millions d’euros"_qs;
    QTest::newRow("999 999 999,99")
        << qint64(99999999999)
        << u"neuf cent quatre-vingt-dix-neuf millions neuf cent quatre-vingt-dix-neuf mille neuf cent "
           u"quatre-vingt-dix-neuf euros et quatre-vingt-dix-neuf centimes"_qs;
    // One unit more than parseMoney accepts: the words go further than the typed amounts do.
    QTest::newRow("1 000 000 000") << qint64(100000000000) << u"un milliard d’euros"_qs;
    // On its own a negative amount begins with "moins"; it is differenceInWords that says
    // "Manquant".
    QTest::newRow("shortage") << qint64(-450) << u"moins quatre euros et cinquante centimes"_qs;
}

void TestClosing::words()
{
    QFETCH(qint64, cents);
    QFETCH(QString, words);
    QCOMPARE(amountInWords(cents), words);
}

void TestClosing::readCount()
{
    std::array<QString, 15> texts;
    // Each row needs a readable text, so a row without pieces says "0"; an empty text is refused,
    // as the loop below shows.
    texts.fill(u"0"_qs);
    texts[3] = u"12"_qs;
    texts[14] = u"2"_qs;
    const Counts counts = readCounts(texts);
    QCOMPARE(counts[3], 12);
    QCOMPARE(counts[14], 2);
    // Twelve 10-cent coins make 120 cents and two 500-euro notes 100000.
    QCOMPARE(sumOf(counts), 120 + 100000);

    // A text the count rules reject, or none: a conversion error that
    // names the row.
    for (const QString &bad : {u"3x"_qs, QString(), u" "_qs}) {
        // Row 5 is the 50-cent coin, the name expected in the message. The rows around it stay
        // readable, so the error can come from this one alone.
        texts[5] = bad;
        try {
            readCounts(texts);
            QFAIL("a count that cannot be read was read");
        } catch (const EConvertError &error) {
            QVERIFY2(error.message().startsWith(u"Le nombre de la ligne «"_qs + nnbsp +
                                                 u"Pièce de 50 centimes"_qs + nnbsp + u"»"_qs),
                     qPrintable(error.message()));
        }
    }
    // Row 5 is made readable again, so the next refusal can come from row 9 alone.
    texts[5] = u"0"_qs;

    // A negative count: a French message naming the row.
    texts[9] = u"-2"_qs;
    try {
        readCounts(texts);
        QFAIL("a negative count was read");
    } catch (const EClosingError &error) {
        // "-2" reads as a number, so it is refused by the closing's own rule, with EClosingError
        // instead of the conversion error above.
        QVERIFY2(error.message().contains(u"«"_qs + nnbsp + u"Billet de 10 euros"_qs + nnbsp + u"»"_qs),
                 qPrintable(error.message()));
        QVERIFY2(error.message().contains(u"négatif"_qs), qPrintable(error.message()));
    }
}

// The day as a cashier types it, read whole, with today the 2 January 2027.
void TestClosing::typedDays_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("day");
    // Most rows write this one day in different ways, so they differ in form alone. It is a
    // Thursday, which the rows with a day's name rely on.
    const QDate eve(2026, 12, 31);
    QTest::newRow("figures") << u"31/12/2026"_qs << eve;
    // A year of two figures is read in the present century: 26 is 2026.
    QTest::newRow("figures, short year") << u"31/12/26"_qs << eve;
    QTest::newRow("figures, one digit each") << u"1/1/2027"_qs << QDate(2027, 1, 1);
    QTest::newRow("points") << u"31.12.2026"_qs << eve;
    QTest::newRow("dashes") << u"31-12-2026"_qs << eve;
    QTest::newRow("spaces around") << u"  31 / 12 / 2026 "_qs << eve;
    QTest::newRow("words") << u"31 décembre 2026"_qs << eve;
    QTest::newRow("words with the day's name") << u"jeudi 31 décembre 2026"_qs << eve;
    QTest::newRow("words, capitals") << u"Jeudi 31 Décembre 2026"_qs << eve;
    QTest::newRow("words, no accent") << u"31 decembre 2026"_qs << eve;
    // An abbreviated month is accepted with its point, while a month cut elsewhere, such as
    // "decembr", is refused in the rows further down.
    QTest::newRow("words, short month") << u"31 déc. 2026"_qs << eve;
    QTest::newRow("words, no-break spaces") << u"jeudi\u00A031\u202Fdécembre 2026"_qs << eve;
    QTest::newRow("the first, 1er") << u"vendredi 1er janvier 2027"_qs << QDate(2027, 1, 1);
    // This is today itself: the limit includes the current day, and the day after is refused.
    QTest::newRow("as the field writes it") << u"samedi 2 janvier 2027"_qs << QDate(2027, 1, 2);
    QTest::newRow("a leap day") << u"29 février 2024"_qs << QDate(2024, 2, 29);
    QTest::newRow("août") << u"15 août 2026"_qs << QDate(2026, 8, 15);
}

void TestClosing::typedDays()
{
    QFETCH(QString, text);
    QFETCH(QDate, day);
    // Today is passed in, so the result does not depend on the date the tests are run.
    const DayText::Reading reading = DayText::read(text, QDate(2027, 1, 2));
    QVERIFY2(reading.day.has_value(), qPrintable(reading.error));
    QCOMPARE(*reading.day, day);
    // A reading holds a day or an error; when there is a day, the error must be empty.
    QCOMPARE(reading.error, QString());
}

// A text that is no day is refused, and never read as another day.
void TestClosing::refusedDays_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    // The common end of the messages. The whole message is compared here, so a change of wording
    // must be made in these rows too.
    const QString examples = u"tapez-la, par exemple 31/12/2026 ou 31 décembre 2026."_qs;
    // The stated return type makes the result a real string. Where QStringBuilder is in use, a
    // deduced type would be an unfinished expression that may still refer to temporaries gone by
    // then.
    const auto quoted = [](const QString &t) -> QString { return u"«"_qs + nnbsp + t + nnbsp + u"»"_qs; };
    QTest::newRow("empty") << QString() << u"La journée est vide"_qs + nnbsp + u": "_qs + examples;
    QTest::newRow("blank") << u"   "_qs << u"La journée est vide"_qs + nnbsp + u": "_qs + examples;
    QTest::newRow("a number alone") << u"150"_qs
                                    << quoted(u"150"_qs) + u" n’est pas une journée"_qs + nnbsp + u": "_qs +
                                           examples;
    QTest::newRow("no year") << u"31/12"_qs
                             << quoted(u"31/12"_qs) + u" n’est pas une journée"_qs + nnbsp + u": "_qs +
                                    examples;
    QTest::newRow("two kinds of separator")
        << u"31/12.2026"_qs
        << quoted(u"31/12.2026"_qs) + u" n’est pas une journée"_qs + nnbsp + u": "_qs + examples;
    QTest::newRow("an unknown month")
        << u"31 decembr 2026"_qs
        << quoted(u"31 decembr 2026"_qs) + u" n’est pas une journée"_qs + nnbsp + u": "_qs + examples;
    QTest::newRow("an unknown day's name")
        << u"jeud 31 décembre 2026"_qs
        << quoted(u"jeud 31 décembre 2026"_qs) + u" n’est pas une journée"_qs + nnbsp + u": "_qs + examples;
    QTest::newRow("letters after it")
        << u"31/12/2026x"_qs
        << quoted(u"31/12/2026x"_qs) + u" n’est pas une journée"_qs + nnbsp + u": "_qs + examples;
    // From here the text has the form of a date but names no day: another message than for a text
    // that cannot be read. The next rows do the same with 31 November and with 29 February in a
    // year that is not a leap year.
    QTest::newRow("a thirteenth month")
        << u"31/13/2026"_qs
        << quoted(u"31/13/2026"_qs) + u" n’est pas un jour du calendrier"_qs + nnbsp + u": "_qs + examples;
    QTest::newRow("the 31 November")
        << u"31 novembre 2026"_qs
        << quoted(u"31 novembre 2026"_qs) + u" n’est pas un jour du calendrier"_qs + nnbsp + u": "_qs +
               examples;
    QTest::newRow("no leap day") << u"29/02/2026"_qs
                                 << quoted(u"29/02/2026"_qs) + u" n’est pas un jour du calendrier"_qs + nnbsp +
                                        u": "_qs + examples;
    // The day's name is checked against the date, and the message says which day it really is
    // instead of keeping either one.
    QTest::newRow("the day's name of another day")
        << u"vendredi 31 décembre 2026"_qs << u"Le 31 décembre 2026 est un jeudi, pas un vendredi."_qs;
    QTest::newRow("tomorrow") << u"3/1/2027"_qs
                              << u"La journée ne peut venir après aujourd’hui, samedi 2 janvier 2027."_qs;
}

void TestClosing::refusedDays()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    const DayText::Reading reading = DayText::read(text, QDate(2027, 1, 2));
    // The failure text must be buildable when there is no day, which is the expected case, hence
    // value_or.
    QVERIFY2(!reading.day.has_value(), qPrintable(reading.day.value_or(QDate()).toString(Qt::ISODate)));
    QCOMPARE(reading.error, error);
}

void TestClosing::splitExamples_data()
{
    QTest::addColumn<Counts>("counted");
    QTest::addColumn<qint64>("floatToKeep");
    QTest::addColumn<Counts>("keep"); // all zero when no exact way

    // The 50-cent coin first would leave 10 cents that nothing makes.
    QTest::newRow("greedy fails") << Counts{0, 0, 0, 0, 3, 1} << qint64(60) << Counts{0, 0, 0, 0, 3, 0};
    // A float of zero keeps nothing. This is a real split with an empty keep, unlike the last row,
    // where an empty keep means that there is none.
    QTest::newRow("all to the bank") << Counts{5, 5, 5, 0, 0, 0, 0, 0, 2} << qint64(0) << Counts{};
    // 1 + 2 + 5 = 8 cents: the float takes the whole count and the bank gets nothing.
    QTest::newRow("everything kept") << Counts{1, 1, 1} << qint64(8) << Counts{1, 1, 1};
    // 150 € from 3×50 or 1×100 + 1×50: the 100 goes to the bank.
    QTest::newRow("notes exchanged") << Counts{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1} << qint64(15000)
                                     << Counts{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0};
    // Coins make the float before any note is kept.
    QTest::newRow("coins first") << Counts{0, 0, 0, 0, 0, 0, 0, 40, 2, 1} << qint64(5000)
                                 << Counts{0, 0, 0, 0, 0, 0, 0, 25, 0, 0};
    // One 20-euro and one 50-euro note make 0, 20, 50 or 70 €, so 30 € cannot be kept.
    QTest::newRow("no exact way") << Counts{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1} << qint64(3000) << Counts{};
}

void TestClosing::splitExamples()
{
    QFETCH(Counts, counted);
    QFETCH(qint64, floatToKeep);
    QFETCH(Counts, keep);

    const std::optional<FloatSplit> split = splitFloat(counted, floatToKeep);
    // An empty keep stands for "no exact way" unless the float is zero, where keeping nothing is
    // the right answer.
    if (keep == Counts{} && floatToKeep != 0) {
        QVERIFY(!split);
        return;
    }
    QVERIFY(split);
    QCOMPARE(describe(split->keep), describe(keep));
    // What is not kept goes to the bank, row by row, so no piece is lost or counted twice.
    for (std::size_t i = 0; i < 15; ++i)
        QCOMPARE(split->bank[i], counted[i] - keep[i]);
}

void TestClosing::splitAgainstEveryWay()
{
    // The fixed seed gives the same counts in each run, so a failure can be met again.
    QRandomGenerator random(20270102);
    int exact = 0;
    int inexact = 0;
    // 400 counts with up to 16 floats each, about 6400 splits compared with the reference.
    for (int round = 0; round < 400; ++round) {
        const Counts counted = randomCount(random);
        const std::map<Cents, Counts> ways = everyWay(counted);
        const Cents total = sumOf(counted);

        // The edges come first: nothing kept, everything kept, and one cent inside each end.
        // Twelve random floats follow, from zero to the total included, since the upper end of
        // bounded() is excluded.
        std::vector<Cents> floats = {0, total, total - 1, 1};
        for (int i = 0; i < 12; ++i)
            floats.push_back(static_cast<Cents>(random.bounded(static_cast<qint64>(total + 1))));
        for (const Cents floatToKeep : floats) {
            // total - 1 falls below zero when nothing was counted; splitLimits covers negative
            // floats.
            if (floatToKeep < 0)
                continue;
            // Names the count and the float in each failure message, enough to repeat the case by
            // hand.
            const QString where = describe(counted) + u", float "_qs + QString::number(floatToKeep);
            // The two calls complete each other: within the total, either the split exists and
            // there are no near amounts, or the other way round. Both branches below check the two
            // results.
            const std::optional<FloatSplit> split = splitFloat(counted, floatToKeep);
            const std::optional<NearAmounts> near = nearAmounts(counted, floatToKeep);
            const auto found = ways.find(floatToKeep);
            if (found == ways.end()) {
                ++inexact;
                QVERIFY2(!split, qPrintable(where));
                QVERIFY2(near, qPrintable(where));
                // The nearest amounts that some way makes, below and above.
                const auto above = ways.upper_bound(floatToKeep);
                // The reference holds 0 and the total, and the float is neither of them here, so
                // it has a neighbour on each side. The check also keeps std::prev away from the
                // start of the map.
                QVERIFY2(above != ways.end() && above != ways.begin(), qPrintable(where));
                QCOMPARE(near->above, above->first);
                QCOMPARE(near->below, std::prev(above)->first);
                continue;
            }
            ++exact;
            QVERIFY2(split, qPrintable(where));
            QVERIFY2(!near, qPrintable(where));
            // The kept pieces make the float exactly,
            QVERIFY2(sumOf(split->keep) == floatToKeep, qPrintable(where));
            for (std::size_t i = 0; i < 15; ++i) {
                // no row keeps more than was counted, nor less than nothing,
                QVERIFY2(split->keep[i] >= 0 && split->keep[i] <= counted[i], qPrintable(where));
                // and kept + bank = counted in every row;
                QVERIFY2(split->keep[i] + split->bank[i] == counted[i], qPrintable(where));
            }
            // no other way sends larger pieces to the bank.
            QVERIFY2(split->keep == found->second, qPrintable(where + u": kept "_qs + describe(split->keep) +
                                                              u", best "_qs + describe(found->second)));
        }
    }
    // Both kinds of float were met often.
    QVERIFY2(exact > 1000 && inexact > 1000,
             qPrintable(QString::number(exact) + u" "_qs + QString::number(inexact)));
}

void TestClosing::splitOfLargeCounts()
{
    // Every row full: the 1-cent coins alone make any float, so they do.
    Counts full;
    // 2147483647 is the largest signed 32-bit number. So many pieces are far beyond the odometer,
    // so the expected splits here are worked out by hand.
    full.fill(2147483647);
    // This is also the largest float that splitFloat accepts; splitLimits tests the step above it.
    const Cents largest = 10000000; // 100 000 €
    for (const Cents floatToKeep : {Cents(0), Cents(15000), Cents(9999999), largest}) {
        const std::optional<FloatSplit> split = splitFloat(full, floatToKeep);
        QVERIFY(split);
        Counts keep{};
        // One coin per cent: a float of 15000 keeps 15000 one-cent coins and no larger piece.
        keep[0] = floatToKeep;
        QCOMPARE(describe(split->keep), describe(keep));
    }

    // No coins below 10 cents: the float takes 10-cent coins, then 20s...
    Counts coarse{};
    // With rows 3 to 14 filled, whatever can be made is a multiple of 10 cents.
    for (std::size_t i = 3; i < 15; ++i)
        coarse[i] = 2147483647;
    const std::optional<FloatSplit> split = splitFloat(coarse, 123450);
    QVERIFY(split);
    Counts keep{};
    // 123450 / 10 = 12345 coins, well within the row, so no 20-cent coin is needed.
    keep[3] = 12345;
    QCOMPARE(describe(split->keep), describe(keep));
    // 123455 is not a multiple of 10, so there is no split; the nearest amounts lie 5 cents away
    // on either side.
    QVERIFY(!splitFloat(coarse, 123455));
    QCOMPARE(nearAmounts(coarse, 123455), (NearAmounts{123450, 123460}));

    // A single 500-euro note and a float of 100 €: nothing smaller exists.
    Counts note{};
    note[14] = 1;
    // The amount below may be zero, meaning nothing kept, and the one above the whole count.
    QCOMPARE(nearAmounts(note, 10000), (NearAmounts{0, 50000}));
}

void TestClosing::splitLimits()
{
    Counts counted{};
    counted[12] = 3; // 300 €
    // A float below zero or above the count gives an empty result here, not an exception; Closing
    // is stricter, as wholeClosing shows.
    QVERIFY(!splitFloat(counted, -1));
    QVERIFY(!splitFloat(counted, 30001));
    // One cent above the total there is no near amount either, although 30000 lies just below.
    QVERIFY(!nearAmounts(counted, 30001));
    QVERIFY(splitFloat(counted, 30000));

    Counts many{};
    // The count holds 500 000 €, so the refusal that follows comes from the limit on the float
    // itself: 10000050 throws, and 10000000 is still split.
    many[14] = 1000; // 500 000 €
    QVERIFY_THROWS_EXCEPTION(EClosingError, splitFloat(many, 10000050));
    QVERIFY(splitFloat(many, 10000000));

    Counts negative{};
    negative[2] = -1;
    // The count is checked before the float matters: a negative row throws even when nothing is to
    // be kept.
    QVERIFY_THROWS_EXCEPTION(EClosingError, splitFloat(negative, 0));
}

void TestClosing::wholeClosing()
{
    Entry entry;
    entry.shop = u"Boulangerie du Port"_qs;
    entry.till = u"Caisse 2"_qs;
    entry.day = QDate(2027, 1, 2);
    entry.counts = {4, 3, 2, 5, 5, 2, 3, 4, 2, 3, 4, 2, 1, 0, 0};
    entry.expected = 24000;
    entry.floatToKeep = 15000;
    const Closing closing(entry);
    // The sums are written row by row from the counts above: 1370 cents in coins and 32000 in
    // notes, 33370 in all, 9370 more than expected.
    QCOMPARE(closing.totals().coins, 4 + 6 + 10 + 50 + 100 + 100 + 300 + 800);
    QCOMPARE(closing.totals().notes, 1000 + 3000 + 8000 + 10000 + 10000);
    QCOMPARE(closing.counted(), 1370 + 32000);
    QCOMPARE(closing.difference(), 33370 - 24000);
    QVERIFY(closing.split());
    QVERIFY(!closing.near());
    QCOMPARE(closing.keptAmount(), 15000);
    QCOMPARE(closing.bankAmount(), 33370 - 15000);
    // The deposit of 18370 cents must split into coins and notes without a remainder.
    QCOMPARE(closing.bankCoins() + closing.bankNotes(), closing.bankAmount());
    QCOMPARE(closing.entry(), entry);

    // No exact float: nothing kept, nothing deposited, the nearest amounts.
    Entry odd = entry;
    // Two 50-euro notes and one of 100 make 0, 50, 100, 150 or 200 €. 120 € falls between 100 and
    // 150, the two near amounts expected.
    odd.counts = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1};
    odd.floatToKeep = 12000;
    const Closing inexact(odd);
    QVERIFY(!inexact.split());
    QCOMPARE(inexact.near(), (NearAmounts{10000, 15000}));
    // The absence of an exact float is a normal result, not an error: the closing exists and its
    // amounts are zero.
    QCOMPARE(inexact.keptAmount(), 0);
    QCOMPARE(inexact.bankAmount(), 0);

    // A float the count cannot hold, or below zero: an error, nothing worked out.
    Entry tooMuch = entry;
    // One cent more than the 33370 counted. The exception leaves the constructor, so no half-made
    // closing can be used.
    tooMuch.floatToKeep = 33371;
    QVERIFY_THROWS_EXCEPTION(EClosingError, Closing{tooMuch});
    tooMuch.floatToKeep = -100;
    QVERIFY_THROWS_EXCEPTION(EClosingError, Closing{tooMuch});
}

void TestClosing::tableOfLines()
{
    Entry entry;
    // The rows not listed are zero. The count is worth 9303 cents.
    entry.counts = {3, 0, 0, 0, 0, 2, 0, 1, 0, 4, 0, 1}; // 3 cents, 1 €, 2 €, 40 €, 50 €
    entry.floatToKeep = 4103;
    const Closing closing(entry);
    const ClosingTable table(closing);
    QVERIFY(table.hasSplit());
    // Fifteen rows of pieces, then the totals for coins, notes and everything, in that order; the
    // indices 15, 16 and 17 below depend on it.
    QCOMPARE(table.lines().size(), 18);
    using Kind = ClosingTable::Line::Kind;
    const auto &lines = table.lines();
    for (std::size_t i = 0; i < 15; ++i) {
        QCOMPARE(lines[qsizetype(i)].kind, Kind::Denomination);
        QCOMPARE(lines[qsizetype(i)].counted.pieces, entry.counts[i]);
        QCOMPARE(lines[qsizetype(i)].counted.amount, entry.counts[i] * kFaces[i]);
        // Kept and bank together give back the pieces counted, so the three columns of a row
        // agree.
        QCOMPARE(lines[qsizetype(i)].kept.pieces + lines[qsizetype(i)].bank.pieces, entry.counts[i]);
    }
    QCOMPARE(lines[0].label, u"Pièce de 1 centime"_qs);
    QCOMPARE(lines[14].label, u"Billet de 500 euros"_qs);
    // 41,03 € is made only of the 3 cents, the two 50-cent coins and the four
    // 10-euro notes: the 2 € coin and the 50-euro note go to the bank.
    const std::map<Cents, Counts> ways = everyWay(entry.counts);
    // The reference visits 4 × 3 × 2 × 5 × 2 = 240 ways here. The literal text on the next line
    // checks the same split without it: 3 + 100 + 4000 = 4103.
    QCOMPARE(describe(closing.split()->keep), describe(ways.at(4103)));
    QCOMPARE(describe(closing.split()->keep), u"3×1 2×50 4×1000"_qs);

    QCOMPARE(lines[15].kind, Kind::Coins);
    QCOMPARE(lines[15].label, u"Total des pièces"_qs);
    QCOMPARE(lines[15].counted.amount, 3 + 100 + 200);
    // Pieces are added as well as amounts: 3 + 2 + 1 coins.
    QCOMPARE(lines[15].counted.pieces, 6);
    QCOMPARE(lines[16].kind, Kind::Notes);
    QCOMPARE(lines[16].counted.amount, 4000 + 5000);
    QCOMPARE(lines[17].kind, Kind::Total);
    QCOMPARE(lines[17].counted.amount, closing.counted());
    // The totals of the table must be those of the closing, column by column, so that a printed
    // table cannot disagree with the amounts given elsewhere.
    QCOMPARE(lines[17].kept.amount, closing.keptAmount());
    QCOMPARE(lines[17].bank.amount, closing.bankAmount());
    QCOMPARE(lines[15].bank.amount, closing.bankCoins());
    QCOMPARE(lines[16].bank.amount, closing.bankNotes());
    // The kept coins make 103 cents and the kept notes 4000.
    QCOMPARE(lines[15].kept.amount + lines[16].kept.amount, 4103);

    // No exact float: the kept and bank columns are empty.
    entry.floatToKeep = 4004; // 40,04 €: no 4 cents among the coins
    const Closing inexact(entry);
    const ClosingTable without(inexact);
    // Without a split, the counted column is still filled; the zeros in the other two stand for
    // "not worked out".
    QVERIFY(!without.hasSplit());
    QCOMPARE(without.lines()[17].kept.amount, 0);
    QCOMPARE(without.lines()[17].bank.amount, 0);
    QCOMPARE(without.lines()[17].counted.amount, inexact.counted());
}

// Runs the tests without creating an application object, which the money rules do not need.
QTEST_APPLESS_MAIN(TestClosing)
#include "tst_closing.moc"
