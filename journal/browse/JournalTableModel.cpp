/*
 * Serves the journal to Qt's views from a growing list of loaded rows. setFilter() reads the first
 * page and the totals, then resets the table; fetchMore() appends the page that follows the last
 * loaded row, until a page comes back short. data() formats cells on demand from the rows and the
 * current tolerance, keeping no texts. The journal is held by reference and must outlive the
 * model.
 */
#include "journal/browse/JournalTableModel.h"

#include "base/Error.h"
#include "journal/Journal.h"
#include "journal/browse/JournalTexts.h"
#include "numbers/Money.h"

#include <QColor>
#include <QFont>

#include <array>

namespace kassando::journal {

namespace {

// Dark enough to read on white; the words say it all the same.
const QColor kShortageColour(0xB0, 0x00, 0x20);
const QColor kSurplusColour(0x00, 0x6B, 0x2E);
// A corrected closing: still readable on white (contrast above 4.5 : 1).
const QColor kCorrectedColour(0x5A, 0x5A, 0x5A);

// The titles follow the order of the Column enum. The array's size comes from ColumnCount, but a
// missing title would still compile and leave a null pointer at the end.
constexpr std::array<const char16_t *, JournalTableModel::ColumnCount> kTitles = {
    u"N°",    u"Journée",       u"Établissement",    u"Caisse",  u"Compté",       u"Attendu",
    u"Écart", u"Fond conservé", u"Remise en banque", u"Corrige", u"Corrigée par",
};

bool isMoney(int column)
{
    return column == JournalTableModel::Counted || column == JournalTableModel::Expected ||
           column == JournalTableModel::Ecart || column == JournalTableModel::FloatKept ||
           column == JournalTableModel::Bank;
}

} // namespace

JournalTableModel::JournalTableModel(const Journal &journal, QObject *parent)
    : QAbstractTableModel(parent), m_journal(journal)
{}

QString JournalTableModel::title(Column column)
{
    return QString::fromUtf16(kTitles.at(std::size_t(column)));
}

std::vector<JournalRow> JournalTableModel::page(const std::optional<ClosingNumber> &before) const
{
    JournalPage request;
    // A page is asked for by the number of the last loaded row, not by a count of rows; without a
    // number it is the first page.
    request.before = before;
    request.limit = kPageSize;
    return m_journal.rows(m_filter, request);
}

void JournalTableModel::setFilter(const JournalFilter &filter)
{
    // Everything is read before the table changes, so a failure leaves it
    // as it was.
    const JournalFilter previous = m_filter;
    // page() reads m_filter, so the new filter must be in place before the call and put back if
    // either read throws.
    m_filter = filter;
    std::vector<JournalRow> first;
    JournalTotals totals;
    try {
        first = page(std::nullopt);
        totals = m_journal.totals(filter);
    } catch (...) {
        m_filter = previous;
        throw;
    }
    // Set before beginResetModel(), whose signal can make a view call fetchMore(): m_filter is
    // already the new one while m_rows still holds the old rows, and a page loaded then would mix
    // the two.
    m_changing = true;
    beginResetModel();
    // A short page is the last: 137 rows end the loading. Exactly 200 leave it open, and if
    // nothing follows, the next fetch comes back empty and ends it. The size must be read before
    // the rows are moved away.
    m_complete = first.size() < std::size_t(kPageSize);
    m_rows = std::move(first);
    m_totals = totals;
    endResetModel();
    m_changing = false;
}

int JournalTableModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gets zero, as Qt expects of a flat model.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int JournalTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

bool JournalTableModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_complete;
}

