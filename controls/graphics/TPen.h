// The pen of a canvas or a control: colour, width, style and raster mode.
//
// Every change of an attribute is reported through `changed`, so that the
// owner (a control) can repaint itself. Setting an attribute to the value it
// already has, or copying a pen whose attributes all equal ours, reports
// nothing.
#pragma once

#include "controls/graphics/Colors.h"

#include <QColor>
#include <QObject>

#include <cstdint>

namespace kassando::platform {

enum TPenStyle : std::uint8_t
{
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,      // draws nothing
    psInsideFrame // a line is drawn as with psSolid
};

// How the pen's colour P combines with the colour D already on the surface.
enum TPenMode : std::uint8_t
{
    pmBlack,       // black
    pmWhite,       // white
    pmNop,         // D: nothing changes
    pmNot,         // not D
    pmCopy,        // P
    pmNotCopy,     // not P
    pmMergePenNot, // P or not D
    pmMaskPenNot,  // P and not D
    pmMergeNotPen, // not P or D
    pmMaskNotPen,  // not P and D
    pmMerge,       // P or D
    pmNotMerge,    // not (P or D)
    pmMask,        // P and D
    pmNotMask,     // not (P and D)
    pmXor,         // P xor D
    pmNotXor       // not (P xor D)
};

class TPen : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(kassando::platform::TPenStyle Style READ style WRITE setStyle)
    Q_PROPERTY(kassando::platform::TPenMode Mode READ mode WRITE setMode)

public:
    // A new pen: black, one pixel wide, solid, copying its colour.
    static constexpr int kDefaultWidth = 1;

    explicit TPen(QObject *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // 0 and 1 both draw one pixel wide.
    int width() const { return m_width; }
    void setWidth(int width);

    TPenStyle style() const { return m_style; }
    void setStyle(TPenStyle style);

    TPenMode mode() const { return m_mode; }
    void setMode(TPenMode mode);

    // Takes all attributes of `source`; one report if anything changed.
    void assign(const TPen &source);

Q_SIGNALS:
    void changed(QObject *sender);

private:
    void report();

    QColor m_color{clBlack};
    int m_width = kDefaultWidth;
    TPenStyle m_style = psSolid;
    TPenMode m_mode = pmCopy;
};

} // namespace kassando::platform
