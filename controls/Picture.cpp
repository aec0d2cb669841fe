#include "controls/Picture.h"

#include <QAccessibleWidget>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

namespace kassando::controls {

namespace {

class AccessiblePicture : public QAccessibleWidget
{
public:
    explicit AccessiblePicture(Picture *picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}

    QAccessible::Role role() const override
    {
        return picture()->isClickable() ? QAccessible::Button : QAccessible::Graphic;
    }
    QStringList actionNames() const override
    {
        return picture()->isClickable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &action) override
    {
        // The press answers first and the click follows: a click that opens
        // a modal box would otherwise hold the answer, and the assistive
        // technology waiting for it, until the box is closed.
        if (action == pressAction() && picture()->isClickable())
            QMetaObject::invokeMethod(picture(), &Picture::click, Qt::QueuedConnection);
    }

private:
    Picture *picture() const { return static_cast<Picture *>(widget()); }
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(Picture::staticMetaObject.className()) && object && object->isWidgetType())
        return new AccessiblePicture(static_cast<Picture *>(object));
    // Null tells Qt that this factory does not handle the class, so it can go on looking
    // elsewhere.
    return nullptr;
}

} // namespace

Picture::Picture(QWidget *parent) : QWidget(parent)
{
    // The static initialiser runs once, so the factory is installed with the first picture and not
    // again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

bool Picture::isClickable() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&Picture::clicked));
}

void Picture::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    // Uses the size in logical pixels: a 200 x 100 pixmap with a device pixel ratio of 2 gives a
    // 100 x 50 control.
    resize(picture.deviceIndependentSize().toSize());
    update();
}

void Picture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(QPoint(0, 0), m_picture);
}

void Picture::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button while the left one is held clears the flag and so cancels the click.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a press and a release of the left button over the picture.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the signal goes out, so slots run with the press already finished.
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}

} // namespace kassando::controls
