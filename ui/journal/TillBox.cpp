/*
 * Gives the till combo box an accessible interface of its own in place of Qt's. The first box
 * built installs a factory; when Qt needs the interface of an object, the factory recognises the
 * box by its class name and wraps it. The wrapper copies no text or state: its answers are read
 * from the box when asked, so they follow the current choice.
 */
#include "ui/journal/TillBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

namespace kassando::journal {

namespace {

class AccessibleTillBox : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AccessibleTillBox(TillBox *box) : QAccessibleWidget(box, QAccessible::ComboBox)
    {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }

    // The cast matters: with two base classes, the text part does not sit at the address of the
    // whole object, and the caller gets a bare void pointer.
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t); // the name given to the widget
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        // Read-only concerns the text, which cannot be typed over; the choice itself can still
        // change.
        s.readOnly = true;
        return s;
    }

    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Compares the underlying objects, not the interface pointers; 0 matches the one index
        // child() answers.
        return child && child->object() == box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction())
            box()->showPopup();
    }

    // ---- The till chosen, as a read-only text ----------------------------
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // The end offset is exclusive: for "Caisse 2", offsets 7 to 8 give "2".
    QString text(int startOffset, int endOffset) const override
    {
        return box()->currentText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->currentText().size()); }
    // In screen coordinates, as wide as the character and as high as the box. With the box at x
    // 100 and "Ca" 14 pixels wide, offset 2 starts at x 114.
    QRect characterRect(int offset) const override
    {
        const QFontMetrics metrics(box()->font());
        const QString shown = box()->currentText();
        const QPoint origin = box()->mapToGlobal(QPoint(0, 0));
        const int x = metrics.horizontalAdvance(shown.left(offset));
        return QRect(origin.x() + x, origin.y(), metrics.horizontalAdvance(shown.mid(offset, 1)),
                     box()->height());
    }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The whole text is one run without attributes, from 0 to its length.
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    TillBox *box() const { return static_cast<TillBox *>(widget()); }
};

// The name is compared with the meta-object's, which includes the namespace. Returning null for
// other classes lets Qt go on looking for their interface elsewhere.
QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(TillBox::staticMetaObject.className()) && object && object->isWidgetType())
        return new AccessibleTillBox(static_cast<TillBox *>(object));
    return nullptr;
}

} // namespace

TillBox::TillBox(QWidget *parent) : QComboBox(parent)
{
    // A static local is initialised once, so later boxes skip the installation.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace kassando::journal
