// The closing for the clipboard: the same as the bordereau, as a
// tab-separated table that pastes as cells in a spreadsheet and reads well
// in an e-mail, and as HTML whose figures carry their values as numbers, so
// that a spreadsheet takes them as numbers and not as text.
//
// Figures in the text form are plain numbers with the user's decimal
// separator and no thousands separator or currency sign ("1413,76"); the
// HTML cells show the money as money ("1 413,76 €") and carry the number
// beside it (LibreOffice's sdval, Excel's x:num).
#pragma once

#include <QString>

#include <memory>

class QMimeData;

namespace kassando::closing {

class Closing;

class ClosingText
{
public:
    static QString plainText(const Closing &closing, const QString &program);
    static QString html(const Closing &closing, const QString &program);
    static std::unique_ptr<QMimeData> mimeData(const Closing &closing, const QString &program);
};

} // namespace kassando::closing
