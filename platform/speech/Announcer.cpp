#include "platform/speech/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>

namespace kassando::platform {

// The notification itself, inside the announcer.
class AnnouncerNote : public QWidget
{
    Q_OBJECT
public:
    explicit AnnouncerNote(Announcer *announcer) : QWidget(announcer) {}
};

namespace {

// The announcer is a tip of its window: screen readers say nothing of a tip
// they pass on their way up, and go no further, so that a notification in
// a dialog is not preceded by the whole dialog read again.
class AccessibleAnnouncer : public QAccessibleWidget
{
public:
    explicit AccessibleAnnouncer(Announcer *announcer) : QAccessibleWidget(announcer, QAccessible::ToolTip) {}
};

// A notification whose name is the text announced.
class AccessibleNote : public QAccessibleWidget
{
public:
    explicit AccessibleNote(AnnouncerNote *note) : QAccessibleWidget(note, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const Announcer *>(widget()->parentWidget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(Announcer::staticMetaObject.className()))
        return new AccessibleAnnouncer(static_cast<Announcer *>(object));
    if (className == QLatin1String(AnnouncerNote::staticMetaObject.className()))
        return new AccessibleNote(static_cast<AnnouncerNote *>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *owner) : QWidget(owner)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed)
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // A pixel in the window's corner, under everything else: it is on screen,
    // so that screen readers take it as shown, yet nothing of it shows.
    setGeometry(0, 0, 1, 1);
    lower();
    m_note = new AnnouncerNote(this);
    m_note->setGeometry(0, 0, 1, 1);
    m_note->setAttribute(Qt::WA_NoSystemBackground);
    m_note->hide();
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, [this] {
        // A box open over the window speaks first; the text waits for it.
        const QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != window())
            m_pause.start();
        else
            present();
    });
}

void Announcer::announce(const QString &text)
{
    m_pause.stop();
    m_text = text;
    present();
}

void Announcer::announceLater(const QString &text)
{
    m_text = text;
    m_pause.start();
}

void Announcer::cancel()
{
    m_pause.stop();
}

void Announcer::hideEvent(QHideEvent *event)
{
    // A window shown again does not repeat what was said in it before.
    m_note->hide();
    QWidget::hideEvent(event);
}

void Announcer::present()
{
    // Nothing is said in a window that is not on screen.
    if (m_text.isEmpty() || !window()->isVisible())
        return;
    // The name first, then the notification appears anew: screen readers
    // speak a notification when it is shown.
    QAccessibleEvent named(m_note, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    m_note->hide();
    m_note->show();
    Q_EMIT announced(m_text);
}

} // namespace kassando::platform

#include "Announcer.moc"
