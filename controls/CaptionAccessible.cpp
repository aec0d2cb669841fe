#include "controls/CaptionAccessible.h"

#include "controls/Label3D.h"
#include "controls/ShadowLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace kassando::controls {

namespace {

// The caption's text is the widget's accessible name, which each caption
// keeps equal to what it draws.
class AccessibleCaption : public QAccessibleWidget
{
public:
    explicit AccessibleCaption(QWidget *caption) : QAccessibleWidget(caption, QAccessible::StaticText) {}
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(TLabel3D::staticMetaObject.className()) ||
        className == QLatin1String(ShadowLabel::staticMetaObject.className()))
        return new AccessibleCaption(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void installCaptionAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace kassando::controls
