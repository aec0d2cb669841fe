#include "ui/sheet/KassandoForm.h"

#include "base/Version.h"
#include "controls/BevelPanel.h"
#include "controls/Design.h"
#include "controls/Picture.h"
#include "controls/ShadowLabel.h"
#include "platform/events/Edit.h"
#include "platform/speech/Announcer.h"
#include "resources/Pictures.h"
#include "ui/about/TAboutBox.h"
#include "ui/sheet/SheetRows.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kassando {

namespace {

using controls::BevelPanel;

// ---- The window ------------------------------------------------------------
// Positions and sizes are in design pixels (controls/Design.h).
constexpr int kClientWidth = 644;
constexpr int kPanelHeight = 280; // the client area above the status bar
constexpr int kStatusBarHeight = 19;
constexpr int kStatusBarSpacing = 5; // QStatusBar keeps 3 pixels above its panels and 2 below
const QString kAuthorLine = QStringLiteral("Kassando — comptage de caisse en euros — ");

// ---- The three groups on Panel1 --------------------------------------------
struct PanelSpec
{
    const char *name;
    BevelPanel *KassandoForm::*member;
    int left, top, width, height;
};
constexpr PanelSpec kGroups[] = {
    {"Panel2", &KassandoForm::Panel2, 5, 5, 316, 221},   // coins, rows 1 to 8
    {"Panel5", &KassandoForm::Panel5, 325, 5, 316, 221}, // notes, rows 9 to 15
    {"Panel3", &KassandoForm::Panel3, 5, 230, 636, 46},  // total bar
};

// ---- The fifteen rows (same order as kDenominations) -----------------------
struct RowSpec
{
    const char *label;
    int labelLeft, labelTop;
    int countLeft;
    const char *equals;
    int equalsLeft;
    int fieldTop;
    int countTab, totalTab; // tab order within the group
};
constexpr RowSpec kRows[kRowCount] = {
    {"Label1", 10, 14, 170, "Label9", 220, 10, 0, 8},
    {"Label2", 11, 39, 170, "Label10", 220, 35, 1, 9},
    {"Label3", 11, 64, 170, "Label11", 220, 60, 2, 10},
    {"Label4", 11, 89, 170, "Label12", 220, 85, 3, 11},
    {"Label5", 11, 114, 170, "Label13", 220, 110, 4, 12},
    {"Label6", 11, 139, 170, "Label14", 220, 135, 5, 13},
    {"Label7", 10, 164, 170, "Label15", 220, 160, 6, 14},
    {"Label8", 11, 189, 170, "Label16", 220, 185, 7, 15},
    {"Label19", 15, 14, 180, "Label20", 225, 10, 0, 1},
    {"Label21", 15, 39, 180, "Label22", 225, 35, 2, 3},
    {"Label23", 15, 64, 180, "Label24", 225, 60, 4, 5},
    {"Label25", 15, 89, 180, "Label26", 225, 85, 6, 7},
    {"Label27", 15, 114, 180, "Label28", 225, 110, 8, 9},
    {"Label29", 15, 139, 180, "Label30", 225, 135, 10, 11},
    {"Label31", 15, 164, 180, "Label32", 225, 160, 12, 13},
};
constexpr int kTotalLeft = 245;
constexpr int kEqualsWidth = 8;
constexpr int kFieldHeight = 21;
constexpr int kCountWidth = 31;
constexpr int kTotalWidth = 56;

// ---- Field styles -----------------------------------------------------------
struct FieldStyle
{
    QColor background;
    QColor text;
    bool editable;
};
const FieldStyle kCountStyle{QColor(0, 128, 128), Qt::white, true};               // teal
const FieldStyle kTotalStyle{QColor(0, 0, 128), Qt::white, false};                // navy
const FieldStyle kGrandTotalStyle{QColor(0, 0, 128), QColor(255, 255, 0), false}; // navy, yellow

// ---- The total bar (Panel3) -------------------------------------------------
constexpr QPoint kImage2At{10, 9};
constexpr int kFlagSize = 32; // the picture's own size, drawn as it is
constexpr QPoint kRxLabel2At{50, 12};
constexpr QRect kLabel17{150, 17, 62, 13};
constexpr QRect kLabel18{220, 17, 8, 13};
constexpr QRect kEdTotal{245, 13, 146, 21};
constexpr QRect kBtnEffacer{465, 10, 75, 25};
constexpr QRect kBtnQuitter{550, 10, 75, 25};

// ---- The main menu ----------------------------------------------------------
struct MenuItemSpec
{
    const char *name;
    const char16_t *caption; // "-" is a separator line
    QAction *KassandoForm::*member;
    const char *shortcut = nullptr; // portable key text
};
constexpr MenuItemSpec kFileItems[] = {
    {"Effacer1", u"&Effacer", &KassandoForm::Effacer1},
    {"Copierlecomptage1", u"&Copier le comptage", &KassandoForm::Copierlecomptage1, "Ctrl+Shift+C"},
    {"Imprimer1", u"&Imprimer...", &KassandoForm::Imprimer1, "Ctrl+P"},
    {"Cloturedecaisse1", u"C&lôture de caisse…", &KassandoForm::Cloturedecaisse1, "Ctrl+L"},
    {"Journaldesclotures1", u"&Journal des clôtures…", &KassandoForm::Journaldesclotures1, "Ctrl+J"},
    {"Conversionenfrancs1", u"Conversion en &francs", &KassandoForm::Conversionenfrancs1, "Ctrl+F"},
    {"N1", u"-", &KassandoForm::N1},
    {"Quitter1", u"&Quitter", &KassandoForm::Quitter1},
};
constexpr MenuItemSpec kHelpItems[] = {
    {"Rubriquesdelaide1", u"&Rubriques de l'aide", &KassandoForm::Rubriquesdelaide1},
    {"N2", u"-", &KassandoForm::N2},
    {"Aproposde1", u"A &propos de...", &KassandoForm::Aproposde1},
};

// What a screen reader says for a row's fields: the caption without its
// blanks and colon, and the same for the line value.
QString spokenCaption(QStringView caption)
{
    return caption.chopped(1).trimmed().toString();
}

QString spokenValue(QStringView caption)
{
    QString text = spokenCaption(caption);
    text.replace(QStringLiteral("Nombre de "), QStringLiteral("Valeur des "));
    return text;
}

// Every label of the window is left-aligned and opaque, on the panel's colour.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Button);
    return label;
}

