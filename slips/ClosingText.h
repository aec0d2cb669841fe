// The closing for the clipboard: what the bordereau says, as one table of
// typed cells (print::SpreadsheetTable) in the clipboard's two forms, a
// tab-separated text that pastes as cells in a spreadsheet and reads well in
// an e-mail, and HTML whose figures carry their values as numbers.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QMimeData;

namespace kassando::closing {

class Closing;

class ClosingText
{
public:
    // record: the journal's line for the closing ("Clôture n° 2027-000042",
    // "Copie de la clôture n° …"), a line of its own under the title; none
    // when empty. links: a line each under it ("Corrige la clôture n° …",
    // "Corrigée par la clôture n° …").
    static QString plainText(const Closing &closing, const QString &program, const QString &record = {},
                             const QStringList &links = {});
    static QString html(const Closing &closing, const QString &program, const QString &record = {},
                        const QStringList &links = {});
    static std::unique_ptr<QMimeData> mimeData(const Closing &closing, const QString &program,
                                               const QString &record = {}, const QStringList &links = {});
};

} // namespace kassando::closing
