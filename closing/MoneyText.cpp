// Typed amounts and amounts in words.
#include "closing/MoneyText.h"
#include "closing/Messages.h"
#include "numbers/NumberText.h"

#include <QStringList>

namespace kassando::closing {

// ---- Typed amounts ------------------------------------------------------------------

namespace {

constexpr QChar kEuroSign = QChar(0x20AC);
// Nine digits of euros and two decimals come to at most 99 999 999 999 cents, which is
// kMaxTypedAmount itself.
constexpr int kMaxWholeDigits = 9; // 999 999 999 euros
const QString kGroupsWhy =
    QStringLiteral("les milliers se séparent par groupes de trois chiffres, par exemple 1\u202F500,00.");
const QString kDigitsWhy = QStringLiteral("tapez des chiffres, par exemple 1\u202F413,76.");

// One test serves both the gap before the euro sign and the gaps between thousands, so the same
// blanks are accepted in both places.
bool isBlank(QChar c)
{
    return c == u' ' || c == kNoBreakSpace || c == kThousandsSpace;
}

bool isDecimalSeparator(QChar c)
{
    return c == u',' || c == u'.';
}

bool isSign(QChar c)
{
    return c == u'+' || c == u'-' || c == kMinusSign;
}

// Quotes the text as it was typed, not the trimmed body. It never returns, and the lines after
// each call rely on the check having held.
[[noreturn]] void reject(const QString &text, const QString &why)
{
    throw EConvertError(messages::quoted(text) + QStringLiteral(" n’est pas un montant valide\u202F: ") +
                        why);
}

// The whole euros of the text before the separator: digits, in groups of
// three after the first when set apart.
QString wholeDigits(const QString &text, QStringView whole)
{
    // Each blank closes a group, and the end of the text closes the last one. "1 500" has groups
    // of 1 and 3 and gives "1500"; "1500 000" fails at the blank with a group of 4, "1 50" after
    // the loop with a group of 2.
    QString digits;
    int group = 0;      // digits since the last blank
    bool apart = false; // a blank seen
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const QChar c = whole[i];
        // parseMoney lets only 0 to 9 and blanks through to here, so whatever fails this test is a
        // blank.
        if (c.isDigit() && c.unicode() < 0x80) {
            digits.append(c);
            ++group;
            continue;
        }
        // A blank: the group before it has one to three digits (the first)
        // or exactly three (the others).
        if (group == 0 || group > 3 || (apart && group != 3))
            reject(text, kGroupsWhy);
        apart = true;
        // Back to zero, so that a second blank in a row is refused by the test above, as a leading
        // one would be.
        group = 0;
    }
    // Reached for ",50" and for a lone euro sign, whose body is empty by now.
    if (digits.isEmpty())
        reject(text, QStringLiteral("il manque les euros avant la virgule, par exemple 0,50."));
    // Without a blank a run of any length passes, as in "1500". After a blank the last group must
    // be complete, which also refuses a blank just before the separator.
    if (apart && group != 3)
        reject(text, kGroupsWhy);
    return digits;
}

} // namespace

Cents parseMoney(const QString &text)
{
    // The views hold no copy and point into text. The checks go from the shape of the text to its
    // size, so only digits are left when the conversion comes.
    QStringView body = QStringView(text).trimmed();
    if (body.isEmpty())
        throw EConvertError(
            QStringLiteral("Le montant est vide\u202F: tapez un montant, par exemple 150,00."));
    // Only one euro sign is taken off; a second one stays in the body and the loop below refuses
    // it.
    if (body.endsWith(kEuroSign)) {
        body.chop(1);
        while (!body.isEmpty() && isBlank(body.back()))
            body.chop(1);
    }

    qsizetype separator = -1;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        // Tested before the digits, so that "-5" gets the message about signs rather than the
        // general one.
        if (isSign(c))
            reject(text, QStringLiteral("un montant se tape sans signe."));
        if (isDecimalSeparator(c)) {
            if (separator >= 0)
                reject(text, QStringLiteral("une seule virgule (ou un seul point) sépare les centimes."));
            separator = i;
        } else if (!(c.unicode() >= u'0' && c.unicode() <= u'9') && !isBlank(c)) {
            reject(text, kDigitsWhy);
        }
    }

    const QStringView whole = separator < 0 ? body : body.first(separator);
    const QStringView decimals = separator < 0 ? QStringView() : body.sliced(separator + 1);
    // The loop above let blanks pass for the thousands. They are refused here before the length is
    // tested, so "1,5 0" is told about digits, not about decimals.
    for (const QChar c : decimals)
        if (isBlank(c))
            reject(text, kDigitsWhy);
    if (decimals.size() > 2)
        reject(text, QStringLiteral("un montant a au plus deux décimales."));
    // The decimals are empty for "150" and for "150,"; only the separator's position tells them
    // apart.
    if (separator >= 0 && decimals.isEmpty())
        reject(text, QStringLiteral("tapez les centimes après la virgule, ou pas de virgule."));

    QString digits = wholeDigits(text, whole);
    // Leading zeros would count against the digit limit. One digit always stays, so "000" becomes
    // "0".
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    const QString tooLarge = QStringLiteral("le plus grand montant admis est ") +
                             formatMoney(kMaxTypedAmount) + QStringLiteral(".");
    if (digits.size() > kMaxWholeDigits)
        reject(text, tooLarge);

    // Whole numbers throughout, so nothing is rounded. "12,5" gives 1200 + 5 * 10 = 1250 and
    // "12,05" gives 1200 + 5 * 1 = 1205: the factor comes from how many decimals were typed.
    Cents amount = digits.toLongLong() * 100;
    if (!decimals.isEmpty())
        amount += decimals.toString().toLongLong() * (decimals.size() == 1 ? 10 : 1);
    if (amount > kMaxTypedAmount)
        reject(text, tooLarge);
    return amount;
}

