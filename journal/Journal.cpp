/*
 * A thin front over JournalStore: calls are passed on, and what is added here is the shape of the
 * answer, such as throwing when a closing is not found or gathering streamed rows into a list. The
 * state questions ask for the status without waiting, while waitForCheck() waits for it.
 */
#include "journal/Journal.h"

#include "journal/JournalStore.h"

#include <algorithm>

namespace kassando::journal {

std::unique_ptr<Journal> Journal::open(const StoreLocation &location)
{
    auto store = std::make_unique<JournalStore>(location);
    // If opening throws, the store is destroyed and no Journal is ever made.
    store->open();
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<Journal>(new Journal(std::move(store)));
}

Journal::Journal(std::unique_ptr<JournalStore> store) : m_store(std::move(store)) {}

Journal::~Journal() = default;

const StoreLocation &Journal::location() const
{
    return m_store->location();
}

bool Journal::isReadOnly() const
{
    // Passing false takes what is known so far, so the answer may change once the check ends.
    return m_store->status(false).isReadOnly();
}

QString Journal::readOnlyReason() const
{
    return m_store->status(false).reason();
}

bool Journal::isChecked() const
{
    return !m_store->status(false).is(StoreState::Checking);
}

void Journal::waitForCheck()
{
    m_store->status(true);
    // Read after the wait, when the check has had its say; the stored error is thrown as a copy.
    if (const JournalError *failure = m_store->checkFailure())
        throw *failure;
}

void Journal::checkAgain()
{
    m_store->checkAgain();
}

ClosingNumber Journal::record(const QUuid &key, const closing::Closing &closing,
                              std::optional<ClosingNumber> corrects)
{
    return m_store->record(key, closing, corrects);
}

RecordedClosing Journal::read(const ClosingNumber &number) const
{
    std::optional<RecordedClosing> closing = find(number);
    if (!closing)
        throw JournalError(JournalError::Kind::NotFound, m_store->messages().notFound(number));
    return *closing;
}

std::optional<RecordedClosing> Journal::find(const ClosingNumber &number) const
{
    return m_store->find(number);
}

std::vector<JournalRow> Journal::rows(const JournalFilter &filter, const JournalPage &page) const
{
    std::vector<JournalRow> list;
    // A negative limit would turn into a huge size once cast; it reserves nothing instead.
    list.reserve(static_cast<std::size_t>(std::max(page.limit, 0)));
    m_store->selectRows(filter, &page, [&](JournalRow &&row) { list.push_back(std::move(row)); });
    return list;
}

void Journal::forEachRow(const JournalFilter &filter,
                         const std::function<void(const JournalRow &)> &visit) const
{
    // A null page means no paging: the rows are handed over one by one, without a list in memory.
    m_store->selectRows(filter, nullptr, [&](JournalRow &&row) { visit(row); });
}

JournalTotals Journal::totals(const JournalFilter &filter) const
{
    return m_store->totals(filter);
}

QStringList Journal::tills() const
{
    return m_store->names(QStringLiteral("till"));
}

QStringList Journal::shops() const
{
    return m_store->names(QStringLiteral("shop"));
}

std::optional<ClosingNumber> Journal::newest() const
{
    return m_store->newest();
}

std::vector<ClosingNumber>
Journal::recordManyForTesting(const std::vector<std::pair<QUuid, closing::Closing>> &closings)
{
    return m_store->recordMany(closings);
}

void Journal::loseNextAnswerForTesting()
{
    m_store->loseNextAnswer();
}

void Journal::limitPagesForTesting(std::int64_t pages)
{
    m_store->limitPages(pages);
}

} // namespace kassando::journal
