// The float split: which counted pieces make the float exactly, keeping the
// fewest large pieces.
//
// The algorithm. Let d0 < d1 < ... < d14 be the face values in cents
// (1 ... 50000), c0 ... c14 the pieces counted and T the float. A way is a
// vector k with 0 <= ki <= ci and sum ki*di = T. We want the way whose
// vector read from the top, (k14, k13, ..., k0), is the smallest in
// lexicographic order: the fewest 500-euro notes, then among those the
// fewest 200s, and so on. Since the bank gets bi = ci - ki, that is also the
// way that sends the largest pieces to the bank.
//
// 1. Reach sets. Si is the set of amounts in [0, U] that the pieces of the
//    rows below i (d0 ... d(i-1)) make exactly, where U = min(whole count,
//    T + d14). S0 = {0}; S(i+1) = Si + {0, di, 2di, ..., ci*di}. Each Si is
//    a bitset; adding row i is done by binary splitting: ci = 1 + 2 + 4 +
//    ... + 2^(m-1) + r with 0 <= r <= 2^m, so every count 0 ... ci is a sum
//    of a subset of those parts and no subset exceeds ci. Each part p makes
//    S := S | (S << p*di), a shift and an OR over the words of the bitset.
//    A count above U/di adds nothing that fits in [0, U] and is cut there.
//
// 2. Greedy from the top with an exact test. With R = T, for i = 14 down to
//    0: keep ki = the least k in [0, min(ci, R/di)] with R - k*di in Si,
//    then R -= ki*di. At i = 0, S0 = {0} forces k0 = R.
//
// Proof of optimality. Call a prefix (k14 ... k(i+1)) completable when some
// way starts with it; it is completable exactly when the rest R it leaves
// is in S(i+1) (R <= T <= U, so the bitset holds it). Invariant: before
// row i, the prefix chosen is completable and is the lexicographically
// least prefix of any way. It holds before row 14 (empty prefix; a way
// exists since T is in S15, checked first). At row i, the prefix extended
// by k is completable iff R - k*di is in Si, so the least such k exists (the
// invariant gives one) and every way with the same prefix has ki >= k. Any
// way with a different prefix is larger already. So the chosen prefix is
// again the least and completable. After row 0 the whole vector is chosen:
// it is a way (its sum is T, each ki <= ci) and no way is smaller, so no
// other exact way sends larger pieces to the bank.
//
// The nearest amounts. When T is not in S15, the largest member of S15
// below T is the nearest amount under it (0 always is one). The smallest
// member over T is at most T + d14: take any set of pieces worth more than
// T (the whole count is one) and drop pieces while it stays above T; when
// no piece can go, dropping any piece p leaves at most T, so the set is
// worth at most T + p <= T + d14. Hence the bitset up to U holds it.
//
// Cost. With n = U/64 words, adding row i takes about log2(min(ci, U/di))
// passes over at most n words, each pass cut at the row's reach so far;
// once a set holds every amount up to U, the rows above are full as well
// and are not worked out. The greedy tests at most R/di amounts per row,
// starting at the least k the rows below can complete. Memory: sixteen
// bitsets of U + 1 bits, 20 MB for a float of 100 000 €.
#include "closing/FloatSplit.h"
#include "closing/Messages.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

namespace kassando::closing {

namespace {

constexpr std::size_t kRows = kRowCount;
constexpr int kWordBits = 64;

// A set of amounts 0 ... size-1, one bit each.
class AmountSet
{
public:
    explicit AmountSet(Cents size) : m_size(size), m_words(static_cast<std::size_t>(size / kWordBits + 1), 0)
    {}

    bool has(Cents amount) const
    {
        return (m_words[static_cast<std::size_t>(amount / kWordBits)] >> (amount % kWordBits)) & 1U;
    }
    void add(Cents amount)
    {
        m_words[static_cast<std::size_t>(amount / kWordBits)] |= word(1) << (amount % kWordBits);
    }

    // S := S | (S << shift), for the amounts up to reach (the set holds
    // nothing above reach - shift before).
    void addShifted(Cents shift, Cents reach)
    {
        const Cents top = std::min(reach, m_size - 1);
        if (shift > top)
            return;
        const std::size_t last = static_cast<std::size_t>(top / kWordBits);
        const std::size_t q = static_cast<std::size_t>(shift / kWordBits);
        const int r = static_cast<int>(shift % kWordBits);
        // From the top down, so that each word reads words not yet changed.
        if (r == 0) {
            for (std::size_t j = last + 1; j-- > q;)
                m_words[j] |= m_words[j - q];
        } else {
            for (std::size_t j = last; j > q; --j)
                m_words[j] |= (m_words[j - q] << r) | (m_words[j - q - 1] >> (kWordBits - r));
            m_words[q] |= m_words[0] << r;
        }
        trim();
    }

    // Whether every amount 0 ... size-1 is in the set.
    bool full() const
    {
        const std::size_t whole = static_cast<std::size_t>(m_size / kWordBits);
        for (std::size_t j = 0; j < whole; ++j)
            if (m_words[j] != ~word(0))
                return false;
        const int rest = static_cast<int>(m_size % kWordBits);
        return rest == 0 || m_words[whole] == (word(1) << rest) - 1;
    }