void JournalTableModel::fetchMore(const QModelIndex &parent)
{
    // A view may ask from within the signals of a change under way: it asks
    // again once the change is over.
    if (parent.isValid() || m_complete || m_rows.empty() || m_changing)
        return;
    std::vector<JournalRow> next;
    try {
        // Read before beginInsertRows(), which needs the number of new rows. The guard above also
        // keeps back() from being called on an empty list.
        next = page(m_rows.back().number);
    } catch (const Error &error) {
        // Marks the loading as ended so that canFetchMore() says no and the view does not repeat
        // the failing read as it scrolls; a later setFilter() that succeeds starts afresh.
        m_complete = true;
        Q_EMIT loadFailed(error.message());
        return;
    } catch (const std::exception &error) {
        m_complete = true;
        Q_EMIT loadFailed(QString::fromUtf8(error.what()));
        return;
    }
    m_complete = next.size() < std::size_t(kPageSize);
    // An empty page must stop here, since the range below would end before it starts.
    if (next.empty())
        return;
    const int first = int(m_rows.size());
    m_changing = true;
    // Qt takes the last row inclusively: 200 rows loaded and 50 new ones announce rows 200 to 249.
    beginInsertRows({}, first, first + int(next.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(next.begin()), std::make_move_iterator(next.end()));
    endInsertRows();
    m_changing = false;
}

void JournalTableModel::setTolerance(Cents tolerance)
{
    if (tolerance == m_tolerance)
        return;
    m_tolerance = tolerance;
    // Only the Ecart column depends on the tolerance. With no rows there is no valid index to
    // announce; rows loaded later are formatted with the new value anyway.
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, Ecart), index(rowCount() - 1, Ecart));
}

QString JournalTableModel::cellText(const JournalRow &row, int column) const
{
    switch (column) {
    case Number:
        return row.number.text();
    case Day:
        return JournalTexts::day(row.day);
    case Shop:
        return row.shop;
    case Till:
        return row.till;
    case Counted:
        return formatMoney(row.counted);
    case Expected:
        return formatMoney(row.expected);
    case Ecart:
        // The same test as in the export, so the list and the file agree for the same tolerance.
        return FollowUpSettings{m_tolerance}.beyondTolerance(row.ecart)
                   ? JournalTexts::ecartCell(row.ecart) + QStringLiteral(" · ") +
                         JournalTexts::beyondTolerance()
                   : JournalTexts::ecartCell(row.ecart);
    case FloatKept:
        return formatMoney(row.floatKept);
    case Bank:
        return formatMoney(row.bank);
    case Corrects:
        return row.corrects ? row.corrects->text() : QString();
    case CorrectedBy:
        return row.correctedBy ? row.correctedBy->text() : QString();
    default:
        return {};
    }
}

QVariant JournalTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const JournalRow &row = m_rows[std::size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, column);
    case Qt::AccessibleTextRole:
        // The spoken text departs from the shown one where the cell leans on its sign or its
        // column title: a bare number under "Corrige" is read out with what it means.
        if (column == Ecart)
            return FollowUpSettings{m_tolerance}.beyondTolerance(row.ecart)
                       ? JournalTexts::ecartSpoken(row.ecart) + QStringLiteral(", ") +
                             JournalTexts::beyondTolerance()
                       : JournalTexts::ecartSpoken(row.ecart);
        if (column == Corrects && row.corrects)
            return QString(QStringLiteral("corrige la ") + row.corrects->inSentence());
        if (column == CorrectedBy && row.correctedBy)
            return QString(QStringLiteral("corrigée par la ") + row.correctedBy->inSentence());
        return cellText(row, column);
    case Qt::TextAlignmentRole:
        return isMoney(column) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                               : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // Being corrected comes before the écart's sign, so a corrected shortage is grey, not red.
        // An empty value leaves the view its own colour.
        if (!row.isCurrent())
            return kCorrectedColour;
        if (column == Ecart && row.ecart != 0)
            return row.ecart < 0 ? kShortageColour : kSurplusColour;
        return {};
    case Qt::FontRole:
        if (!row.isCurrent()) {
            QFont corrected;
            corrected.setItalic(true);
            return corrected;
        }
        return {};
    default:
        return {};
    }
}

QVariant JournalTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers are left to Qt's base class, which numbers them from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return title(Column(section));
    if (role == Qt::TextAlignmentRole)
        return isMoney(section) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

} // namespace kassando::journal
