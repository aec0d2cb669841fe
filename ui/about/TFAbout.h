// The about dialog, FAbout: the product name, version and copyright line in
// engraved captions beside the maker's mark, the registered owner and
// organisation, an etched separator, the total physical memory and the free
// share of it, and an "OK" button.
//
// Creating the dialog runs FormCreate, which fills the four lbl labels from
// the registry and the memory status; an error there is shown by the
// central error display and leaves the labels not yet filled showing their
// own names. The dialog closes by its button (click, Enter, space bar), the
// close box or Alt+F4, always with the result mrCancel; Escape does nothing.
#pragma once

#include "ui/about/AboutForm.h"

#include <QDialog>

namespace kassando::about {

class TFAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TFAbout(QWidget *parent = nullptr);
    ~TFAbout() override;

    const AboutForm &form() const { return ui; }

    void FormCreate();
    void Button1Click();

public Q_SLOTS:
    // The close box, the system menu's close command and Alt+F4.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    static void showCaption(QLabel *label, const QString &text);

    AboutForm ui;
};

} // namespace kassando::about
