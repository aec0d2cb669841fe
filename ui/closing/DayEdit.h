// The closing's day as a field: a date box that behaves as every other
// field of the window. Tab leaves it at once (the box does not walk
// through the date's parts); ↑ and ↓ (and the wheel) step one day, across
// months and years, and Page↑/Page↓ seven; a text typed over it is read
// whole by closing::DayText when the field is left, Enter is pressed or the
// window asks (take), never part by part. A text that cannot be read stays
// as typed and the day stays what it was: refused() says why, and says it
// again, empty, once the field reads.
#pragma once

#include "closing/DayText.h"

#include <QDateEdit>

namespace kassando::closing {

class DayEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit DayEdit(QWidget *parent = nullptr);

    // What the text says now, read whole.
    DayText::Reading reading() const;
    // Takes the day the text says; false, with the text kept and refused()
    // said, when it cannot be read.
    bool take();

Q_SIGNALS:
    // Why the text typed cannot be taken; empty once it can.
    void refused(const QString &message);

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    QDateTime dateTimeFromText(const QString &text) const override;
    QString textFromDateTime(const QDateTime &dateTime) const override;

private:
    void tell(const QString &message);

    QString m_refusal;
};

} // namespace kassando::closing
