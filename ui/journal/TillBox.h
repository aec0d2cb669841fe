// The journal window's choice of till: a combo box that assistive
// technology knows by its name, "Caisse", whose value is the till chosen
// (Qt's own combo box is named after its current text on Linux, which a
// screen reader then reads in place of the box's name, and gives no value).
// Its text, as a read-only text, is the till chosen too, which is what
// screen readers read as a combo box's value; its one child is the list
// that drops down.
#pragma once

#include <QComboBox>

namespace kassando::journal {

class TillBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TillBox(QWidget *parent = nullptr);
};

} // namespace kassando::journal
