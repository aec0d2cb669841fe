/*
 * Shows a help page in a window of its own, with keyboard reading and spoken links. showContents()
 * turns the given name into an HTML file name, takes the first match among the search folders and
 * loads it, or builds a page listing those folders when there is none. The browser's toSay() texts
 * go to an announcer owned by the window. Closing only hides the window, so the same viewer can be
 * shown again.
 */
#include "platform/help/HelpViewer.h"

#include "platform/help/GuideAccessible.h"
#include "platform/help/GuideBrowser.h"
#include "platform/speech/Announcer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace kassando::platform {

namespace {
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 560;
const QString kGuideName = QStringLiteral("Guide d’utilisation de Kassando");
} // namespace

HelpViewer::HelpViewer(QWidget *parent) : QWidget(parent, Qt::Window), m_browser(nullptr)
{
    installGuideAccessible();
    m_browser = new GuideBrowser(this);
    setObjectName(QStringLiteral("HelpViewer"));
    // The viewer must outlive its closing, since WinHelp() keeps it and calls showContents() on it
    // again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenExternalLinks(false);
    // Read like a document from the keyboard: a caret the arrows move line
    // by line, Tab and Shift+Tab from link to link, Enter to follow one.
    m_browser->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    m_browser->setFocusPolicy(Qt::StrongFocus);
    m_browser->setAccessibleName(kGuideName);
    // Focus given to the window goes on to the browser, so the arrows work at once.
    setFocusProxy(m_browser);
    auto *announcer = new Announcer(this);
    connect(m_browser, &GuideBrowser::toSay, announcer, &Announcer::announce);
    // Escape closes the viewer, as it closes the program's other windows.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(kDefaultWidth, kDefaultHeight);
}

// The order is the priority, as locate() stops at the first match. Folders are listed whether they
// exist or not, and the "../" part is left for the callers to clean.
QStringList HelpViewer::searchPaths()
{
    QStringList paths;
    const QString appDir = QCoreApplication::applicationDirPath();
    paths << appDir << QDir(appDir).filePath(QStringLiteral("help"))
          << QDir(appDir).filePath(QStringLiteral("../share/kassando/help"));
    const QStringList dataDirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString &dir : dataDirs)
        paths << QDir(dir).filePath(QStringLiteral("kassando/help"));
    return paths;
}

QString HelpViewer::documentName(const QString &helpFile)
{
    // Only the last suffix is replaced: "guide.v2.hlp" gives "guide.v2.html".
    return QFileInfo(helpFile).completeBaseName() + QStringLiteral(".html");
}

QString HelpViewer::locate(const QString &helpFile)
{
    // The document is looked for by its base name as HTML; a name that
    // tries to reach elsewhere (a directory part) is not followed.
    if (helpFile.isEmpty() || helpFile.contains(QLatin1Char('/')))
        return {};
    const QString html = documentName(helpFile);
    const QStringList paths = searchPaths();
    for (const QString &dir : paths) {
        const QString candidate = QDir(dir).filePath(html);
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(QFileInfo(candidate).absoluteFilePath());
    }
    return {};
}

void HelpViewer::showContents(const QString &helpFile)
{
    setWindowTitle(QStringLiteral("Aide de Kassando"));
    const QString path = locate(helpFile);
    if (path.isEmpty()) {
        // Emptied so that source() does not go on naming a page shown earlier.
        m_browser->setSource(QUrl());
        // Names the file the viewer looked for and every folder it tried.
        QString folders;
        // Escaped so that a folder name containing "<" or "&" shows as text.
        for (const QString &dir : searchPaths())
            folders += QStringLiteral("<li>%1</li>").arg(QDir::cleanPath(dir).toHtmlEscaped());
        // setHtml() does not go through loadResource(), so the narrow spaces are protected here.
        m_browser->setHtml(GuideBrowser::keepNarrowSpaces(
            QStringLiteral("<h2>Aide introuvable</h2><p>Le guide d’utilisation "
                           "«&#x202F;%1&#x202F;» est introuvable. Kassando le cherche "
                           "dans ces dossiers&#x202F;:</p><ul>%2</ul>"
                           "<p>Vérifiez l’installation de Kassando.</p>")
                .arg(documentName(helpFile).toHtmlEscaped(), folders)));
    } else {
        // The source changes before show(): in a window still hidden the announcer drops the page
        // title, while in one already on screen it is spoken.
        m_browser->setSource(QUrl::fromLocalFile(path));
    }
    // The viewer may be hidden or behind other windows from an earlier call, so it is shown,
    // raised and activated each time.
    show();
    raise();
    activateWindow();
    m_browser->setFocus(Qt::OtherFocusReason);
}

QString HelpViewer::source() const
{
    // Follows the links taken since the page was opened; empty when the not-found page is shown.
    return m_browser->source().toLocalFile();
}

QString HelpViewer::shownText() const
{
    return m_browser->toPlainText();
}

} // namespace kassando::platform
