// A panel with a one-pixel outer bevel, raised or lowered, on the button-face
// colour: the frame of the counting window's groups.
#pragma once

#include <QWidget>

namespace kassando::controls {

class BevelPanel : public QWidget
{
    Q_OBJECT
public:
    enum class Bevel
    {
        Raised,
        Lowered
    };

    explicit BevelPanel(QWidget *parent = nullptr);

    Bevel bevelOuter() const { return m_bevel; }
    void setBevelOuter(Bevel bevel);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawFace(QPainter &painter);
    void drawBevel(QPainter &painter);

    Bevel m_bevel = Bevel::Raised;
};

} // namespace kassando::controls