// A caption label, in the window font, sizes itself to its caption: the
// size the label would ask for, measured once (the label's own size hints lay
// the text out three times over).
QLabel *makeCaption(QWidget *parent, const char *name, const QString &caption, QPoint at)
{
    QLabel *label = makeLabel(parent, name, caption);
    label->setGeometry(QRect(at, QFontMetrics(label->font()).size(0, caption)));
    return label;
}

// An "=" label has the size the design gives it, in the window font made bold.
QLabel *makeEquals(QWidget *parent, const char *name, const QFont &bold, QRect place)
{
    QLabel *label = makeLabel(parent, name, QStringLiteral("="));
    label->setFont(bold);
    label->setGeometry(place);
    return label;
}

platform::Edit *makeField(QWidget *parent, const char *name, const FieldStyle &style, const QFont &bold,
                          QRect place, const QString &spokenName)
{
    auto *field = new platform::Edit(parent);
    field->setObjectName(QLatin1String(name));
    // The font before the text: the text is laid out once, in its own font.
    field->setFont(bold);
    field->setText(QStringLiteral("0")); // before any handler is attached
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, style.background);
    pal.setColor(QPalette::Text, style.text);
    field->setPalette(pal);
    field->setReadOnly(!style.editable);
    // Read-only fields can be clicked, selected and copied but Tab skips them.
    field->setFocusPolicy(style.editable ? Qt::StrongFocus : Qt::ClickFocus);
    field->setGeometry(place);
    field->setAccessibleName(spokenName);
    return field;
}
} // namespace

int KassandoForm::px(int designPixels) const
{
    return controls::scaledPixels(designPixels, scale);
}

