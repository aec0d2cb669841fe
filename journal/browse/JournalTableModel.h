// The journal's closings as a table, one row per closing, newest first,
// loaded a page at a time: a view asks for more (canFetchMore, fetchMore)
// as it scrolls towards the last loaded row, so a journal of any size opens
// on its first page. The filter's totals come from the journal itself, for
// every closing the filter selects, loaded or not. A corrected closing is
// set apart in italics and a quieter ink, with its corrector's number in
// "Corrigée par": the number says it, the ink only helps. A closing whose
// écart lies beyond the tolerance ("Écart toléré") says so in its écart
// cell: "Manquant −4,50 € · hors tolérance".
//
// A failure to read a page ends the loading, keeps the rows already shown
// and is reported by loadFailed() with the journal's French message; no
// error ever leaves fetchMore(), which Qt's view calls.
#pragma once

#include "journal/JournalQuery.h"
#include "journal/browse/FollowUpSettings.h"

#include <QAbstractTableModel>

#include <vector>

namespace kassando::journal {

class Journal;

class JournalTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        Number,
        Day,
        Shop,
        Till,
        Counted,
        Expected,
        Ecart,
        FloatKept,
        Bank,
        Corrects,
        CorrectedBy,
        ColumnCount
    };

    static constexpr int kPageSize = 200;

    explicit JournalTableModel(const Journal &journal, QObject *parent = nullptr);

    // Shows what the filter selects, from its first page, with its totals.
    // Throws the journal's error and keeps the table as it was when the
    // journal cannot be read.
    void setFilter(const JournalFilter &filter);
    const JournalFilter &filter() const { return m_filter; }
    const JournalTotals &totals() const { return m_totals; }
    // The écart tolerated; the écart cells say anew which lie beyond it.
    void setTolerance(Cents tolerance);
    Cents tolerance() const { return m_tolerance; }

    // The closing a loaded row shows.
    const JournalRow &closingAt(int row) const { return m_rows.at(std::size_t(row)); }

    // The column's title: "N°", "Journée", ..., "Corrige", "Corrigée par".
    static QString title(Column column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

Q_SIGNALS:
    void loadFailed(const QString &message);

private:
    std::vector<JournalRow> page(const std::optional<ClosingNumber> &before) const;
    QString cellText(const JournalRow &row, int column) const;

    const Journal &m_journal;
    JournalFilter m_filter;
    JournalTotals m_totals;
    Cents m_tolerance = FollowUpSettings{}.tolerance;
    std::vector<JournalRow> m_rows;
    bool m_complete = true;  // no page left to load
    bool m_changing = false; // between the begin and the end of a change
};

} // namespace kassando::journal
