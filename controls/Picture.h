// A picture drawn as it is (not stretched, not transparent) that reports a
// click of the left mouse button.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace kassando::controls {

class Picture : public QWidget
{
    Q_OBJECT
public:
    explicit Picture(QWidget *parent = nullptr);

    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture); // the control sizes itself to it

    // A picture that reacts to clicks is presented to assistive technology as
    // a button with a press action, so it can be used without a mouse too.
    bool isClickable() const;
    void click() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    bool m_pressed = false;
};

} // namespace kassando::controls
