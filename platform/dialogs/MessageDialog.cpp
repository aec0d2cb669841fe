#include "platform/dialogs/MessageDialog.h"

#include "platform/dialogs/Centring.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace kassando::platform {

namespace {
constexpr int kIconSize = 32;
constexpr int kMinimumButtonWidth = 75;
constexpr int kWrapSlack = 1;      // a pixel against rounding, so a line that fits is not wrapped
constexpr int kTitleBarSlots = 5;  // four title-bar buttons and the room around the caption
constexpr int kFrameAllowance = 8; // the window frame's edges, top and bottom
constexpr int kFallbackButtonSpacing = 6;
constexpr int kFallbackScreenWidth = 800;
constexpr int kFallbackScreenHeight = 600;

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

// A box is an alert to assistive technology, named by its caption and
// described by its text: screen readers say the text as the box opens,
// before the button that has the focus.
class AccessibleMessageDialog : public QAccessibleWidget
{
public:
    explicit AccessibleMessageDialog(MessageDialog *box) : QAccessibleWidget(box, QAccessible::AlertMessage)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return static_cast<const MessageDialog *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(MessageDialog::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new AccessibleMessageDialog(static_cast<MessageDialog *>(object));
    return nullptr;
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
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed)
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

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setFocusPolicy(Qt::ClickFocus); // Tab and Enter stay with the buttons
    m_text->setTabChangesFocus(true);
    // The desktop's message-box font, as Qt reports it for QMessageBox: the
    // box is not one, so Qt would give it the application font. Every
    // property is marked as set, so no font the box inherits replaces one.
    QFont boxFont = QApplication::font("QMessageBox");
    boxFont.setResolveMask(QFont::AllPropertiesResolved);
    m_text->setFont(boxFont);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->viewport()->setAutoFillBackground(false); // drawn on the box's own colour
    QPalette pal = m_text->palette();
    pal.setBrush(QPalette::Text, pal.windowText());
    m_text->setPalette(pal);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setLineWrapMode(QTextEdit::WidgetWidth);
    // A word wider than the box (a pasted long number) breaks anywhere
    // rather than being cut: the message holds the whole offending text.
    m_text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_text->document()->setDocumentMargin(0);
    m_text->setPlainText(request.text);
    m_text->setAccessibleName(request.text);
    grid->addWidget(m_text, 0, 1, Qt::AlignVCenter | Qt::AlignLeft);

    buildButtons(buttonsFor(m_kind));
    auto *row = new QHBoxLayout;
    row->setSpacing(buttonSpacing());
    row->addStretch(1);
    for (QPushButton *b : std::as_const(m_buttons))
        row->addWidget(b);
    row->addStretch(1);
    grid->addLayout(row, 1, 0, 1, 2);

    fitText(request.caption, screenOf(parent));
}

int MessageDialog::buttonSpacing() const
{
    // The desktop style's usual room between two push buttons.
    int spacing = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this);
    if (spacing < 0)
        spacing = style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal,
                                         nullptr, this);
    return spacing >= 0 ? spacing : kFallbackButtonSpacing;
}

QScreen *MessageDialog::screenOf(const QWidget *parent)
{
    // The box goes on the screen of the window that was active.
    QScreen *screen = parent ? parent->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

void MessageDialog::fitText(const QString &caption, const QScreen *screen)
{
    const QRect available =
        screen ? screen->availableGeometry() : QRect(0, 0, kFallbackScreenWidth, kFallbackScreenHeight);

    // The text measured as the box lays it out: same font, no margin, and a
    // word too long for a line broken anywhere.
    QTextDocument measure;
    measure.setDefaultFont(m_text->font());
    measure.setDocumentMargin(0);
    QTextOption option = measure.defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    measure.setDefaultTextOption(option);
    measure.setPlainText(m_text->toPlainText());

    // On one line up to half the screen's width, and only then wrapped.
    const int natural = int(std::ceil(measure.idealWidth())) + kWrapSlack;
    int width = std::min(natural, available.width() / 2);
    option.setWrapMode(m_text->wordWrapMode());
    measure.setDefaultTextOption(option);
    measure.setTextWidth(width);
    const int height = int(std::ceil(measure.size().height()));
    m_text->setFixedSize(width, height);

    // At least as wide as the caption needs in the title bar: the caption
    // in the title font, bold as most window managers draw it, beside up to
    // four buttons (window icon, minimize, maximize, close) as wide as the
    // bar is high, and some room around it.
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int captionNeeds = QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarSlots * titleBar;
    // (Until the text is the widest part, a wider text widens the box less.)
    for (int widthNow = sizeHint().width(); widthNow < captionNeeds; widthNow = sizeHint().width()) {
        width += captionNeeds - widthNow;
        m_text->setFixedWidth(width);
    }

    // Never taller than the screen's available height with its frame: the
    // text scrolls inside the box, the icon and the buttons stay on screen.
    const int room = available.height() - titleBar - kFrameAllowance;
    const int excess = sizeHint().height() - room;
    if (excess > 0) {
        m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_text);
        m_text->setFixedSize(width + bar, height - excess);
    }
}

QString MessageDialog::text() const
{
    return m_text->toPlainText();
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
