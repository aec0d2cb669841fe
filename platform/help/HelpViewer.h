// The program's help viewer: a window that shows a help document (HTML) and
// lets the user follow its links. One viewer per owner window.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace kassando::platform {
class GuideBrowser;
}

namespace kassando::platform {

class HelpViewer : public QWidget
{
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *parent = nullptr);

    // Shows the contents page of the named document, found in searchPaths().
    void showContents(const QString &helpFile);

    QString source() const;
    QString shownText() const;

    // Folders looked in for a document named without a directory: beside
    // the program, then the installed data folders.
    static QStringList searchPaths();
    // The file looked for: the document's base name as HTML.
    static QString documentName(const QString &helpFile);
    static QString locate(const QString &helpFile);

private:
    GuideBrowser *m_browser;
};

} // namespace kassando::platform
