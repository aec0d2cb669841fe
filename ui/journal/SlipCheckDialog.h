// "Vérifier un bordereau…" from the journal window: the closing's number
// and the check code typed from the paper, and the journal's answer
// ("… est conforme au journal", "… ne correspond pas au journal : …").
//
// How the pieces fit: the two fields and the "Vérifier" button; a click (or
// Enter) asks SlipCheck (journal/) and writes its French sentence in the
// answer line, which a screen reader hears as it changes. The rule is all
// in SlipCheck; the dialog only asks and shows.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kassando::platform {
class Announcer;
}

namespace kassando::journal {

class Journal;

class SlipCheckDialog : public QDialog
{
    Q_OBJECT
public:
    SlipCheckDialog(const Journal &journal, QWidget *parent = nullptr);

    // Handler: the number and code held against the journal.
    void checkClick();

private:
    const Journal &m_journal;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_code = nullptr;
    QPushButton *m_check = nullptr;
    QLabel *m_answer = nullptr;
    platform::Announcer *m_announcer = nullptr;
};

} // namespace kassando::journal
