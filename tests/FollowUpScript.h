// The closings the suites of Suivi, the recaps and the entries record: three
// tills and three cashiers from December 2026 to March 2027, with
// corrections among them, and the test's own bookkeeping of which are
// current.
#pragma once

#include "tests/support/journal/JournalFiles.h"

#include <QUuid>

#include <optional>
#include <vector>

namespace kassando::test {

using journal::ClosingNumber;

// One closing as the test records it: its figures and, for a correction,
// the index of the closing it corrects.
struct Step
{
    ClosingFigures figures;
    std::optional<std::size_t> corrects;
};

inline ClosingFigures figures(const QString &till, QDate day, Cents counted, Cents expected,
                              const QString &by)
{
    ClosingFigures f;
    f.shop = QStringLiteral("Boulangerie Martin");
    f.till = till;
    f.day = day;
    f.counted = counted;
    f.expected = expected;
    f.floatKept = 15000;
    f.countedBy = by;
    return f;
}

// Three tills and three cashiers (one closing without a name) from
// December 2026 to March 2027, écarts of every size and sign; closing 1
// corrected once, closing 4 corrected twice (the second correction
// correcting the first), closing 9 corrected by a closing on another day.
inline std::vector<Step> script()
{
    const QString nord = QStringLiteral("Nord"), sud = QStringLiteral("Sud"),
                  centre = QStringLiteral("Centre");
    const QString lea = QStringLiteral("Léa"), marc = QStringLiteral("Marc");
    std::vector<Step> steps{
        {figures(nord, QDate(2026, 12, 30), 100000, 100250, lea), {}}, // 0: −2,50
        {figures(sud, QDate(2026, 12, 31), 80000, 80000, marc), {}},   // 1: 0 (corrected by 2)
        {figures(sud, QDate(2026, 12, 31), 80040, 80000, marc), 1},    // 2: +0,40
        {figures(nord, QDate(2027, 1, 4), 120000, 120100, lea), {}},   // 3: −1,00, at the tolerance
        {figures(centre, QDate(2027, 1, 4), 50000, 49000, marc), {}},  // 4: +10,00 (corrected by 5)
        {figures(centre, QDate(2027, 1, 4), 50000, 49900, marc), 4},   // 5: +1,00 (corrected by 6)
        {figures(centre, QDate(2027, 1, 4), 50000, 50101, marc), 5},   // 6: −1,01
        {figures(sud, QDate(2027, 1, 15), 90000, 90000, {}), {}},      // 7: 0, no name
        {figures(nord, QDate(2027, 2, 1), 110000, 112000, lea), {}},   // 8: −20,00
        {figures(sud, QDate(2027, 2, 1), 95000, 94000, marc), {}},     // 9: +10,00 (corrected by 12)
        {figures(nord, QDate(2027, 2, 1), 30000, 29990, marc), {}},    // 10: +0,10, a second closing that day
        {figures(centre, QDate(2027, 2, 26), 70000, 70350, lea), {}},  // 11: −3,50
        {figures(sud, QDate(2027, 2, 1), 95000, 95005, marc), 9},      // 12: −0,05, recorded later
        {figures(nord, QDate(2027, 3, 1), 100000, 100000, lea), {}},   // 13: 0
    };
    return steps;
}

struct Recorded
{
    std::vector<Step> steps;
    std::vector<ClosingNumber> numbers;
    std::vector<bool> current;
};

inline Recorded recordScript(const JournalFile &file)
{
    Recorded r;
    r.steps = script();
    r.current.assign(r.steps.size(), true);
    const auto journal = file.open();
    for (const Step &step : r.steps) {
        std::optional<ClosingNumber> corrects;
        if (step.corrects) {
            corrects = r.numbers.at(*step.corrects);
            r.current.at(*step.corrects) = false;
        }
        r.numbers.push_back(journal->record(QUuid::createUuid(), test::closingOf(step.figures), corrects));
    }
    return r;
}

} // namespace kassando::test
