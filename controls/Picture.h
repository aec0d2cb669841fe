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
