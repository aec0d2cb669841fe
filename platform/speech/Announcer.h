// What a window says to a screen reader without moving the focus: a text
// that appears for a moment (a total after a pause in typing, a status
// message, an error under a field), presented to assistive technology as a
// notification, which screen readers speak as soon as it is shown, whatever
// has the focus.
//
// The announcer is an invisible child of its window: it paints nothing and
// takes no focus or click. announce() names its notification with the text
// and shows it again; announceLater() waits for a pause, so that a burst of changes (the
// keys of a number being typed) ends in one announcement of the last text.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

namespace kassando::platform {

class AnnouncerNote;

class Announcer : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPauseMs = 900; // a pause in typing

    explicit Announcer(QWidget *owner);

    // The text last announced, or waiting for its pause.
    QString text() const { return m_text; }
    bool isWaiting() const { return m_pause.isActive(); }

    // Speaks the text at once; a waiting announcement is dropped.
    void announce(const QString &text);
    // Speaks the text once no other one has come for kPauseMs, and no box
    // is open over the window.
    void announceLater(const QString &text);
    // Drops a waiting announcement.
    void cancel();

Q_SIGNALS:
    // Each time a text is presented (tests listen to it).
    void announced(const QString &text);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void present();

    QString m_text;
    QTimer m_pause;
    AnnouncerNote *m_note = nullptr; // the notification that appears
};

} // namespace kassando::platform
