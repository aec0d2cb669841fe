// The brush of a canvas or a control: colour and fill style.
//
// Like the pen, it reports every change of an attribute through `changed`
// and stays silent when a setter or a copy leaves everything as it was.
#pragma once

#include "controls/graphics/Colors.h"

#include <QColor>
#include <QObject>

#include <cstdint>

namespace kassando::platform {

enum TBrushStyle : std::uint8_t
{
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

class TBrush : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(kassando::platform::TBrushStyle Style READ style WRITE setStyle)

public:
    // A new brush: solid white.
    explicit TBrush(QObject *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    TBrushStyle style() const { return m_style; }
    void setStyle(TBrushStyle style);

    // Takes all attributes of `source`; one report if anything changed.
    void assign(const TBrush &source);

Q_SIGNALS:
    void changed(QObject *sender);

private:
    void report();

    QColor m_color{clWhite};
    TBrushStyle m_style = bsSolid;
};

} // namespace kassando::platform
