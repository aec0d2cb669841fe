// A line of the closing window that says what happened: one line always,
// whatever the text. A text wider than the line is shortened with "…" on
// screen, and given whole in the tooltip and the accessible description;
// the line never asks the window for more room than its first characters.
#pragma once

#include <QLabel>

namespace kassando::closing {

class StatusLine : public QLabel
{
    Q_OBJECT
public:
    explicit StatusLine(QWidget *parent = nullptr);

    // The whole text; text() gives it back whole.
    void setText(const QString &text);
    void clear();

    // The text as the line shows it at its width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kassando::closing
