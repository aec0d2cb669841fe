#include "platform/dialogs/MessageDialog.h"

#include "platform/dialogs/Centring.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace kassando::platform {

namespace {
constexpr int kIconSize = 32;
constexpr int kMinimumButtonWidth = 75;

QStyle::StandardPixmap iconFor(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Confirmation:
        return QStyle::SP_MessageBoxQuestion;
    case DialogKind::Error:
    case DialogKind::ApplicationError:
        return QStyle::SP_MessageBoxCritical;
    case DialogKind::Message:
        break;
    }
    return QStyle::SP_CustomBase; // no icon
}

QChar mnemonicOf(const QString &text)
{
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return (at >= 0 && at + 1 < text.size()) ? text.at(at + 1).toUpper() : QChar();
}
} // namespace

QList<MessageDialog::Button> MessageDialog::buttonsFor(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Confirmation:
        return {{QStringLiteral("&Oui"), mrYes, true, false}, {QStringLiteral("&Non"), mrNo, false, true}};
    case DialogKind::Message:
    case DialogKind::Error:
    case DialogKind::ApplicationError:
        break;
    }
    return {{QStringLiteral("OK"), mrOk, true, true}};
}

MessageDialog::MessageDialog(const DialogRequest &request, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_kind(request.kind)
{
    setObjectName(QStringLiteral("MessageDialog"));
    setWindowTitle(request.caption);
    setModal(true);

    auto *grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(16);

    const QStyle::StandardPixmap icon = iconFor(m_kind);
    if (icon != QStyle::SP_CustomBase) {
        auto *iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("icon"));
        iconLabel->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(kIconSize, kIconSize));
        iconLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        grid->addWidget(iconLabel, 0, 0, Qt::AlignTop);
    }

    m_text = new QLabel(request.text, this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_text->setMaximumWidth(screen->availableGeometry().width() / 2);
    m_text->setAccessibleName(request.text);
    grid->addWidget(m_text, 0, 1, Qt::AlignVCenter | Qt::AlignLeft);

    buildButtons(buttonsFor(m_kind));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton *b : std::as_const(m_buttons))
        row->addWidget(b);
    row->addStretch(1);
    grid->addLayout(row, 1, 0, 1, 2);
}

QString MessageDialog::text() const
{
    return m_text->text();
}

void MessageDialog::buildButtons(const QList<Button> &specs)
{
    m_specs = specs;
    int width = kMinimumButtonWidth;
    for (const Button &item : specs) {
        auto *b = new QPushButton(item.text, this);
        b->setAutoDefault(true);
        b->setDefault(item.isDefault);
        const int result = item.result;
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        width = qMax(width, b->sizeHint().width());
        m_buttons.append(b);
    }
    for (QPushButton *b : std::as_const(m_buttons))
        b->setFixedWidth(width);
}

void MessageDialog::reject()
{
    // Closing the box without choosing a button.
    done(mrCancel);
}

void MessageDialog::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        for (qsizetype i = 0; i < m_specs.size(); ++i) {
            if (m_specs.at(i).isCancel) {
                m_buttons.at(i)->click();
                return;
            }
        }
        event->accept(); // a box without a cancel button ignores Escape
        return;
    }
    // As in the desktop's own message boxes, the marked letter alone chooses
    // a button; Alt+letter works through the button's mnemonic as usual.
    if (mods == Qt::NoModifier && !event->text().isEmpty()) {
        const QChar typed = event->text().at(0).toUpper();
        for (QPushButton *b : std::as_const(m_buttons)) {
            if (!mnemonicOf(b->text()).isNull() && mnemonicOf(b->text()) == typed) {
                b->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

void MessageDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
    for (qsizetype i = 0; i < m_specs.size(); ++i) {
        if (m_specs.at(i).isDefault)
            m_buttons.at(i)->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace kassando::platform