void KassandoForm::setupUi(QMainWindow *window, int fontPixelSize)
{
    window->setObjectName(QStringLiteral("frmKassando"));
    window->setWindowTitle(programTitle());
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
    window->setBackgroundRole(QPalette::Button);
    buildFont(window, fontPixelSize);
    buildMenu(window);
    buildPanels(window);
    buildRows();
    buildTotalBar();
    buildStatusBar(window);
    buildTabOrder();
    announcer = new platform::Announcer(window);

    const int menuHeight = MainMenu1->sizeHint().height();
    const QSize designed(px(kClientWidth), menuHeight + px(kPanelHeight) + StatusBar1->height());
    window->setMinimumSize(designed);
    window->resize(designed);
}

void KassandoForm::buildFont(QMainWindow *window, int fontPixelSize)
{
    windowFont = controls::designFont(*window, fontPixelSize);
    window->setFont(windowFont);
    boldFont = windowFont;
    boldFont.setBold(true);
    scale = controls::designScale(windowFont);
}

void KassandoForm::buildPanels(QMainWindow *window)
{
    Panel1 = new BevelPanel(window);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setBevelOuter(BevelPanel::Bevel::Lowered);
    window->setCentralWidget(Panel1);
    for (const PanelSpec &item : kGroups) {
        auto *panel = new BevelPanel(Panel1);
        panel->setObjectName(QLatin1String(item.name));
        panel->setBevelOuter(BevelPanel::Bevel::Raised);
        panel->setGeometry(px(item.left), px(item.top), px(item.width), px(item.height));
        this->*item.member = panel;
    }
}

void KassandoForm::buildRows()
{
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const SheetRow &d = kSheetRows[i];
        const RowSpec &r = kRows[i];
        QWidget *group = kDenominations[i].isCoin ? static_cast<QWidget *>(Panel2) : Panel5;

        captions[i] =
            makeCaption(group, r.label, d.caption.toString(), QPoint(px(r.labelLeft), px(r.labelTop)));

        counts[i] = makeField(group, d.countName, kCountStyle, boldFont,
                              QRect(px(r.countLeft), px(r.fieldTop), px(kCountWidth), px(kFieldHeight)),
                              spokenCaption(d.caption));
        captions[i]->setBuddy(counts[i]);

        equals[i] = makeEquals(
            group, r.equals, boldFont,
            QRect(px(r.equalsLeft), px(r.labelTop), px(kEqualsWidth), px(controls::kDesignTextHeight)));

        totals[i] = makeField(group, d.totalName, kTotalStyle, boldFont,
                              QRect(px(kTotalLeft), px(r.fieldTop), px(kTotalWidth), px(kFieldHeight)),
                              spokenValue(d.caption));
    }
}

void KassandoForm::buildTotalBar()
{
    const auto place = [this](QRect r) { return QRect(px(r.x()), px(r.y()), px(r.width()), px(r.height())); };

    Image2 = new controls::Picture(Panel3);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPicture(QPixmap::fromImage(pictures::flag()));
    Image2->setGeometry(px(kImage2At.x()), px(kImage2At.y()), kFlagSize, kFlagSize);
    Image2->setAccessibleName(QStringLiteral("Conversion en francs"));
    Image2->setFocusPolicy(Qt::NoFocus);

    RxLabel2 = new controls::ShadowLabel(Panel3);
    RxLabel2->setObjectName(QStringLiteral("RxLabel2"));
    RxLabel2->setCaption(QStringLiteral("KASSANDO\r\n") + versionLine());
    RxLabel2->move(px(kRxLabel2At.x()), px(kRxLabel2At.y()));

    Label17 = makeCaption(Panel3, "Label17", QStringLiteral("Total d'Euros"), place(kLabel17).topLeft());
    Label18 = makeEquals(Panel3, "Label18", boldFont, place(kLabel18));

    edTotal = makeField(Panel3, "edTotal", kGrandTotalStyle, boldFont, place(kEdTotal),
                        QStringLiteral("Total d'Euros"));
    Label17->setBuddy(edTotal);

    btnEffacer = new QPushButton(QStringLiteral("&Effacer"), Panel3);
    btnEffacer->setObjectName(QStringLiteral("btnEffacer"));
    btnEffacer->setGeometry(place(kBtnEffacer));
    // A focused push button acts as the default button while it has the
    // focus, so Enter presses it; neither is the window's default button.
    btnEffacer->setAutoDefault(true);
    btnQuitter = new QPushButton(QStringLiteral("&Quitter"), Panel3);
    btnQuitter->setObjectName(QStringLiteral("btnQuitter"));
    btnQuitter->setGeometry(place(kBtnQuitter));
    btnQuitter->setAutoDefault(true);
}

