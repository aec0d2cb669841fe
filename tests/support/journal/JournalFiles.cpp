/*
 * Turns the figures a test chose into full closings and records them in a SQLite journal inside a
 * temporary folder that goes with the JournalFile.
 */
#include "tests/support/journal/JournalFiles.h"

#include <QUuid>

namespace kassando::test {

closing::Closing closingOf(const ClosingFigures &figures)
{
    closing::Entry entry;
    entry.shop = figures.shop;
    entry.till = figures.till;
    entry.day = figures.day;
    entry.moment = QDateTime(figures.day, QTime(20, 30));
    // The float in 1-cent coins, which the split keeps first; the rest in
    // 10-euro notes, 10-cent and 1-cent coins, banked.
    const Cents rest = figures.counted - figures.floatKept;
    // For 12345 counted and a float of 2000, the rest is 10345: 10 notes, 34 ten-cent coins and 5
    // + 2000 one-cent coins, 12345 again. A float above the counted amount would give negative
    // counts.
    entry.counts[9] = rest / 1000;
    entry.counts[3] = (rest % 1000) / 10;
    entry.counts[0] = rest % 10 + figures.floatKept;
    entry.floatToKeep = figures.floatKept;
    entry.expected = figures.expected;
    entry.countedBy = figures.countedBy;
    entry.verifiedBy = QStringLiteral("Dominique");
    return closing::Closing(std::move(entry));
}

JournalFile::JournalFile() : m_path(m_folder.filePath(QStringLiteral("journal.sqlite"))) {}

journal::StoreLocation JournalFile::location() const
{
    return journal::StoreLocation::sqlite(m_path);
}

std::unique_ptr<journal::Journal> JournalFile::open() const
{
    return journal::Journal::open(location());
}

std::vector<journal::ClosingNumber> JournalFile::record(const std::vector<ClosingFigures> &closings) const
{
    // One journal takes the whole list, with a new key per closing so that equal figures still
    // make separate closings.
    const auto journal = open();
    std::vector<journal::ClosingNumber> numbers;
    for (const ClosingFigures &figures : closings)
        numbers.push_back(journal->record(QUuid::createUuid(), closingOf(figures)));
    return numbers;
}

} // namespace kassando::test
