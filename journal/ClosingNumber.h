// The number of a recorded closing. One sequence across every till that
// shares a journal: 1, 2, 3 ..., gapless, never reused. The text a person
// reads puts the year it was recorded in front ("2026-000042"); the year
// never goes back from one closing to the next, so the texts sort as the
// numbers do.
#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace kassando::journal {

struct ClosingNumber
{
    std::int64_t serial = 0; // the sequence number, from 1
    int year = 0;            // the year it was recorded

    // "2026-000042": at least six digits, more when the journal outgrows them.
    QString text() const;
    // "Clôture n° 2026-000042", as the window and the bordereau show it.
    QString label() const;
    // "clôture n° 2026-000042", inside a sentence: "Corrige la clôture n° …".
    QString inSentence() const;
    // Reads "2026-000042" (or the label); nothing for any other text.
    static std::optional<ClosingNumber> parse(const QString &text);

    friend bool operator==(const ClosingNumber &, const ClosingNumber &) = default;
    friend auto operator<=>(const ClosingNumber &a, const ClosingNumber &b) { return a.serial <=> b.serial; }
};

} // namespace kassando::journal
