#include "ui/closing/DayEdit.h"

#include "closing/ClosingWords.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace kassando::closing {

namespace {

constexpr int kPageDays = 7;

} // namespace

DayEdit::DayEdit(QWidget *parent) : QDateEdit(parent)
{
    setLocale(QLocale(QLocale::French, QLocale::France));
    setDisplayFormat(QStringLiteral("dddd d MMMM yyyy"));
    // The text is read when it is complete, not at each keystroke: a day
    // half typed ("31/12/20") is no day to take.
    setKeyboardTracking(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setMinimumDate(QDate(1000, 1, 1)); // the first day the reading takes
    connect(this, &QDateEdit::dateChanged, this, [this] { tell(QString()); });
    // The date box moves the caret from part to part of the date as it
    // goes; a text typed whole keeps the caret where the cashier puts it.
    disconnect(lineEdit(), &QLineEdit::cursorPositionChanged, this, nullptr);
}

DayText::Reading DayEdit::reading() const
{
    return DayText::read(text(), maximumDate());
}

bool DayEdit::take()
{
    const DayText::Reading r = reading();
    if (!r.day) {
        tell(r.error);
        return false;
    }
    setDate(*r.day);
    // The day as the field writes it, also when it was typed otherwise.
    const QString shown = textFromDateTime(QDateTime(*r.day, QTime(0, 0)));
    if (lineEdit()->text() != shown)
        lineEdit()->setText(shown);
    tell(QString());
    return true;
}

void DayEdit::tell(const QString &message)
{
    if (message == m_refusal)
        return;
    m_refusal = message;
    Q_EMIT refused(message);
}

bool DayEdit::focusNextPrevChild(bool next)
{
    // As any field: the next one in the window's order, not the date's next part.
    return QWidget::focusNextPrevChild(next);
}

void DayEdit::focusInEvent(QFocusEvent *event)
{
    // The whole text selected when the focus comes by the keyboard, so that
    // typing replaces it, as in every other field.
    QAbstractSpinBox::focusInEvent(event);
}

void DayEdit::focusOutEvent(QFocusEvent *event)
{
    const DayText::Reading r = reading();
    if (r.day) {
        QDateEdit::focusOutEvent(event);
        take();
        return;
    }
    // The text stays as typed for the cashier to mend; the day is not changed.
    const QString typed = text();
    QDateEdit::focusOutEvent(event);
    if (lineEdit()->text() != typed)
        lineEdit()->setText(typed);
    tell(r.error);
}

void DayEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        take();
        event->ignore(); // the window's own Enter (no default button) follows
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        QWidget::keyPressEvent(event);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // A day typed and not yet taken is the day to step from.
        if (reading().day)
            take();
        QAbstractSpinBox::keyPressEvent(event);
        return;
    default:
        break;
    }
    // Typing, erasing and moving in the text as in a plain field: the date's
    // own key handling would jump between its parts at each space.
    if (event->key() == Qt::Key_F4 || (event->modifiers() & Qt::AltModifier))
        QDateEdit::keyPressEvent(event); // the calendar's keys
    else
        QAbstractSpinBox::keyPressEvent(event);
}

void DayEdit::stepBy(int steps)
{
    if (steps == 10 || steps == -10)
        steps = steps > 0 ? kPageDays : -kPageDays;
    QDate next = date().addDays(steps);
    if (next > maximumDate())
        next = maximumDate();
    if (next < minimumDate())
        next = minimumDate();
    setDate(next);
    selectAll();
}

QAbstractSpinBox::StepEnabled DayEdit::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (date() < maximumDate())
        enabled |= StepUpEnabled;
    if (date() > minimumDate())
        enabled |= StepDownEnabled;
    return enabled;
}

QValidator::State DayEdit::validate(QString &input, int &) const
{
    // Anything may be typed; only a text that reads whole is a day.
    return DayText::read(input, maximumDate()).day ? QValidator::Acceptable : QValidator::Intermediate;
}

void DayEdit::fixup(QString &) const
{
    // A text that cannot be read is not mended into another date.
}

QDateTime DayEdit::dateTimeFromText(const QString &text) const
{
    const DayText::Reading r = DayText::read(text, maximumDate());
    return QDateTime(r.day.value_or(date()), QTime(0, 0));
}

QString DayEdit::textFromDateTime(const QDateTime &dateTime) const
{
    return ClosingWords::day(dateTime.date());
}

} // namespace kassando::closing