    // The largest member below amount, or -1.
    Cents highestBelow(Cents amount) const
    {
        for (Cents a = amount - 1; a >= 0;) {
            const word w = m_words[static_cast<std::size_t>(a / kWordBits)];
            const int bit = static_cast<int>(a % kWordBits);
            const word below = bit == kWordBits - 1 ? w : w & ((word(1) << (bit + 1)) - 1);
            if (below)
                return a - bit + (kWordBits - 1 - std::countl_zero(below));
            a -= bit + 1;
        }
        return -1;
    }

    // The smallest member above amount, or -1.
    Cents lowestAbove(Cents amount) const
    {
        for (Cents a = amount + 1; a < m_size;) {
            const word w = m_words[static_cast<std::size_t>(a / kWordBits)];
            const int bit = static_cast<int>(a % kWordBits);
            const word above = w >> bit;
            if (above)
                return a + std::countr_zero(above);
            a += kWordBits - bit;
        }
        return -1;
    }

private:
    using word = std::uint64_t;

    void trim()
    {
        const int rest = static_cast<int>(m_size % kWordBits);
        m_words.back() &= rest == 0 ? word(0) : (word(1) << rest) - 1;
    }

    Cents m_size;
    std::vector<word> m_words;
};

// The count of a row cut where more pieces would reach past limit.
Cents usefulCount(std::int64_t count, std::size_t row, Cents limit)
{
    return std::min<Cents>(count, limit / faceCents(row) + 1);
}

// The reach sets S0 ... S15 of the rows below each row, up to limit.
class ReachSets
{
public:
    ReachSets(const Counts &counted, Cents limit)
    {
        m_sets.reserve(kRows + 1);
        m_capacity[0] = 0;
        AmountSet set(limit + 1);
        set.add(0);
        bool full = set.full();
        for (std::size_t i = 0; i < kRows; ++i) {
            const Cents d = faceCents(i);
            const Cents count = usefulCount(counted[i], i, limit);
            m_capacity[i + 1] = m_capacity[i] + count * d;
            m_sets.push_back(set);
            if (full)
                continue; // adding pieces to every amount changes nothing
            Cents reach = m_capacity[i];
            Cents left = count;
            for (Cents part = 1; left > 0; part *= 2) {
                const Cents take = std::min(part, left);
                reach += take * d;
                set.addShifted(take * d, reach);
                left -= take;
            }
            full = set.full();
        }
        m_sets.push_back(std::move(set));
    }

    const AmountSet &below(std::size_t row) const { return m_sets[row]; } // Srow
    const AmountSet &all() const { return m_sets[kRows]; }                // S15
    Cents capacityBelow(std::size_t row) const { return m_capacity[row]; }

private:
    std::vector<AmountSet> m_sets;
    std::array<Cents, kRows + 1> m_capacity{}; // what the rows below each row hold, counts cut
};

// Everything counted, in cents, or more than cap when it is larger.
Cents countedUpTo(const Counts &counted, Cents cap)
{
    cap = std::min(cap, std::numeric_limits<Cents>::max() / 4);
    Cents sum = 0;
    for (std::size_t i = 0; i < kRows; ++i) {
        sum += usefulCount(counted[i], i, cap) * faceCents(i);
        if (sum > cap)
            return cap + 1;
    }
    return sum;
}

// The limit of the reach sets for a float: the whole count or T + d14.
Cents reachLimit(const Counts &counted, Cents floatToKeep)
{
    const Cents margin = floatToKeep + faceCents(kRows - 1);
    return std::min(countedUpTo(counted, margin), margin);
}

void checkLimit(const Counts &counted, Cents floatToKeep)
{
    if (floatToKeep > kMaxFloat && countedUpTo(counted, floatToKeep) >= floatToKeep)
        throw EClosingError(messages::floatTooLarge());
}

bool outOfRange(const Counts &counted, Cents floatToKeep)
{
    return floatToKeep < 0 || countedUpTo(counted, floatToKeep) < floatToKeep;
}

} // namespace

FloatOutcome workOutFloat(const Counts &counted, Cents floatToKeep)
{
    checkCounts(counted);
    if (outOfRange(counted, floatToKeep))
        return {};
    checkLimit(counted, floatToKeep);

    const ReachSets reach(counted, reachLimit(counted, floatToKeep));
    if (!reach.all().has(floatToKeep))
        return {std::nullopt,
                NearAmounts{reach.all().highestBelow(floatToKeep), reach.all().lowestAbove(floatToKeep)}};

    FloatSplit split{};
    Cents rest = floatToKeep;
    for (std::size_t i = kRows; i-- > 0;) {
        const Cents d = faceCents(i);
        const Cents most = std::min<Cents>(counted[i], rest / d);
        // The rows below hold at most capacityBelow: fewer pieces here
        // would leave them more than they can make.
        const Cents shortfall = rest - reach.capacityBelow(i);
        Cents k = shortfall > 0 ? (shortfall + d - 1) / d : 0;
        while (k <= most && !reach.below(i).has(rest - k * d))
            ++k;
        // k <= most always: the invariant of the proof above.
        split.keep[i] = k;
        split.bank[i] = counted[i] - k;
        rest -= k * d;
    }
    return {split, std::nullopt};
}

std::optional<FloatSplit> splitFloat(const Counts &counted, Cents floatToKeep)
{
    return workOutFloat(counted, floatToKeep).split;
}

std::optional<NearAmounts> nearAmounts(const Counts &counted, Cents floatToKeep)
{
    return workOutFloat(counted, floatToKeep).near;
}

} // namespace kassando::closing
