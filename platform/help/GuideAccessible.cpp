/*
 * Describes the help viewer and its browser to assistive technology through Qt's accessibility
 * interfaces. Once the factory is registered, Qt calls it with an object's class name and gets
 * back the matching interface, or null for another class. The browser's interface stores no text:
 * offsets are positions in the browser's document, and the caret and the selection are those of
 * its text cursor, so a change made here shows on screen. Line requests are answered from the text
 * layout; requests for other boundaries go to Qt's default code.
 */
#include "platform/help/GuideAccessible.h"

#include "platform/help/GuideBrowser.h"
#include "platform/help/HelpViewer.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace kassando::platform {

namespace {

// The viewer: a window, named by its title.
class AccessibleViewer : public QAccessibleWidget
{
public:
    explicit AccessibleViewer(HelpViewer *viewer) : QAccessibleWidget(viewer, QAccessible::Window) {}
};

// The browser: a read-only document with a caret.
class AccessibleGuide : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AccessibleGuide(GuideBrowser *browser) : QAccessibleWidget(browser, QAccessible::Document) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast is needed because the class has two bases: the text interface may lie at
        // another address than the object, and a void pointer carries no type to correct it by.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        // The widget's own flags, such as focus, are kept and the document's are added to them.
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // ---- The text ---------------------------------------------------------
    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is excluded: 0 to 2 of "abc" gives "ab".
        return plain().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(plain().size()); }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        // A text cursor holds at most one selection, so only index 0 can have one; in any other
        // case both offsets stay 0.
        const QTextCursor cursor = browser()->textCursor();
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return browser()->textCursor().hasSelection() ? 1 : 0; }
    // Replaces the current selection, since the browser's cursor cannot hold a second one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override
    {
        QTextCursor cursor = browser()->textCursor();
        // Only the anchor moves; the caret stays where it was.
        cursor.clearSelection();
        browser()->setTextCursor(cursor);
    }
    void setSelection(int, int startOffset, int endOffset) override
    {
        // The anchor goes to the start and the caret to the end, each clamped to the text. Without
        // KeepAnchor the second move would take the anchor along and select nothing.
        QTextCursor cursor = cursorAt(startOffset);
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        browser()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return browser()->textCursor().position(); }
    void setCursorPosition(int position) override { browser()->setTextCursor(cursorAt(position)); }

    QRect characterRect(int offset) const override
    {
        // This is the caret's rectangle at the offset, widened to at least one pixel so that its
        // width is never zero.
        QRect r = browser()->cursorRect(cursorAt(offset));
        r.setWidth(qMax(1, r.width()));
        // The rectangle is in viewport coordinates, so the viewport, not the browser's outer
        // frame, does the mapping to the screen.
        return QRect(browser()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = browser()->viewport()->mapFromGlobal(point);
        return browser()->cursorForPosition(local).position();
    }
    void scrollToSubstring(int startIndex, int) override
    {
        const QTextCursor keep = browser()->textCursor();
        browser()->setTextCursor(cursorAt(startIndex));
        browser()->ensureCursorVisible();
        browser()->setTextCursor(keep);
    }
    // Reports no formatting: each offset is answered as a run of one character with an empty
    // attribute list.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = offset;
        *endOffset = offset + 1;
        return {};
    }

    // A line is a line on the screen, as the arrows move the caret.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
        lineAround(offset, startOffset, endOffset);
        return text(*startOffset, *endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override
    {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, type, startOffset, endOffset);
        int start = 0;
        int end = 0;
        lineAround(offset, &start, &end);
        // No line comes before the first one; offsets of -1 with an empty text say so.
        if (start == 0) {
            *startOffset = *endOffset = -1;
            return {};
        }
        lineAround(start - 1, startOffset, endOffset);
        return text(*startOffset, *endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override
    {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, type, startOffset, endOffset);
        int start = 0;
        int end = 0;
        lineAround(offset, &start, &end);
        if (end >= characterCount()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        // A line's end is excluded, so it is also the next line's first offset: in "ab\ncd", the
        // line around offset 1 ends at 3, and the line found there is 3 to 5.
        lineAround(end, startOffset, endOffset);
        return text(*startOffset, *endOffset);
    }

private:
    // The cast relies on the factory, which creates this interface only for GuideBrowser's class
    // name.
    GuideBrowser *browser() const { return static_cast<GuideBrowser *>(widget()); }

    // The document's characters one for one, each paragraph ending in a
    // line feed; every other character (a narrow no-break space included)
    // as it is.
    QString plain() const
    {
        // Unlike toPlainText(), the raw text keeps no-break spaces. Each replacement swaps one
        // character for one, so offsets in the result remain valid cursor positions.
        QString raw = browser()->document()->toRawText();
        raw.replace(QChar::ParagraphSeparator, u'\n');
        raw.replace(QChar::LineSeparator, u'\n');
        return raw;
    }

    // The upper bound is the character count itself, because the caret may stand after the last
    // character.
    int clamped(int offset) const { return qBound(0, offset, characterCount()); }

    QTextCursor cursorAt(int offset) const
    {
        QTextCursor cursor(browser()->document());
        cursor.setPosition(clamped(offset));
        return cursor;
    }

    // The screen line that holds offset: from its first character to the
    // first of the next one (a paragraph's last line takes its line feed).
    void lineAround(int offset, int *startOffset, int *endOffset) const
    {
        const QTextBlock block = browser()->document()->findBlock(clamped(offset));
        const QTextLayout *layout = block.layout();
        const int inBlock = clamped(offset) - block.position();
        // A paragraph with no laid-out line falls through to the end of the method and is returned
        // whole.
        if (layout && layout->lineCount() > 0) {
            const QTextLine line = layout->lineForTextPosition(qMin(inBlock, qMax(0, block.length() - 1)));
            if (line.isValid()) {
                *startOffset = block.position() + line.textStart();
                // A line's own length leaves out the paragraph's separator, so the last line ends
                // at the block's length instead. The document's last block counts a separator that
                // plain() does not have, hence the limit to the character count.
                const bool last = line.lineNumber() == layout->lineCount() - 1;
                *endOffset = last ? qMin(block.position() + block.length(), characterCount())
                                  : block.position() + line.textStart() + line.textLength();
                return;
            }
        }
        *startOffset = block.position();
        *endOffset = qMin(block.position() + block.length(), characterCount());
    }
};

// Null tells Qt that this factory does not know the class, so that it goes on looking. Names are
// compared with the meta-object's, which include the namespace. Qt takes ownership of the
// interface returned.
QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(GuideBrowser::staticMetaObject.className()))
        return new AccessibleGuide(static_cast<GuideBrowser *>(object));
    if (className == QLatin1String(HelpViewer::staticMetaObject.className()))
        return new AccessibleViewer(static_cast<HelpViewer *>(object));
    return nullptr;
}

} // namespace

void installGuideAccessible()
{
    // The static's initializer runs on the first call only, so the viewer and the browser can both
    // call this without registering the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace kassando::platform
