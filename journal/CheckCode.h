// The check code a bordereau prints: drawn from its closing's digest in the
// journal's chain, so that a journal edited and chained again by someone
// who can write it disagrees with every paper printed before the edit.
// Its form: twelve characters of Crockford's base 32 (the digits and the
// capitals but I, L, O and U) in three groups of four, "K7QM-2XTA-9PLC":
// the first 60 bits of the digest, easy to read aloud and to type. Typed
// back, case, spaces and dashes do not count, and O is read as 0, I and L
// as 1.
#pragma once

#include <QString>

namespace kassando::journal {

class CheckCode
{
public:
    static constexpr int kBits = 60;

    // The code of a digest (64 hexadecimal digits); empty for none.
    static QString of(const QString &digest);
    // Whether a code as typed is that digest's.
    static bool matches(const QString &typed, const QString &digest);
    // A code as typed, in the printed form when it can be one; empty if not.
    static QString normalized(const QString &typed);
};

} // namespace kassando::journal
