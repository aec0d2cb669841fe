/*
 * Loads help pages with their narrow no-break spaces protected, and emits the texts to be spoken
 * as the reader moves about. Pages set by source pass through loadResource(), which decodes them
 * and hands them to keepNarrowSpaces(). Cursor signals and Tab moves both end in
 * sayLinkSelected(), where the last link said is remembered so that the two routes do not speak it
 * twice.
 */
#include "platform/help/GuideBrowser.h"

#include "platform/help/GuideAccessible.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

namespace kassando::platform {

namespace {
// Blanks in a "white-space: pre" run are kept as they are written.
const QString kLink = QStringLiteral("Lien\u202F: ");
const QString kKeptNarrowSpace = QStringLiteral("<span style=\"white-space:pre\">\u202F</span>");
} // namespace

GuideBrowser::GuideBrowser(QWidget *parent) : QTextBrowser(parent)
{
    installGuideAccessible();
    connect(this, &QTextEdit::selectionChanged, this, &GuideBrowser::sayLinkSelected);
    connect(this, &QTextEdit::cursorPositionChanged, this, &GuideBrowser::sayLinkSelected);
    connect(this, &QTextBrowser::sourceChanged, this, [this] {
        // Forgotten with the old page, so that a link with the same text on the new one is still
        // said.
        m_linkSaid.clear();
        Q_EMIT toSay(documentTitle());
    });
}

bool GuideBrowser::focusNextPrevChild(bool next)
{
    const bool moved = QTextBrowser::focusNextPrevChild(next);
    sayLinkSelected();
    return moved;
}

void GuideBrowser::sayLinkSelected()
{
    const QTextCursor cursor = textCursor();
    QString link;
    if (cursor.hasSelection()) {
        QTextCursor inside(document());
        // charFormat() describes the character before the cursor, hence the + 1: for a selection
        // from 10 to 15, position 11 gives the format of character 10.
        inside.setPosition(cursor.selectionStart() + 1);
        if (inside.charFormat().isAnchor())
            link = cursor.selectedText();
    }
    // Each link once, as Tab reaches it.
    if (link == m_linkSaid)
        return;
    // Stored even when empty, so that a link left and then selected again is said again.
    m_linkSaid = link;
    if (!link.isEmpty())
        Q_EMIT toSay(kLink + link);
}

QString GuideBrowser::keepNarrowSpaces(const QString &html)
{
    static const QRegularExpression narrowSpace(QStringLiteral("\u202F|&#x202F;|&#8239;"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression headEnd(QStringLiteral("</head\\s*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch head = headEnd.match(html);
    // Without a closing head tag, as in a fragment, the whole text counts as body.
    const qsizetype bodyStart = head.hasMatch() ? head.capturedEnd() : 0;
    QString body = html.mid(bodyStart);
    body.replace(narrowSpace, kKeptNarrowSpace);
    return html.left(bodyStart) + body;
}

QVariant GuideBrowser::loadResource(int type, const QUrl &name)
{
    const QVariant resource = QTextBrowser::loadResource(type, name);
    // Images, style sheets and failed loads go through unchanged.
    if (type != QTextDocument::HtmlResource || resource.userType() != QMetaType::QByteArray)
        return resource;
    // The guide's pages are UTF-8 (its tests hold them to it).
    return keepNarrowSpaces(QString::fromUtf8(resource.toByteArray()));
}

} // namespace kassando::platform