// ---- Amounts in words -------------------------------------------------------------

namespace {

const char16_t *const kUnits[] = {
    u"zéro",     u"un",     u"deux",  u"trois",    u"quatre",   u"cinq",     u"six",
    u"sept",     u"huit",   u"neuf",  u"dix",      u"onze",     u"douze",    u"treize",
    u"quatorze", u"quinze", u"seize", u"dix-sept", u"dix-huit", u"dix-neuf",
};
// Indexed by the tens digit. It ends at soixante because 70 to 79 build on 60, and 80 to 99 on
// quatre-vingt.
const char16_t *const kTens[] = {u"", u"dix", u"vingt", u"trente", u"quarante", u"cinquante", u"soixante"};

// The plural of "vingt" in "quatre-vingts" and of "cent" in "deux cents"
// holds at the end of a number and before a noun (million, milliard, euros),
// not before "mille" nor before another number.
enum class End
{
    Plural,
    BeforeMille,
};

// Takes 0 to 99. 75 is 60 + 15, "soixante-quinze"; 71 takes "et", but 81 and 91 do not. The end
// changes the result for 80 alone.
QString below100(int n, End end)
{
    if (n < 20)
        return QString::fromUtf16(kUnits[n]);
    if (n < 70) {
        const int tens = n < 60 ? n / 10 : 6;
        const int rest = n - tens * 10;
        const QString word = QString::fromUtf16(kTens[tens]);
        if (rest == 0)
            return word;
        if (rest == 1 || rest == 11)
            return word + QStringLiteral(" et ") + QString::fromUtf16(kUnits[rest]);
        return word + u'-' + QString::fromUtf16(kUnits[rest]);
    }
    if (n < 80)
        return below100(60, end) + (n == 71 ? QStringLiteral(" et ") : QStringLiteral("-")) +
               QString::fromUtf16(kUnits[n - 60]);
    if (n == 80)
        return end == End::Plural ? QStringLiteral("quatre-vingts") : QStringLiteral("quatre-vingt");
    return QStringLiteral("quatre-vingt-") + QString::fromUtf16(kUnits[n - 80]);
}

// Takes 0 to 999. Zero would come out as "zéro", so numberInWords leaves out groups that are zero.
// The end is passed on to the last two digits: 280 before "mille" is "deux cent quatre-vingt".
QString below1000(int n, End end)
{
    const int hundreds = n / 100;
    const int rest = n % 100;
    if (hundreds == 0)
        return below100(rest, end);
    QString words = hundreds == 1 ? QStringLiteral("cent")
                                  : QString::fromUtf16(kUnits[hundreds]) + QStringLiteral(" cent");
    if (rest != 0)
        return words + u' ' + below100(rest, end);
    if (hundreds > 1 && end == End::Plural)
        words += u's';
    return words;
}

struct Scale
{
    std::uint64_t value;
    const char16_t *name; // a noun: takes an s, keeps the plurals before it
};
// Must stay in falling order: numberInWords hands the remainder of each scale to the next one.
constexpr Scale kScales[] = {
    {1'000'000'000'000ULL, u"billion"},
    {1'000'000'000ULL, u"milliard"},
    {1'000'000ULL, u"million"},
};

// Calls itself for the count before a scale's name; that count is smaller than n, so the calls
// end. 80 000 000 gives "quatre-vingts millions".
QString numberInWords(std::uint64_t n)
{
    if (n == 0)
        return QString::fromUtf16(kUnits[0]);
    QStringList words;
    for (const Scale &scale : kScales) {
        const std::uint64_t count = n / scale.value;
        n %= scale.value;
        if (count != 0)
            words.append(numberInWords(count) + u' ' + QString::fromUtf16(scale.name) +
                         (count > 1 ? QStringLiteral("s") : QString()));
    }
    // Less than a million is left here, so both parts are within below1000's range.
    const int thousands = static_cast<int>(n / 1000);
    const int rest = static_cast<int>(n % 1000);
    if (thousands == 1)
        words.append(QStringLiteral("mille"));
    else if (thousands > 1)
        words.append(below1000(thousands, End::BeforeMille) + QStringLiteral(" mille"));
    if (rest != 0)
        words.append(below1000(rest, End::Plural));
    return words.join(u' ');
}

} // namespace

QString amountInWords(Cents amount)
{
    // Subtracted as unsigned, since negating the lowest signed value would overflow.
    const std::uint64_t magnitude = amount < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(amount)
                                               : static_cast<std::uint64_t>(amount);
    const std::uint64_t euros = magnitude / 100;
    const int cents = static_cast<int>(magnitude % 100);
    const QString sign = amount < 0 ? QStringLiteral("moins ") : QString();
    if (magnitude == 0)
        return QStringLiteral("zéro euro");

    QString words;
    if (euros != 0) {
        // "un million d’euros": a round count of a noun takes "d’".
        const bool round = euros % 1'000'000 == 0;
        words = numberInWords(euros) + (round        ? QStringLiteral(" d’euros")
                                        : euros == 1 ? QStringLiteral(" euro")
                                                     : QStringLiteral(" euros"));
    }
    if (cents != 0) {
        const QString centimes = below100(cents, End::Plural) +
                                 (cents == 1 ? QStringLiteral(" centime") : QStringLiteral(" centimes"));
        words = words.isEmpty() ? centimes : words + QStringLiteral(" et ") + centimes;
    }
    return sign + words;
}

} // namespace kassando::closing
