#include "ui/about/AboutForm.h"

#include "controls/Design.h"
#include "controls/Label3D.h"
#include "controls/Lines.h"
#include "controls/Picture.h"
#include "controls/graphics/Colors.h"
#include "controls/graphics/TPen.h"
#include "resources/Pictures.h"

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace kassando::about {

namespace {

using controls::TLabel3D;
using controls::TLine;

// ---- The dialog --------------------------------------------------------------
// Positions and sizes are in design pixels (controls/Design.h).
constexpr int kClientWidth = 279;
constexpr int kClientHeight = 253;
const QString kCaption = QStringLiteral("A propos de...");
constexpr int kRightMargin = 13; // from the right edge of the captions, the separator and OK

struct Place
{
    int left, top, width, height;
};

// ---- The three 3D captions (their texts are filled by the about box) -------
struct Label3DSpec
{
    const char *name;
    TLabel3D *AboutForm::*member;
    Place place;
    int ownFontPixels; // 0: the dialog's font
};
constexpr Label3DSpec kLabel3Ds[] = {
    {"Label3D1", &AboutForm::Label3D1, {70, 25, 196, 16}, 13}, // 10 points, bold
    {"Label3D2", &AboutForm::Label3D2, {70, 45, 196, 13}, 0},
    {"Label3D3", &AboutForm::Label3D3, {70, 65, 198, 13}, 0},
};

// ---- The plain labels: they size themselves to their text ------------------
struct LabelSpec
{
    const char *name;
    QLabel *AboutForm::*member;
    int left, top;
    const char16_t *caption;
};
constexpr LabelSpec kLabels[] = {
    {"lblUserName", &AboutForm::lblUserName, 80, 110, u"lblUserName"},
    {"lblCompanyName", &AboutForm::lblCompanyName, 80, 125, u"lblCompanyName"},
    {"lblPhysMem", &AboutForm::lblPhysMem, 80, 165, u"lblPhysMem"},
    {"lblPhysRes", &AboutForm::lblPhysRes, 80, 185, u"lblPhysRes"},
    {"Label1", &AboutForm::Label1, 70, 90, u"License d'utilisation accordée à :"},
};

// ---- The etched separator: a dark line with a light line just below --------
struct LineSpec
{
    const char *name;
    TLine *AboutForm::*member;
    Place place;
    Qt::GlobalColor penColour;
    int fromX, toX, fromY, toY;
};
constexpr LineSpec kLines[] = {
    {"Line1", &AboutForm::Line1, {70, 150, 196, 10}, controls::clBlack, 0, 195, 4, 4},
    {"Line2", &AboutForm::Line2, {70, 151, 196, 10}, controls::clWhite, 0, 195, 4, 4},
};
// The groove's rows lie whole device pixels apart at any resolution.
constexpr int kSeparatorTop = 150;

// ---- The maker's mark and the button ----------------------------------------
constexpr QPoint kImage1At{20, 20};
const QString kMarkSpokenName = QStringLiteral("Marque de l'auteur");
constexpr Place kButton1{192, 215, 74, 26};

} // namespace

int AboutForm::px(int designPixels) const
{
    return controls::scaledPixels(designPixels, scale);
}

void AboutForm::setupUi(QDialog *dialog)
{
    buildFrame(dialog);
    // In the order of creation, which is also the order of stacking: a later
    // control lies over an earlier one.
    makeLabel3D(dialog, 0);
    buildMark(dialog);
    for (int row = 0; row < 4; ++row)
        makeLabel(dialog, row);
    makeLabel3D(dialog, 1);
    makeLabel3D(dialog, 2);
    makeLine(dialog, 0);
    makeLine(dialog, 1);
    makeLabel(dialog, 4);
    buildButton(dialog);
}

void AboutForm::widenToHold(QDialog *dialog, const QWidget *control) const
{
    const int needed = control->geometry().right() + 1 + px(kRightMargin);
    if (needed > dialog->width())
        dialog->setFixedWidth(needed);
}

void AboutForm::buildFrame(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("FAbout"));
    dialog->setWindowTitle(kCaption);
    // A dialog frame with the system menu and the close box only.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setBackgroundRole(QPalette::Button);

    dialogFont = controls::designFont(*dialog);
    dialog->setFont(dialogFont);
    scale = controls::designScale(dialogFont);
    QPalette pal = dialog->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    dialog->setPalette(pal);

    dialog->setFixedSize(px(kClientWidth), px(kClientHeight));
}

void AboutForm::makeLabel3D(QDialog *dialog, int row)
{
    const Label3DSpec &item = kLabel3Ds[row];
    auto *label = new TLabel3D(dialog);
    label->setObjectName(QLatin1String(item.name));
    if (item.ownFontPixels > 0) {
        QFont own = dialogFont;
        own.setPixelSize(px(item.ownFontPixels));
        own.setBold(true);
        label->setFont(own);
    }
    label->setGeometry(px(item.place.left), px(item.place.top), px(item.place.width), px(item.place.height));
    this->*item.member = label;
}

void AboutForm::makeLabel(QDialog *dialog, int row)
{
    const LabelSpec &item = kLabels[row];
    auto *label = new QLabel(QString::fromUtf16(item.caption), dialog);
    label->setObjectName(QLatin1String(item.name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->move(px(item.left), px(item.top));
    label->adjustSize();
    this->*item.member = label;
}

void AboutForm::makeLine(QDialog *dialog, int row)
{
    const LineSpec &item = kLines[row];
    auto *line = new TLine(dialog);
    line->setObjectName(QLatin1String(item.name));
    line->move(px(item.place.left), px(kSeparatorTop) + (item.place.top - kSeparatorTop));
    line->setControlWidth(px(item.place.width));
    line->setControlHeight(item.place.height); // a horizontal line's height follows its pen
    line->pen()->setColor(item.penColour);
    // The coordinates are given while the line is still of the custom kind,
    // then the kind takes over.
    line->setFromX(item.fromX);
    line->setToX(item.toX);
    line->setFromY(item.fromY);
    line->setToY(item.toY);
    line->setLine(controls::ltHorizontal);
    this->*item.member = line;
}

void AboutForm::buildMark(QDialog *dialog)
{
    Image1 = new controls::Picture(dialog);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(px(kImage1At.x()), px(kImage1At.y()));
    Image1->setPicture(QPixmap::fromImage(pictures::mark())); // sizes itself to the picture
    Image1->setAccessibleName(kMarkSpokenName);
    Image1->setFocusPolicy(Qt::NoFocus);
}

void AboutForm::buildButton(QDialog *dialog)
{
    Button1 = new QPushButton(QStringLiteral("OK"), dialog);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(px(kButton1.left), px(kButton1.top), px(kButton1.width), px(kButton1.height));
    Button1->setFocusPolicy(Qt::StrongFocus);
}

} // namespace kassando::about
