// A label that draws each line of its caption twice: first as a shadow in the
// button-highlight colour one pixel up and to the left, then in the font
// colour at its place, which gives the text a light upper-left edge. Lines
// are centred; the label sizes itself to its caption.
#pragma once

#include <QString>
#include <QWidget>

namespace kassando::controls {

class ShadowLabel : public QWidget
{
    Q_OBJECT
public:
    explicit ShadowLabel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void drawBackground(QPainter &painter);
    void drawLines(QPainter &painter, const QColor &colour, QPoint offset);

    QString m_caption;
};

} // namespace kassando::controls
