/*
 * Keeps the whole message in the label and shortens it only when painting, so that a long text
 * neither wraps nor widens the window. setText also copies the message to the tooltip and the
 * accessible description; paintEvent draws what shownText cuts to the present width.
 */
#include "ui/closing/StatusLine.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace kassando::closing {

namespace {

constexpr int kLeastCharacters = 12; // what the line asks room for

} // namespace

StatusLine::StatusLine(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Ignored lets the layout give any width, whatever the hint; Fixed holds the height to one
    // line.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void StatusLine::setText(const QString &text)
{
    QLabel::setText(text);
    setToolTip(text);
    setAccessibleDescription(text);
}

void StatusLine::clear()
{
    // Goes through this class's own setText, so the tooltip and description are emptied too.
    setText(QString());
}

QString StatusLine::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize StatusLine::sizeHint() const
{
    return minimumSizeHint();
}

QSize StatusLine::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const QMargins margins = contentsMargins();
    return {metrics.averageCharWidth() * kLeastCharacters + margins.left() + margins.right(),
            metrics.height() + margins.top() + margins.bottom()};
}

void StatusLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), option.palette, isEnabled(),
                          shownText(), foregroundRole());
}

} // namespace kassando::closing
