#include "tests/support/journal/JournalFiles.h"

#include <QUuid>

namespace kassando::test {

journal::ClosingValue closingOf(const ClosingFigures &figures)
{
    journal::ClosingValue value;
    value.shop = figures.shop;
    value.till = figures.till;
    value.day = figures.day;
    value.moment = QDateTime(figures.day, QTime(20, 30));
    // The float in 1-cent coins, kept whole; the rest in 10-euro notes,
    // 10-cent and 1-cent coins, banked.
    const journal::Cents rest = figures.counted - figures.floatKept;
    value.counted[9] = rest / 1000;
    value.counted[3] = (rest % 1000) / 10;
    value.counted[0] = rest % 10 + figures.floatKept;
    value.kept[0] = figures.floatKept;
    for (std::size_t i = 0; i < value.counted.size(); ++i)
        value.bank[i] = value.counted[i] - value.kept[i];
    value.floatToKeep = figures.floatKept;
    value.expected = figures.expected;
    value.countedBy = QStringLiteral("Camille");
    value.verifiedBy = QStringLiteral("Dominique");
    return value;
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
    const auto journal = open();
    std::vector<journal::ClosingNumber> numbers;
    for (const ClosingFigures &figures : closings)
        numbers.push_back(journal->record(QUuid::createUuid(), closingOf(figures)));
    return numbers;
}

} // namespace kassando::test
