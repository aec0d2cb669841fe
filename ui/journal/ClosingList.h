// The journal window's list of closings: a table view whose current row
// moves silently while the list has no focus. A filter that changes moves
// the current row to the first closing; Qt's table would then tell
// assistive technology that the row's first cell has the focus, and a
// screen reader would read that row in place of the filter the cashier is
// changing. Once the list has the focus, its rows are announced as usual.
#pragma once

#include <QTableView>

namespace kassando::journal {

class ClosingList : public QTableView
{
    Q_OBJECT
public:
    using QTableView::QTableView;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
};

} // namespace kassando::journal
