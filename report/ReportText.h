// The report as text for the clipboard: a tab-separated table that pastes as
// cells in a spreadsheet and reads well in an e-mail, and the same table in
// HTML for rich editors and spreadsheets.
#pragma once

#include <QString>

#include <memory>

class QMimeData;

namespace kassando::report {

class Report;

class ReportText
{
public:
    // The title and the date, a blank line, then one line per table line,
    // cells separated by tabs; every line ends with a line feed.
    static QString plainText(const Report &report);

    // The title and the date, then an HTML table of the same cells.
    static QString html(const Report &report);

    // Both forms at once, as the clipboard takes them.
    static std::unique_ptr<QMimeData> mimeData(const Report &report);
};

} // namespace kassando::report
