/*
 * Turns the counts of a till into its totals, its difference from the expected amount and its
 * float, in whole cents. Texts go through readCounts into an Entry's counts; the Closing
 * constructor then totals them, checks the float asked for and has workOutFloat look for the
 * pieces to keep. Each step relies on the one before, and a refusal is thrown as an exception, so
 * a Closing that exists has passed them all. The deposit amounts are worked out from the split at
 * each call and not stored.
 */
#include "closing/Closing.h"

#include "closing/Messages.h"
#include "closing/MoneyText.h"
#include "numbers/NumberText.h"

#include <cmath>

namespace kassando::closing {

namespace {

constexpr std::size_t kRows = kRowCount;

const QString kExact = QStringLiteral("Caisse juste");
const QString kSurplus = QStringLiteral("Excédent de ");
const QString kShortage = QStringLiteral("Manquant de ");
const QString kTooLarge = QStringLiteral("Le comptage est trop grand pour être clôturé.");

// The face values in cents, worked out once from the denomination table:
// each extended face value is the nearest to its decimal value, so rounding
// a hundred times it gives the exact cents.
const std::array<Cents, kRows> &faceValues()
{
    // Filled at the first call and kept. The rounding matters: a plain conversion to an integer
    // would lose a cent wherever the product fell just under a whole number.
    static const std::array<Cents, kRows> values = [] {
        std::array<Cents, kRows> cents{};
        for (std::size_t i = 0; i < kRows; ++i)
            cents[i] = std::llround(kDenominations[i].faceValue * 100.0L);
        return cents;
    }();
    return values;
}

Cents magnitude(Cents amount)
{
    return amount < 0 ? -amount : amount;
}

} // namespace

// Throws std::out_of_range for a row past the table, through at().
Cents faceCents(std::size_t row)
{
    return faceValues().at(row);
}

bool isNote(std::size_t row)
{
    return !kDenominations.at(row).isCoin;
}

void checkCounts(const Counts &counts)
{
    for (std::size_t i = 0; i < kRows; ++i)
        if (counts[i] < 0)
            throw EClosingError(messages::negativeCount(i, counts[i]));
}

Counts readCounts(const std::array<QString, kRowCount> &texts)
{
    Counts counts{};
    // The message names the row that cannot be read.
    for (std::size_t i = 0; i < kRows; ++i) {
        // The conversion error is caught only to be thrown again with the row in its message; a
        // text of nothing but spaces counts as empty.
        try {
            counts[i] = parseCount(texts[i]);
        } catch (const EConvertError &) {
            throw EConvertError(texts[i].trimmed().isEmpty() ? messages::emptyCount(i)
                                                             : messages::unreadableCount(i, texts[i]));
        }
    }
    // Signs are checked after the whole reading, so an unreadable text in a late row is reported
    // before a negative count in an early one.
    checkCounts(counts);
    return counts;
}

Totals totals(const Counts &counts)
{
    // Checked here as well, since counts may arrive without passing through readCounts. With no
    // negative count, the sums below can only grow.
    checkCounts(counts);
    Totals sum;
    for (std::size_t i = 0; i < kRows; ++i) {
        Cents &group = isNote(i) ? sum.notes : sum.coins;
        Cents line = 0;
        // The builtins return true when the result does not fit 64 bits, and the sum is tried only
        // if the product fitted. For the 500 euro row (50000 cents) the product stops fitting
        // above 184467440737095 notes.
        if (__builtin_mul_overflow(counts[i], faceCents(i), &line) ||
            __builtin_add_overflow(group, line, &group))
            throw EClosingError(kTooLarge);
    }
    // Coins and notes can each fit and still overflow together.
    if (__builtin_add_overflow(sum.coins, sum.notes, &sum.all))
        throw EClosingError(kTooLarge);
    return sum;
}

Balance balanceOf(Cents difference)
{
    if (difference > 0)
        return Balance::Surplus;
    if (difference < 0)
        return Balance::Shortage;
    return Balance::Exact;
}

// The words carry the sign, so a shortage is formatted from its magnitude: -450 gives "Manquant de
// 4,50 €", with no minus.
QString differenceText(Cents difference)
{
    switch (balanceOf(difference)) {
    case Balance::Surplus:
        return kSurplus + formatMoney(difference);
    case Balance::Shortage:
        return kShortage + formatMoney(magnitude(difference));
    case Balance::Exact:
        break;
    }
    return kExact;
}

QString differenceInWords(Cents difference)
{
    switch (balanceOf(difference)) {
    case Balance::Surplus:
        return messages::ofWords(kSurplus, amountInWords(difference));
    case Balance::Shortage:
        return messages::ofWords(kShortage, amountInWords(magnitude(difference)));
    case Balance::Exact:
        break;
    }
    return kExact;
}

// The order decides the message: a float above both the count and kMaxFloat is refused for
// exceeding the count. Zero passes, and so does a float equal to the whole count.
void checkFloat(Cents floatToKeep, const Totals &counted)
{
    if (floatToKeep < 0)
        throw EClosingError(QStringLiteral("Le fond de caisse à conserver ne peut être négatif."));
    if (floatToKeep > counted.all)
        throw EClosingError(QStringLiteral("Le fond de caisse à conserver (") + formatMoney(floatToKeep) +
                            QStringLiteral(") dépasse le total compté (") + formatMoney(counted.all) +
                            QStringLiteral(")."));
    if (floatToKeep > kMaxFloat)
        throw EClosingError(messages::floatTooLarge());
}

// m_totals reads m_entry and not the parameter, which has been moved from by then; this holds
// because m_entry is declared first in the class. The closing:: prefix is needed since the member
// totals() hides the free function.
Closing::Closing(Entry entry) : m_entry(std::move(entry)), m_totals(closing::totals(m_entry.counts))
{
    // Must come before workOutFloat, which is thus called only with a float between zero and the
    // counted total.
    checkFloat(m_entry.floatToKeep, m_totals);
    FloatOutcome outcome = workOutFloat(m_entry.counts, m_entry.floatToKeep);
    m_split = std::move(outcome.split);
    m_near = std::move(outcome.near);
}

Cents Closing::keptAmount() const
{
    return m_split ? m_entry.floatToKeep : 0;
}

// Added up from the deposit's rows, not taken as counted less kept: without a split that
// subtraction would give the whole count instead of nothing.
Cents Closing::bankAmount() const
{
    return bankCoins() + bankNotes();
}

Cents Closing::bankCoins() const
{
    Cents sum = 0;
    if (m_split)
        for (std::size_t i = 0; i < kRows; ++i)
            if (!isNote(i))
                sum += m_split->bank[i] * faceCents(i);
    return sum;
}

Cents Closing::bankNotes() const
{
    Cents sum = 0;
    if (m_split)
        for (std::size_t i = 0; i < kRows; ++i)
            if (isNote(i))
                sum += m_split->bank[i] * faceCents(i);
    return sum;
}

} // namespace kassando::closing