void KassandoForm::buildMenu(QMainWindow *window)
{
    MainMenu1 = new QMenuBar(window);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    window->setMenuBar(MainMenu1);

    const auto fill = [this](QMenu *menu, const auto &items) {
        for (const MenuItemSpec &item : items) {
            const QString caption = QString::fromUtf16(item.caption);
            QAction *action = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
            action->setObjectName(QLatin1String(item.name));
            if (item.shortcut)
                action->setShortcut(QKeySequence(QLatin1String(item.shortcut), QKeySequence::PortableText));
            this->*item.member = action;
        }
    };
    Fichier1 = MainMenu1->addMenu(QStringLiteral("&Fichier"));
    Fichier1->setObjectName(QStringLiteral("Fichier1"));
    fill(Fichier1, kFileItems);
    Aide1 = MainMenu1->addMenu(QStringLiteral("&Aide"));
    Aide1->setObjectName(QStringLiteral("Aide1"));
    fill(Aide1, kHelpItems);
}

void KassandoForm::buildStatusBar(QMainWindow *window)
{
    StatusBar1 = new QStatusBar(window);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    // The desktop's status-bar font, as Qt reports it for QStatusBar. Every
    // property is marked as set, so the window font, which the bar would
    // otherwise inherit, does not replace any of them.
    QFont statusFont = QApplication::font("QStatusBar");
    statusFont.setResolveMask(QFont::AllPropertiesResolved);
    StatusBar1->setFont(statusFont);
    window->setStatusBar(StatusBar1);
    // One lowered panel that stretches to the right end of the bar.
    statusText = new QLabel(kAuthorLine + about::TAboutBox::makerCopyright(), StatusBar1);
    statusText->setObjectName(QStringLiteral("StatusPanel"));
    statusText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StatusBar1->addWidget(statusText, 1);
    // The designed height, or more where the font needs it: a line of text
    // inside the panel's frame. (The bar's own minimum is set by its size
    // grip, which draws well in less.)
    const int panelHeight = statusText->fontMetrics().height() + 2 * statusText->frameWidth();
    StatusBar1->setFixedHeight(std::max(px(kStatusBarHeight), panelHeight + kStatusBarSpacing));
}

void KassandoForm::buildTabOrder()
{
    // Qt's focus chain follows the window's tab-order walk: each group's
    // fields in their tab order (coins, notes), then the total bar's buttons
    // and edTotal. Tab moves only between the tab stops, so the cycle is
    // the coin counts, the note counts and the two buttons; and Tab from a
    // clicked read-only field goes on from its own place in the walk.
    std::vector<QWidget *> walk;
    for (const bool coins : {true, false}) {
        std::vector<std::pair<int, QWidget *>> group;
        for (std::size_t i = 0; i < kRowCount; ++i) {
            if (kDenominations[i].isCoin == coins) {
                group.emplace_back(kRows[i].countTab, counts[i]);
                group.emplace_back(kRows[i].totalTab, totals[i]);
            }
        }
        std::sort(group.begin(), group.end());
        for (const auto &entry : group)
            walk.push_back(entry.second);
    }
    walk.insert(walk.end(), {btnEffacer, btnQuitter, edTotal}); // tab orders 0, 1, 2 in Panel3
    for (std::size_t k = 1; k < walk.size(); ++k)
        QWidget::setTabOrder(walk[k - 1], walk[k]);
}

} // namespace kassando
