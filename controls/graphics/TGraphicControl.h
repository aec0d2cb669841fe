// The base of the windowless controls: a widget that paints on its parent's
// surface and draws no background of its own, so whatever lies under it
// shows through where it draws nothing.
//
// Subclasses draw in `Paint`, on a canvas limited to the control's rectangle.
// The size setters and `invalidate` are the control's repaint requests; each
// request is also announced through `repaintRequested`, which is how tests
// (and anything else that cares) see them.
#pragma once

#include <QRegion>
#include <QWidget>

#include <cstdint>

namespace kassando::platform {

class TCanvas;

enum TDragMode : std::uint8_t
{
    dmManual,
    dmAutomatic
};

inline constexpr Qt::CursorShape crDrag = Qt::DragMoveCursor;

class TGraphicControl : public QWidget
{
    Q_OBJECT

public:
    // The largest width or height a control can take.
    static constexpr int kMaxExtent = QWIDGETSIZE_MAX;

    explicit TGraphicControl(QWidget *parent);
    ~TGraphicControl() override;

    // The size setters: a value equal to the current one changes nothing and
    // requests nothing; otherwise the control takes the new size and the old
    // and the new rectangles are repainted. Values are held to 0..kMaxExtent.
    void setControlWidth(int value);
    void setControlHeight(int value);

    // Requests a repaint of the control's rectangle.
    void invalidate();

    // Kept for form descriptions; the program starts no drag from a control.
    Qt::CursorShape dragCursor() const { return m_dragCursor; }
    void setDragCursor(Qt::CursorShape cursor) { m_dragCursor = cursor; }
    TDragMode dragMode() const { return m_dragMode; }
    void setDragMode(TDragMode mode) { m_dragMode = mode; }

Q_SIGNALS:
    // One per repaint request; `area` is in the parent's coordinates.
    void repaintRequested(const QRegion &area);

protected:
    virtual void Paint(TCanvas &canvas) = 0;
    void paintEvent(QPaintEvent *event) override;

private:
    void setControlSize(QSize size);

    Qt::CursorShape m_dragCursor = crDrag;
    TDragMode m_dragMode = dmManual;
};

} // namespace kassando::platform
