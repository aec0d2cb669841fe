// TLabel3D: a one-line caption drawn with a 3D effect on whatever lies under
// it (it paints no background of its own).
//
// The text is drawn twice: first in the highlight colour one pixel away,
// then in the font colour at its place. Recessed (the default) puts the
// highlight below and to the right, so the text looks engraved in the
// surface; raised puts it above and to the left. The control keeps the size
// it is given whatever its caption; text beyond its right edge is cut.
#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

namespace kassando::controls {

enum TCaptionStyle : std::uint8_t
{
    csRaised,
    csRecessed
};

class TLabel3D : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(kassando::controls::TCaptionStyle Style READ captionStyle WRITE setCaptionStyle)

public:
    static constexpr int kDepth = 1; // pixels between the text and its highlight

    explicit TLabel3D(QWidget *parent = nullptr);

    // The caption is also the control's accessible name.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    TCaptionStyle captionStyle() const { return m_style; }
    void setCaptionStyle(TCaptionStyle style);

    // Where the highlight is drawn, relative to the text.
    static QPoint highlightOffset(TCaptionStyle style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawText(QPainter &painter, const QColor &colour, QPoint offset);

    QString m_caption;
    TCaptionStyle m_style = csRecessed;
};

} // namespace kassando::controls
