// The number of pages of a PDF file Qt wrote, counted in the file itself; -1
// when the file cannot be read or is no PDF. The Windows suites use it where
// the Linux ones read a PDF's text back with Debian's pdftotext, which a
// Windows program under Wine cannot start.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace kassando::test {

inline int pdfPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF-"))
        return -1;
    // Each page object says "/Type /Page"; the page tree says "/Type /Pages".
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s])"));
    int pages = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(bytes)); it.hasNext(); it.next())
        ++pages;
    return pages;
}

} // namespace kassando::test
