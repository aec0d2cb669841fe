/*
 * Lays out the form for a paper's number and check code and shows the journal's answer. The
 * constructor builds and connects the widgets; each check then runs in checkClick(), which keeps
 * nothing but the sentence last shown. The journal is held by reference, so it must outlive the
 * dialog.
 */
#include "ui/journal/SlipCheckDialog.h"

#include "journal/SlipCheck.h"
#include "platform/events/Dispatch.h"
#include "platform/speech/Announcer.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kassando::journal {

SlipCheckDialog::SlipCheckDialog(const Journal &journal, QWidget *parent)
    : QDialog(parent), m_journal(journal)
{
    setObjectName(QStringLiteral("SlipCheckDialog"));
    setWindowTitle(QStringLiteral("Vérifier un bordereau"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(QStringLiteral("Tapez le numéro de la clôture et le code de contrôle que le "
                                            "bordereau imprime\u202F: le journal dit s\u2019il les garde."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *form = new QFormLayout;
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("slipNumber"));
    m_number->setPlaceholderText(QStringLiteral("2027-000042"));
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("slipCode"));
    m_code->setPlaceholderText(QStringLiteral("K7QM-2XTA-9PLC"));
    form->addRow(QStringLiteral("&Numéro de la clôture"), m_number);
    form->addRow(QStringLiteral("&Code de contrôle"), m_code);
    layout->addLayout(form);
    m_answer = new QLabel(this);
    m_answer->setObjectName(QStringLiteral("slipAnswer"));
    m_answer->setAccessibleName(QStringLiteral("Réponse du journal"));
    m_answer->setWordWrap(true);
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(m_answer);
    auto *buttons = new QDialogButtonBox(this);
    // With ActionRole the button box emits neither accepted nor rejected for this button, so the
    // dialog stays open for another check.
    m_check = buttons->addButton(QStringLiteral("&Vérifier"), QDialogButtonBox::ActionRole);
    m_check->setObjectName(QStringLiteral("slipCheck"));
    m_check->setDefault(true);
    QPushButton *close = buttons->addButton(QStringLiteral("&Fermer"), QDialogButtonBox::RejectRole);
    // Otherwise Fermer would become the default button while it has the focus, and Enter would
    // close instead of checking.
    close->setAutoDefault(false);
    layout->addWidget(buttons);
    m_announcer = new platform::Announcer(this);
    connect(m_check, &QPushButton::clicked, this, platform::guarded(this, &SlipCheckDialog::checkClick));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // At least 460 wide, with the hint's height: a hint of 380 by 210 opens at 460 by 210.
    resize(sizeHint().expandedTo(QSize(460, 0)));
}

void SlipCheckDialog::checkClick()
{
    // If the check throws, the lines below do not run and the previous answer stays shown.
    const SlipCheck::Answer answer = SlipCheck::check(m_journal, m_number->text(), m_code->text());
    m_answer->setText(answer.text);
    // The accessible name stays the fixed "Réponse du journal"; the sentence itself goes in the
    // description.
    m_answer->setAccessibleDescription(answer.text);
    m_announcer->announce(answer.text);
}

} // namespace kassando::journal
