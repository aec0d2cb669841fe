// The counting window as the user sees it: every component in its place,
// the field styles, captions shown whole at any font size, the focus rules
// (selection on entry, the Tab cycle, Escape), resizing, and what a screen
// reader is told.
#include "TestMain.h"
#include "base/Version.h"
#include "ui/sheet/SheetRows.h"

#include "controls/BevelPanel.h"
#include "controls/Picture.h"
#include "controls/ShadowLabel.h"
#include "numbers/Denominations.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Edit.h"
#include "platform/system/Sound.h"
#include "ui/sheet/TfrmKassando.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTest>

#include <memory>
#include <vector>

using namespace kassando;
using namespace kassando::platform;

namespace {
// Eight points at 96 dots per inch come to 10.67, which rounds to 11 pixels. At this size
// windowSettings expects the form's scale to be 1.0, so the pixel sizes checked in fixedSizes hold
// as written.
constexpr int kDesignFontPixels = 11;
// Exactly twice the design size, so a caption or field that fails to grow with the font shows up
// clearly in nothingOverlaps.
constexpr int kLargeFontPixels = 22;
// The sum of the two heights in fixedSizes_data: 280 for Panel1 and 19 for StatusBar1. The menu
// bar is left out because its height depends on the desktop's style; windowSettings adds it back
// when it compares the window's size.
constexpr int kDesignMenuFreeHeight = 299; // client area: panels and status bar
// Used as a tolerance at both ends: the panel may start up to 12 pixels from the left edge and may
// stop up to 12 pixels short of the size grip.
constexpr int kStatusMargin = 12;          // the status bar's spacing around its panel

// These four strings go to QObject::inherits, which compares them with the class names in the
// meta-objects. They must therefore carry the full namespace, and must change together with the
// classes.
const char *const kPanel = "kassando::controls::BevelPanel";
const char *const kEdit = "kassando::platform::Edit";
const char *const kLabel = "QLabel";
const char *const kButton = "QPushButton";

// The Tab cycle, by objectName.
const QStringList kTabCycle = {
    QStringLiteral("ed001"),      QStringLiteral("ed002"),      QStringLiteral("ed005"),
    QStringLiteral("ed10"),       QStringLiteral("ed20"),       QStringLiteral("ed50"),
    QStringLiteral("ed1"),        QStringLiteral("ed2"),        QStringLiteral("edB5"),
    QStringLiteral("edB10"),      QStringLiteral("edB20"),      QStringLiteral("edB50"),
    QStringLiteral("edB100"),     QStringLiteral("edB200"),     QStringLiteral("edB500"),
    QStringLiteral("btnEffacer"), QStringLiteral("btnQuitter"),
};

// The four components of each row, in the denominations' order: the
// fields are named by the denomination table, the labels by the form.
struct RowNames
{
    // Plain pointers, owned elsewhere. The label names come from a static array, so they stay
    // valid after rowNames has returned.
    const char *label, *count, *equals, *total;
    bool isCoin;
};
// Joins the two sources of names by index. Index 8, for example, takes Label19 and Label20 from
// the table below and the first note's fields from kSheetRows, and gets isCoin false because
// kCoinCount is 8.
std::vector<RowNames> rowNames()
{
    // Needs one pair for each of the kRowCount rows, in the order of kSheetRows: the loop reads
    // labels[i] without a check, and a swapped pair would match a caption with another row's
    // fields.
    static const char *const labels[][2] = {
        {"Label1", "Label9"},   {"Label2", "Label10"},  {"Label3", "Label11"},  {"Label4", "Label12"},
        {"Label5", "Label13"},  {"Label6", "Label14"},  {"Label7", "Label15"},  {"Label8", "Label16"},
        {"Label19", "Label20"}, {"Label21", "Label22"}, {"Label23", "Label24"}, {"Label25", "Label26"},
        {"Label27", "Label28"}, {"Label29", "Label30"}, {"Label31", "Label32"},
    };
    std::vector<RowNames> rows;
    for (std::size_t i = 0; i < kRowCount; ++i)
        rows.push_back(
            {labels[i][0], kSheetRows[i].countName, labels[i][1], kSheetRows[i].totalName, i < kCoinCount});
    return rows;
}

// How the focus comes to a field.
enum class FocusEntry
{
    Click,
    Tab,
    WindowReturns
};

// Shows a window and makes it the active one, as the user's click on it
// would; false when the window manager does not activate it.
bool activate(QWidget *window)
{
    // The window must be shown before it is activated, since a hidden one cannot become active.
    // The wait then runs the event loop until the activation arrives or the time is up.
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

// The checks work on w, which setUp has already built at the design font; a check that needs
// another font calls build again and so replaces the window. The _data functions just fill tables
// and must not touch w, because Qt Test runs them once, ahead of the rows they describe.
// Components are looked up by objectName or through the form's own members, so renaming one means
// changing the tables here too.
class TestMainWindow : public kassando::test::Fixture
{
    Q_OBJECT

    std::unique_ptr<TfrmKassando> w;
    // Number of confirmation boxes asked for since setUp. The answerer installed there raises it;
    // the Enter and Escape checks compare it with the number of questions they expect.
    int confirmations = 0;

    // May be called again within a check. The new window is constructed first, and the assignment
    // then destroys the previous one, so no pointer into the old window may be used after the
    // call.
    void build(int fontPixelSize)
    {
        // Built without a parent, so the unique_ptr is the sole owner and no Qt parent deletes the
        // window a second time.
        w = std::make_unique<TfrmKassando>(nullptr, fontPixelSize);
        w->show();
        w->activateWindow();
        // The focus checks need an active window: QApplication::focusWidget returns null while
        // none of the program's windows is active, and focusName would then be empty.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    // Shared by setUp, which installs it before the window is built, and by statusBarFont, which
    // puts it back after trying another font.
    static QFont designStatusFont()
    {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(kDesignFontPixels);
        return font;
    }

    // Searches all levels below the window, so a name is enough whatever panel the component is
    // on. Menus and the menu bar are widgets and are found too; the window itself and plain
    // actions are not. The result is null when nothing has the name.
    QWidget *child(const QString &name) const { return w->findChild<QWidget *>(name); }

    // A child of the window is placed in the client area below the menu bar.
    QRect placeOf(const QWidget *widget) const
    {
        // A widget's geometry is relative to its parent, so just the window's direct children need
        // the shift. With a menu bar of height h, a Panel1 lying at y = h comes out at 0, while a
        // field on a panel keeps its own coordinates.
        QRect r = widget->geometry();
        if (widget->parentWidget() == w.get())
            r.translate(0, -w->menuBar()->height());
        return r;
    }

    QString focusName() const
    {
        // Gives an empty string when nothing has the focus, so a comparison fails with a readable
        // message instead of using a null pointer.
        const QWidget *f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }

    // The order matters: the font, the sound recorder and the dialog answerer are all in place
    // before build runs, so the window finds them from its construction on. The status bar in
    // particular must get its font then, as statusBarFont shows.
    void setUp() override
    {
        // The desktop's status-bar font is the design's 8 points, like the
        // window font, so the bar has its designed height.
        QApplication::setFont(designStatusFont(), "QStatusBar");
        confirmations = 0;
        // Drops whatever it is handed, since no check in this class looks at sounds.
        SoundSeam::setRecorder([](unsigned) {});
        // Every close request is answered No, so that the window stays.
        DialogSeam::setAnswerer([this](const DialogRequest &r) {
            // Other kinds of dialog get the same answer but are not counted, so confirmations
            // stands for questions put to the user and nothing else.
            if (r.kind == DialogKind::Confirmation)
                ++confirmations;
            return int(mrNo);
        });
        build(kDesignFontPixels);
    }

    // Destroys the window with its counts, selection and focus, so that none of them carries over
    // into the next check.
    void tearDown() override { w.reset(); }

private Q_SLOTS:

    // ---- Layout at the design font ------------------------------------------

    void windowSettings()
    {
        QCOMPARE(w->objectName(), QStringLiteral("frmKassando"));
        QCOMPARE(w->windowTitle(), kassando::programTitle());
        // The window can be minimised, closed and resized but has no maximise button; the size
        // comparison below covers the resizing, which no flag here tells.
        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        // A window of fixed size has equal minimum and maximum sizes, so a difference between them
        // means that it can be resized.
        QVERIFY2(w->maximumSize() != w->minimumSize(), "the frame is sizeable");
        QCOMPARE(w->form().windowFont.pixelSize(), kDesignFontPixels);
        QCOMPARE(w->form().scale, 1.0);
        // The menu bar's height is read from the window, not written down, because it varies with
        // style and font. With a bar 22 pixels high the window would be 22 + 299 = 321 pixels
        // high.
        QCOMPARE(w->size(), QSize(644, w->menuBar()->height() + kDesignMenuFreeHeight));
        // Compares colours and not roles: whatever role the window paints its background with, the
        // result must be the button-face colour.
        QCOMPARE(w->palette().color(w->backgroundRole()), w->palette().color(QPalette::Button));
    }

    // Every component under its parent, of its kind, shown, and inside its
    // parent. Where each one sits is the form's own table; the checks after
    // this one hold it to what a wrong entry would break.
    void components_data()
    {
        // The tag of each row is the component's objectName, and components looks the widget up by
        // that tag. A tag is therefore data here and cannot be reworded freely. The table has 5 +
        // 15 × 4 + 7 = 72 rows.
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("kind");
        const auto row = [](const char *name, const char *parent, const char *kind) {
            QTest::newRow(name) << QString::fromLatin1(parent) << QString::fromLatin1(kind);
        };
        row("StatusBar1", "frmKassando", "QStatusBar");
        row("Panel1", "frmKassando", kPanel);
        row("Panel2", "Panel1", kPanel);
        row("Panel5", "Panel1", kPanel);
        row("Panel3", "Panel1", kPanel);
        for (const RowNames &r : rowNames()) {
            // Coin rows belong to Panel2 and note rows to Panel5, so a row built on the wrong
            // panel fails even if it looks right on the screen.
            const char *group = r.isCoin ? "Panel2" : "Panel5";
            row(r.label, group, kLabel);
            row(r.count, group, kEdit);
            row(r.equals, group, kLabel);
            row(r.total, group, kEdit);
        }
        row("Image2", "Panel3", "kassando::controls::Picture");
        row("RxLabel2", "Panel3", "kassando::controls::ShadowLabel");
        row("Label17", "Panel3", kLabel);
        row("Label18", "Panel3", kLabel);
        row("edTotal", "Panel3", kEdit);
        row("btnEffacer", "Panel3", kButton);
        row("btnQuitter", "Panel3", kButton);
    }
    void components()
    {
        QFETCH(QString, parent);
        QFETCH(QString, kind);
        const QWidget *c = child(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(c);
        QCOMPARE(c->parentWidget()->objectName(), parent);
        // A class derived from the expected kind passes as well. On failure the message gives the
        // class that was actually found.
        QVERIFY2(c->inherits(kind.toLatin1().constData()), c->metaObject()->className());
        QVERIFY(c->isVisible());
        // For the window's own children the area starts at 0 below the menu bar, the same origin
        // that placeOf uses; for the others it is the parent's rectangle. The two must agree, or
        // Panel1 and StatusBar1 would be measured from different zeros.
        const QRect area = c->parentWidget() == w.get() ? QRect(0, 0, w->width(), kDesignMenuFreeHeight)
                                                        : c->parentWidget()->rect();
        // Touching the edge counts as inside, which is needed here: Panel1 and StatusBar1 are as
        // wide as the window itself.
        QVERIFY2(area.contains(placeOf(c)), qPrintable(QStringLiteral("%1 at %2,%3 %4×%5")
                                                           .arg(c->objectName())
                                                           .arg(placeOf(c).x())
                                                           .arg(placeOf(c).y())
                                                           .arg(c->width())
                                                           .arg(c->height())));
    }

    // The sizes the design fixes, kind by kind.
    void fixedSizes_data()
    {
        // One row per kind of component, each with the names that share a size. These are design
        // pixels and hold just for the window that setUp builds at 11 pixels.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QSize>("size");
        QStringList counts, totals, equals;
        for (const RowNames &r : rowNames()) {
            counts << QString::fromLatin1(r.count);
            totals << QString::fromLatin1(r.total);
            equals << QString::fromLatin1(r.equals);
        }
        // The \"=\" on the total bar has the same size as those in the rows, which makes 16 names
        // in this list.
        equals << QStringLiteral("Label18");
        QTest::newRow("count fields") << counts << QSize(31, 21);
        QTest::newRow("line totals") << totals << QSize(56, 21);
        QTest::newRow("equals signs") << equals << QSize(8, 13);
        QTest::newRow("grand total") << QStringList{QStringLiteral("edTotal")} << QSize(146, 21);
        QTest::newRow("buttons") << QStringList{QStringLiteral("btnEffacer"), QStringLiteral("btnQuitter")}
                                 << QSize(75, 25);
        QTest::newRow("flag") << QStringList{QStringLiteral("Image2")} << QSize(32, 32);
        QTest::newRow("client panel") << QStringList{QStringLiteral("Panel1")} << QSize(644, 280);
        QTest::newRow("status bar") << QStringList{QStringLiteral("StatusBar1")} << QSize(644, 19);
        // Side by side the two groups take 2 × 316 = 632 of Panel1's 644 pixels, and a group above
        // the total bar takes 221 + 46 = 267 of its 280. The remaining 12 and 13 pixels are all
        // there is for margins and gaps.
        QTest::newRow("groups") << QStringList{QStringLiteral("Panel2"), QStringLiteral("Panel5")}
                                << QSize(316, 221);
        QTest::newRow("total bar") << QStringList{QStringLiteral("Panel3")} << QSize(636, 46);
    }
    void fixedSizes()
    {
        QFETCH(QStringList, names);
        QFETCH(QSize, size);
        for (const QString &name : names) {
            const QWidget *c = child(name);
            // Stops with the missing name before the pointer is used; the row's tag alone would
            // not tell which component of the kind is absent.
            QVERIFY2(c, qPrintable(name));
            QCOMPARE(c->size(), size);
        }
    }

    // No component covers another under the same parent: a label sized to
    // its caption ends before its field, the groups and the bar are apart.
    void siblingsDoNotOverlap()
    {
        // Sorts the widgets by parent first, because geometries can be compared directly just when
        // they share one. Unnamed widgets, hidden ones and separate windows are left out, and of
        // the window's own children Panel1 and StatusBar1 alone take part, which excludes the menu
        // bar.
        const QList<QWidget *> all = w->findChildren<QWidget *>();
        QMap<const QWidget *, QList<const QWidget *>> byParent;
        for (const QWidget *c : all)
            if (!c->objectName().isEmpty() && c->isVisible() && !c->isWindow() &&
                (c->parentWidget() != w.get() || c == child(QStringLiteral("Panel1")) ||
                 c == child(QStringLiteral("StatusBar1"))))
                byParent[c->parentWidget()] << c;
        // Guards against a check that passes because it compared too little. The expected total is
        // 496 + 378 + 21 + 3 + 1 = 899, so a component that is added, lost, hidden or moved to
        // another parent changes the count and fails, even when nothing overlaps.
        int pairs = 0;
        for (const QList<const QWidget *> &siblings : std::as_const(byParent)) {
            for (qsizetype i = 0; i < siblings.size(); ++i) {
                // Starting after i takes each pair once and never compares a widget with itself,
                // which gives n(n - 1)/2 pairs for n siblings, the formula used in the final
                // count.
                for (qsizetype j = i + 1; j < siblings.size(); ++j) {
                    const QWidget *a = siblings.at(i), *b = siblings.at(j);
                    if (!child(a->objectName()) || !child(b->objectName()))
                        continue;
                    ++pairs;
                    // Rectangles that merely touch do not intersect. Panel1 ends at row 279 and
                    // StatusBar1 may begin at row 280.
                    QVERIFY2(!placeOf(a).intersects(placeOf(b)),
                             qPrintable(a->objectName() + QStringLiteral(" covers ") + b->objectName()));
                }
            }
        }
        // Every pair among the 32 coin-row components, the 28 note-row ones,
        // the total bar's 7, the three panels on Panel1, and Panel1 with the
        // status bar.
        QCOMPARE(pairs, 32 * 31 / 2 + 28 * 27 / 2 + 7 * 6 / 2 + 3 + 1);
    }

    // Each row reads as one line: caption, count, "=" and line total
    // centred on one another (their order is nothingOverlaps' check); the
    // rows are 25 pixels apart, in the denominations' order; each column
    // keeps one left edge, and the line totals stand over the grand total.
    void rowsLineUp()
    {
        // Keyed by isCoin because each group starts again at its own top and has its own count
        // column. The left edge of the line totals is held in a single variable instead, as both
        // groups must place that column at the same x within their panel.
        QMap<bool, int> countLeft, previousTop;
        int totalLeft = -1;
        for (const RowNames &r : rowNames()) {
            const QWidget *count = child(QString::fromLatin1(r.count));
            // QRect rounds a centre down to a whole pixel. A field 21 high with its top at y has
            // its centre at y + 10, and an equals sign 13 high has it 6 below its own top, so the
            // sign must start at y + 4.
            const int centre = count->geometry().center().y();
            QCOMPARE(child(QString::fromLatin1(r.equals))->geometry().center().y(), centre);
            QCOMPARE(child(QString::fromLatin1(r.total))->geometry().center().y(), centre);
            // A caption of odd height cannot share an even one's centre.
            QVERIFY2(qAbs(child(QString::fromLatin1(r.label))->geometry().center().y() - centre) <= 1,
                     r.label);
            // The first row of a group has no predecessor and just sets the starting point. From
            // then on 25 pixels from top to top leave 4 free between fields 21 high.
            if (previousTop.contains(r.isCoin))
                QCOMPARE(count->y() - previousTop[r.isCoin], 25);
            previousTop[r.isCoin] = count->y();
            if (!countLeft.contains(r.isCoin))
                countLeft[r.isCoin] = count->x();
            QCOMPARE(count->x(), countLeft[r.isCoin]);
            const QWidget *total = child(QString::fromLatin1(r.total));
            // Taken from the first coin row; -1 means not yet known. The note rows are then held
            // to the same value.
            if (totalLeft < 0)
                totalLeft = total->x();
            QCOMPARE(total->x(), totalLeft);
        }
        // The two fields lie on different panels, so their x values can be compared only after
        // both are mapped to the window.
        QCOMPARE(child(QStringLiteral("edTotal"))->mapTo(w.get(), QPoint()).x(),
                 child(QStringLiteral("edT001"))->mapTo(w.get(), QPoint()).x());
    }

    // The tag is the objectName of an item or submenu, and an empty caption stands for a
    // separator. The table covers the two top-level menus and six of their entries; the complete
    // lists are in menuOrder.
    void menu_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Fichier1") << "MainMenu1"
                                  << "&Fichier";
        QTest::newRow("Effacer1") << "Fichier1"
                                  << "&Effacer";
        QTest::newRow("N1") << "Fichier1"
                            << "";
        QTest::newRow("Quitter1") << "Fichier1"
                                  << "&Quitter";
        QTest::newRow("Aide1") << "MainMenu1"
                               << "&Aide";
        QTest::newRow("Rubriquesdelaide1") << "Aide1"
                                           << "&Rubriques de l'aide";
        QTest::newRow("N2") << "Aide1"
                            << "";
        QTest::newRow("Aproposde1") << "Aide1"
                                    << "A &propos de...";
    }
    void menu()
    {
        QFETCH(QString, menu);
        QFETCH(QString, caption);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QCOMPARE(w->menuBar()->objectName(), QStringLiteral("MainMenu1"));
        // Works for the menu bar and for a submenu alike, because both are widgets that hold a
        // list of actions.
        const QWidget *owner = child(menu);
        QVERIFY(owner);
        // Items in the order of the table: a submenu by its menu action.
        QStringList inOrder;
        // A submenu appears in its owner as an action, and the name is then carried by the menu,
        // not by that action. Hence the choice between the two names, which is repeated wherever
        // actions are listed.
        for (const QAction *a : owner->actions())
            inOrder << (a->menu() ? a->menu()->objectName() : a->objectName());
        QVERIFY2(inOrder.contains(name), qPrintable(inOrder.join(u',')));
        const QAction *action = nullptr;
        // The check above has already shown that the name is in the list, so action is not null
        // after this loop.
        for (QAction *a : owner->actions())
            if ((a->menu() ? a->menu()->objectName() : a->objectName()) == name)
                action = a;
        QCOMPARE(action->isSeparator(), caption.isEmpty());
        QCOMPARE(action->text(), caption);
        // The letter marked by & in a caption is a mnemonic and not a shortcut, so captions such
        // as &Effacer do not conflict with this.
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(action->isEnabled() && action->isVisible());
    }
    // Compares whole lists, so an extra, missing or moved entry fails. The menu check looks up
    // single names and would not notice those changes.
    void menuOrder()
    {
        const auto names = [](const QWidget *owner) {
            QStringList out;
            for (const QAction *a : owner->actions())
                out << (a->menu() ? a->menu()->objectName() : a->objectName());
            return out;
        };
        QCOMPARE(names(w->menuBar()), (QStringList{QStringLiteral("Fichier1"), QStringLiteral("Aide1")}));
        QCOMPARE(names(child(QStringLiteral("Fichier1"))),
                 (QStringList{QStringLiteral("Effacer1"), QStringLiteral("Copierlecomptage1"),
                              QStringLiteral("Imprimer1"), QStringLiteral("Cloturedecaisse1"),
                              QStringLiteral("Journaldesclotures1"), QStringLiteral("Conversionenfrancs1"), QStringLiteral("N1"),
                              QStringLiteral("Quitter1")}));
        QCOMPARE(names(child(QStringLiteral("Aide1"))),
                 (QStringList{QStringLiteral("Rubriquesdelaide1"), QStringLiteral("N2"),
                              QStringLiteral("Aproposde1")}));
    }

    void fieldStyles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<bool>("readOnly");
        const QColor teal(0, 128, 128), navy(0, 0, 128), white(255, 255, 255), yellow(255, 255, 0);
        // Two rows per denomination and one for the grand total, 31 in all. Teal marks the fields
        // that can be typed in and navy those that are calculated; edTotal differs from the line
        // totals by its yellow text.
        for (const SheetRow &d : kSheetRows) {
            QTest::addRow("%s", d.countName) << QString::fromLatin1(d.countName) << teal << white << false;
            QTest::addRow("%s", d.totalName) << QString::fromLatin1(d.totalName) << navy << white << true;
        }
        QTest::newRow("edTotal") << "edTotal" << navy << yellow << true;
    }
    void fieldStyles()
    {
        QFETCH(QString, name);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        QFETCH(bool, readOnly);
        const auto *field = w->findChild<Edit *>(name);
        QVERIFY(field);
        QCOMPARE(field->palette().color(QPalette::Base), background);
        QCOMPARE(field->palette().color(QPalette::Text), text);
        QVERIFY(field->font().bold());
        QCOMPARE(field->font().pixelSize(), kDesignFontPixels);
        QCOMPARE(field->isReadOnly(), readOnly);
        // Tab skips the read-only fields, yet the next check wants all of them to take the focus
        // by a click; readOnlyFieldsCanBeCopiedNotChanged relies on that to select and copy a
        // total.
        QCOMPARE(bool(field->focusPolicy() & Qt::TabFocus), !readOnly);
        QVERIFY(field->focusPolicy() & Qt::ClickFocus);
        // A fresh window shows 0 and not an empty text, in the counts as well as in the totals.
        QCOMPARE(field->text(), QStringLiteral("0"));
        QVERIFY(field->hasFrame());
        // Masked to the horizontal part, since the alignment value also holds the vertical one,
        // which is of no interest here.
        QCOMPARE(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        // Compared with a new QLineEdit, so the field must keep Qt's default limit whatever number
        // that is.
        QCOMPARE(field->maxLength(), QLineEdit().maxLength());
    }

    void onlyCountsAndButtonsAreTabStops()
    {
        QStringList stops;
        // Collects from the whole window, not from a list of known names. A new component that
        // takes the Tab focus therefore fails the comparison, and an unnamed one does so as an
        // empty string.
        for (const QWidget *c : w->findChildren<QWidget *>())
            if (c->isVisibleTo(w.get()) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus))
                stops << c->objectName();
        // Both lists are sorted because findChildren follows the object tree and not the tab
        // order. The order itself is the subject of tabCycle.
        stops.sort();
        QStringList expected = kTabCycle;
        expected.sort();
        QCOMPARE(stops, expected);
    }

    void labelsAndButtons()
    {
        // The number of blanks before each colon differs from line to line and is part of the
        // text. Trimming or evening them out here would make the comparison fail.
        const QStringList captions = {
            QStringLiteral("Nombre de pièces de 1 cent     :"),
            QStringLiteral("Nombre de pièces de 2 cents   :"),
            QStringLiteral("Nombre de pièces de 5 cents   :"),
            QStringLiteral("Nombre de pièces de 10 cents :"),
            QStringLiteral("Nombre de pièces de 20 cents :"),
            QStringLiteral("Nombre de pièces de 50 cents :"),
            QStringLiteral("Nombre de pièces de 1 euro     :"),
            QStringLiteral("Nombre de pièces de 2 euros   :"),
            QStringLiteral("Nombre de billets de 5 Euros      :"),
            QStringLiteral("Nombre de billets de 10 Euros    :"),
            QStringLiteral("Nombre de billets de 20 Euros    :"),
            QStringLiteral("Nombre de billets de 50 Euros    :"),
            QStringLiteral("Nombre de billets de 100 Euros  :"),
            QStringLiteral("Nombre de billets de 200 Euros  :"),
            QStringLiteral("Nombre de billets de 500 Euros  :"),
        };
        const KassandoForm &f = w->form();
        for (std::size_t i = 0; i < kRowCount; ++i) {
            QCOMPARE(f.captions[i]->text(), captions.at(qsizetype(i))); // runs of blanks kept
            QVERIFY(!f.captions[i]->font().bold());
            QCOMPARE(f.equals[i]->text(), QStringLiteral("="));
            QVERIFY(f.equals[i]->font().bold());
            QVERIFY(f.captions[i]->autoFillBackground());
        }
        QCOMPARE(f.Label17->text(), QStringLiteral("Total d'Euros"));
        QVERIFY(!f.Label17->font().bold());
        QCOMPARE(f.Label18->text(), QStringLiteral("="));
        QVERIFY(f.Label18->font().bold());
        // The caption is two lines parted by a carriage return and a line feed; accessibleNames
        // expects a single blank in their place.
        QCOMPARE(f.RxLabel2->caption(), QStringLiteral("KASSANDO\r\n") + kassando::versionLine());
        QCOMPARE(f.btnEffacer->text(), QStringLiteral("&Effacer"));
        QCOMPARE(f.btnQuitter->text(), QStringLiteral("&Quitter"));
        // Neither is the window's default button; each is while it has the focus.
        QVERIFY(!f.btnEffacer->isDefault() && f.btnEffacer->autoDefault());
        QVERIFY(!f.btnQuitter->isDefault() && f.btnQuitter->autoDefault());
        QVERIFY(!f.Image2->picture().isNull());
    }

    void statusBar()
    {
        const KassandoForm &f = w->form();
        QVERIFY(f.StatusBar1->isSizeGripEnabled());
        // Found by type, as QStatusBar creates the grip itself when it is enabled and the form has
        // no member for it.
        const auto *grip = f.StatusBar1->findChild<QSizeGrip *>();
        QVERIFY(grip && grip->isVisible());
        QVERIFY(!f.statusText->text().isEmpty());
        const QRect panel = f.statusText->geometry();
        QVERIFY(f.StatusBar1->rect().contains(panel));
        // The one panel stretches from the left end to the size grip, but
        // for the bar's own margins.
        QVERIFY2(panel.left() <= kStatusMargin, qPrintable(QString::number(panel.left())));
        // The margin is subtracted from the grip's left edge. With a grip starting at x = 630 the
        // panel would have to reach at least x = 618.
        QVERIFY2(panel.right() >= grip->geometry().left() - kStatusMargin,
                 qPrintable(QStringLiteral("%1 / %2").arg(panel.right()).arg(grip->geometry().left())));
    }

    // The status bar speaks in the desktop's status-bar font, as Qt reports
    // it for QStatusBar, whatever the window font; the bar grows to hold it
    // (never below its designed 19 pixels), the panels above keep their
    // height and the size grip stays inside the bar.
    void statusBarFont_data()
    {
        // One size lies above and one below the window's 11 pixels, so a bar that simply copied
        // the window font would fail both rows. A false designedHeight asks for no exact height,
        // just for at least 19 pixels.
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("designedHeight");
        QTest::newRow("desktop font larger than the window font, 20 px") << 20 << false;
        QTest::newRow("desktop font smaller than the window font, 8 px") << 8 << true;
    }
    void statusBarFont()
    {
        QFETCH(int, pixels);
        QFETCH(bool, designedHeight);
        // A different family from the usual one, so the comparison of families below cannot pass
        // on the font that setUp installed.
        QFont desktop(QStringLiteral("DejaVu Serif"));
        desktop.setPixelSize(pixels);
        QApplication::setFont(desktop, "QStatusBar");
        // The window from setUp was built under the other status-bar font, so a new one is needed
        // to see this one take effect.
        build(kDesignFontPixels);
        // Put back before the first comparison, so that a failure below cannot leave the font
        // behind for later checks. It also means that the window has to keep the font it was built
        // with after the application's setting has changed.
        QApplication::setFont(designStatusFont(), "QStatusBar");

        const KassandoForm &f = w->form();
        // The casts give both entries the same pointer type, without which the list in the loop
        // would not compile.
        for (const QWidget *part : {static_cast<const QWidget *>(f.StatusBar1), // the bar and its panel
                                    static_cast<const QWidget *>(f.statusText)}) {
            QCOMPARE(part->font().family(), desktop.family());
            QCOMPARE(part->font().pixelSize(), pixels);
        }
        QCOMPARE(f.Panel1->font().pixelSize(), kDesignFontPixels);
        const QLabel *status = f.statusText;
        QVERIFY(f.StatusBar1->rect().contains(status->geometry()));
        // The contents rectangle leaves out the frame, so the text must fit in what remains inside
        // it.
        QVERIFY(status->contentsRect().height() >= QFontMetrics(status->font()).height());
        QVERIFY(f.StatusBar1->height() >= 19);
        if (designedHeight)
            QCOMPARE(f.StatusBar1->height(), 19);
        QCOMPARE(f.Panel1->height(), 280);
        // The window grows by as much as the bar does and Panel1 gives up nothing. A bar 28 pixels
        // high would make the part below the menu bar 280 + 28 = 308 pixels high.
        QCOMPARE(w->height(), w->menuBar()->height() + 280 + f.StatusBar1->height());
        QCOMPARE(f.StatusBar1->geometry().bottom(), w->rect().bottom());
        const auto *grip = f.StatusBar1->findChild<QSizeGrip *>();
        QVERIFY(grip && grip->isVisible());
        QVERIFY(f.StatusBar1->rect().contains(grip->geometry()));
    }

    // ---- Captions whole, nothing overlapping, at any font size --------------

    void nothingOverlaps_data()
    {
        QTest::addColumn<int>("fontPixels");
        QTest::newRow("design font, 11 px") << kDesignFontPixels;
        QTest::newRow("large font, 22 px") << kLargeFontPixels;
    }
    // Replaces the window from setUp with one in the row's font and then checks relations between
    // components, not fixed positions, so the same code serves both sizes. The status-bar font
    // stays at 11 pixels in both rows.
    void nothingOverlaps()
    {
        QFETCH(int, fontPixels);
        build(fontPixels);
        const KassandoForm &f = w->form();
        QCOMPARE(f.windowFont.pixelSize(), fontPixels);

        // Measures with the label's own font, since captions are plain and equals signs are bold,
        // and bold text may need more width.
        const auto textFits = [](const QLabel *label) {
            const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
            return label->width() >= needed && label->height() >= QFontMetrics(label->font()).height();
        };
        for (std::size_t i = 0; i < kRowCount; ++i) {
            const QLabel *caption = f.captions[i];
            const QRect c = caption->geometry();
            const QRect count = f.counts[i]->geometry();
            const QRect eq = f.equals[i]->geometry();
            const QRect total = f.totals[i]->geometry();
            const QByteArray what = caption->objectName().toLatin1();
            QVERIFY2(textFits(caption), what);
            QCOMPARE(caption->size(), caption->sizeHint()); // sized to its caption
            QVERIFY2(textFits(f.equals[i]), what);
            // QRect::right is the last pixel inside, x + width - 1, so a strict comparison allows
            // neighbours to touch but not to share a pixel. A count field at x = 180 and 31 wide
            // ends at 210, and its equals sign may start at 211.
            QVERIFY2(c.right() < count.left(), what);
            QVERIFY2(count.right() < eq.left(), what);
            QVERIFY2(eq.right() < total.left(), what);
            QVERIFY2(caption->parentWidget()->rect().contains(total), what);
            // Row 8 is the first note row. The row before it is the last coin row, on the other
            // panel, where its coordinates mean something else.
            if (i > 0 && i != kCoinCount) // the row above in the same group
                QVERIFY2(f.counts[i - 1]->geometry().bottom() < count.top(), what);
        }
        // The total bar, left to right.
        QVERIFY(textFits(f.Label17));
        QCOMPARE(f.Label17->size(), f.Label17->sizeHint());
        QVERIFY(textFits(f.Label18));
        // Expanding a size to the hint leaves it unchanged exactly when it is already at least as
        // large in both directions. The label may be larger than its hint, unlike the captions,
        // which must match theirs.
        QVERIFY(f.RxLabel2->size().expandedTo(f.RxLabel2->sizeHint()) == f.RxLabel2->size());
        // The order of this list is the expected order from left to right: each entry must begin
        // after the one before it ends.
        const QList<const QWidget *> bar = {f.Image2,  f.RxLabel2,   f.Label17,   f.Label18,
                                            f.edTotal, f.btnEffacer, f.btnQuitter};
        for (qsizetype k = 0; k < bar.size(); ++k) {
            QVERIFY2(f.Panel3->rect().contains(bar[k]->geometry()), bar[k]->objectName().toLatin1());
            if (k > 0)
                QVERIFY2(bar[k - 1]->geometry().right() < bar[k]->geometry().left(),
                         bar[k]->objectName().toLatin1());
        }
        // The groups side by side, the total bar below them, all in Panel1.
        QVERIFY(f.Panel2->geometry().right() < f.Panel5->geometry().left());
        QVERIFY(f.Panel2->geometry().bottom() < f.Panel3->geometry().top());
        QVERIFY(f.Panel1->rect().contains(f.Panel5->geometry()));
        QVERIFY(f.Panel1->rect().contains(f.Panel3->geometry()));
        // Keeps the user from narrowing the window so far that the note group, the one on the
        // right, is cut off.
        QVERIFY(w->minimumSize().width() >= f.Panel5->geometry().right());
        // The status text is shown whole, in a panel inside the bar.
        const QLabel *status = f.statusText;
        QVERIFY(f.StatusBar1->rect().contains(status->geometry()));
        QVERIFY(status->contentsRect().height() >= QFontMetrics(status->font()).height());
        QVERIFY(status->contentsRect().width() >=
                QFontMetrics(status->font()).horizontalAdvance(status->text()));
    }

    // ---- Focus -----------------------------------------------------------------

    void focusByTabOrProgramSelectsAll_data()
    {
        QTest::addColumn<bool>("byTab");
        QTest::newRow("Tab from ed002") << true;
        QTest::newRow("program moves the focus") << false;
    }
    void focusByTabOrProgramSelectsAll()
    {
        QFETCH(bool, byTab);
        // Field indices follow the denominations, as the start of kTabCycle does: 0 is ed001, 1 is
        // ed002 and 2 is ed005.
        Edit *ed005 = w->countField(2);
        ed005->writeText(QStringLiteral("123"));
        // Both rows start from ed002, so that ed005 really gains the focus in the next step and
        // does not already have it.
        w->countField(1)->setFocus(Qt::OtherFocusReason);
        if (byTab)
            QTest::keyClick(w->countField(1), Qt::Key_Tab);
        else
            ed005->setFocus(Qt::OtherFocusReason);
        QCOMPARE(focusName(), QStringLiteral("ed005"));
        QCOMPARE(ed005->selectedText(), QStringLiteral("123"));
        // Proves the selection by its effect: 123 turns into 7. With the caret at the end and
        // nothing selected, the same key would give 1237.
        QTest::keyClick(ed005, Qt::Key_7);
        QCOMPARE(ed005->text(), QStringLiteral("7")); // typing replaces the selection
    }

    void mouseClickPlacesTheCaret()
    {
        Edit *ed10 = w->countField(3);
        ed10->writeText(QStringLiteral("4567"));
        // Three pixels in from the right edge is the end of the text in this narrow field, so the
        // caret is expected after the fourth digit, at position 4.
        QTest::mouseClick(ed10, Qt::LeftButton, {}, QPoint(ed10->width() - 3, ed10->height() / 2));
        QCOMPARE(focusName(), QStringLiteral("ed10"));
        QVERIFY(!ed10->hasSelectedText());
        QCOMPARE(ed10->cursorPosition(), 4);
    }

    void reactivationKeepsTheCaret()
    {
        Edit *ed20 = w->countField(4);
        ed20->writeText(QStringLiteral("123"));
        ed20->setFocus(Qt::OtherFocusReason);
        // Giving the focus by program has selected the whole text; setting the caret drops that
        // selection. The state to be preserved is thus a bare caret in the middle, which neither
        // selecting all nor jumping to the end could imitate.
        ed20->setCursorPosition(1); // the user moved the caret
        // A second top-level window that takes the activation. When the first one becomes active
        // again, ed20 gets the focus back because of the window and not through Tab or setFocus,
        // and must not select its text.
        QWidget other;
        QVERIFY(activate(&other));
        QVERIFY(activate(w.get()));
        QCOMPARE(focusName(), QStringLiteral("ed20"));
        QVERIFY(!ed20->hasSelectedText());
        QCOMPARE(ed20->cursorPosition(), 1);
    }

    // How the focus arrives decides the selection. A click from another field
    // places the caret where it lands and selects nothing, not even for a
    // moment; Tab selects the whole text; a field that keeps the focus while
    // its window goes and comes back keeps the selection the user made.
    void selectionOnFocusEntry_data()
    {
        QTest::addColumn<FocusEntry>("entry");
        // An empty list demands that no change of selection is signalled at all, not just that
        // nothing is selected at the end.
        QTest::addColumn<QStringList>("selections"); // each selection the field shows, in turn
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("caret");
        QTest::newRow("click from ed002") << FocusEntry::Click << QStringList() << QString() << 2;
        QTest::newRow("Tab from ed002")
            << FocusEntry::Tab << QStringList{QStringLiteral("4567")} << QStringLiteral("4567") << 4;
        // The selection starts at 1 and is 2 long, so it covers the 5 and the 6 of 4567 and leaves
        // the caret at 1 + 2 = 3.
        QTest::newRow("window returns to ed005")
            << FocusEntry::WindowReturns << QStringList() << QStringLiteral("56") << 3;
    }
    void selectionOnFocusEntry()
    {
        QFETCH(FocusEntry, entry);
        QFETCH(QStringList, selections);
        QFETCH(QString, selected);
        QFETCH(int, caret);
        Edit *ed002 = w->countField(1);
        Edit *ed005 = w->countField(2);
        ed005->writeText(QStringLiteral("4567"));
        // Puts the caret after the second digit just to ask the field where it draws it, which
        // gives a point for the click that does not depend on the font. The caret then goes to the
        // end, so a click that failed to move it would show 4 and not 2.
        ed005->setCursorPosition(2);
        const QPoint betweenSecondAndThird = ed005->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        ed005->setCursorPosition(4);
        // In this case the field must own the focus before its window loses activation; in the
        // other two ed002 has it, so that ed005 is entered from another field.
        if (entry == FocusEntry::WindowReturns) {
            ed005->setFocus(Qt::OtherFocusReason);
            ed005->setSelection(1, 2); // the user selected "56"
        } else {
            ed002->setFocus(Qt::OtherFocusReason);
        }

        QStringList shown;
        // Ends the connection when the function is left. It is declared after shown and so
        // destroyed before it, which keeps the lambda from writing to a list that is gone.
        QObject scope;
        // Connected after the preparations, so the selection made above for the returning window
        // is not recorded.
        connect(ed005, &QLineEdit::selectionChanged, &scope, [&shown, ed005] {
            // Repeated signals with the same text count once, but a first signal with an empty
            // selection is still recorded. A text selected for a moment and then dropped would
            // leave two entries.
            if (shown.isEmpty() || shown.last() != ed005->selectedText())
                shown << ed005->selectedText();
        });
        switch (entry) {
        case FocusEntry::Click:
            QTest::mouseClick(ed005, Qt::LeftButton, {}, betweenSecondAndThird);
            break;
        case FocusEntry::Tab:
            QTest::keyClick(ed002, Qt::Key_Tab);
            break;
        case FocusEntry::WindowReturns: {
            QWidget other;
            QVERIFY(activate(&other));
            QVERIFY(activate(w.get()));
            break;
        }
        }
        QCOMPARE(focusName(), QStringLiteral("ed005"));
        QCOMPARE(shown, selections);
        QCOMPARE(ed005->selectedText(), selected);
        QCOMPARE(ed005->cursorPosition(), caret);
    }

    // While another window is active (a box, the about box, another
    // program) the field keeps its selection but does not paint it; it shows
    // again when the window is active once more.
    void selectionIsHiddenWithoutTheFocus_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("count field ed20") << "ed20";
        QTest::newRow("line-total field edT10") << "edT10";
        QTest::newRow("grand total edTotal") << "edTotal";
    }
    void selectionIsHiddenWithoutTheFocus()
    {
        QFETCH(QString, field);
        // With the next line edTotal becomes 123.4 + 246.8 = 370.2, so each of the three fields
        // under test has a text to select.
        w->countField(3)->writeText(QStringLiteral("1234")); // 10 cents: edT10 and edTotal 123.4
        w->countField(4)->writeText(QStringLiteral("1234"));
        auto *target = w->findChild<Edit *>(field);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, target->height() / 2));
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        const QString selected = target->selectedText();
        QVERIFY(!selected.isEmpty());

        QWidget other;
        QVERIFY(activate(&other));
        QCOMPARE(target->selectedText(), selected); // kept
        // Drawn into an image because QImage can be compared pixel by pixel, which QPixmap does
        // not offer.
        const QImage inactiveSelected = target->grab().toImage();

        QVERIFY(activate(w.get()));
        QCOMPARE(focusName(), field);
        QCOMPARE(target->selectedText(), selected);
        // Both images without the caret: a read-only field draws none, and
        // the caret sits at the end, beyond the selection's end pixel.
        const QImage activeSelected = target->grab().toImage();

        // The selection is removed while the window is active, and the window is then deactivated
        // again. The last image thus differs from the first in nothing but the selection that the
        // field holds.
        target->deselect();
        QVERIFY(activate(&other));
        const QImage inactivePlain = target->grab().toImage();
        // Gives the next line its meaning: a field that did not paint its selection at all would
        // also pass the comparison of the two inactive images.
        QVERIFY2(activeSelected != inactivePlain, "the selection shows while the field has the focus");
        QVERIFY2(inactiveSelected == inactivePlain, "no selection is painted without the focus");
    }

    void readOnlyFieldsCanBeCopiedNotChanged()
    {
        w->countField(3)->writeText(QStringLiteral("3")); // 10 cents
        Edit *edT10 = w->totalField(3);
        // Three times 0.10, written with a point and without a closing zero; the clipboard must
        // receive exactly this text.
        QCOMPARE(edT10->text(), QStringLiteral("0.3"));
        QTest::mouseClick(edT10, Qt::LeftButton, {}, QPoint(4, edT10->height() / 2));
        QCOMPARE(focusName(), QStringLiteral("edT10"));
        QTest::keyClick(edT10, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(edT10->selectedText(), QStringLiteral("0.3"));
        QTest::keyClick(edT10, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0.3"));
        // The whole text is still selected at this point, so in a field that accepted input the 9
        // would replace all of it.
        QTest::keyClicks(edT10, QStringLiteral("9"));
        QTest::keyClick(edT10, Qt::Key_Backspace);
        QCOMPARE(edT10->text(), QStringLiteral("0.3"));
    }

    void tabCycle_data()
    {
        QTest::addColumn<bool>("backwards");
        QTest::newRow("Tab") << false;
        QTest::newRow("Shift+Tab") << true;
    }
    void tabCycle()
    {
        QFETCH(bool, backwards);
        w->countField(0)->setFocus(Qt::OtherFocusReason);
        // Begins with the starting field. The 17 key presses then add 17 names, so a full round
        // ends with the name it began with.
        QStringList visited{focusName()};
        for (qsizetype k = 0; k < kTabCycle.size(); ++k) {
            // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier set, so
            // the test sends it in that form.
            if (backwards)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << focusName();
        }
        QStringList expected = kTabCycle;
        // Leaves the first entry in place and reverses the rest, giving ed001, btnQuitter,
        // btnEffacer and so on down to ed002; the line after it adds ed001 again to close the
        // round.
        if (backwards)
            std::reverse(expected.begin() + 1, expected.end());
        expected << expected.first();
        QCOMPARE(visited, expected);
    }

    // A clicked read-only field is not a tab stop, but Tab and Shift+Tab go
    // on from its place in the window's tab-order walk: each group's fields
    // in their tab order (coins: the eight counts, then the eight line
    // totals; notes: count and line total row by row; total bar: the two
    // buttons, then edTotal), the groups in their own order.
    void tabFromAClickedReadOnlyField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("expected");
        // All eight coin totals lead to the same two places. They follow one another in the walk
        // and none is a tab stop, so Tab passes over the remaining ones to edB5, and Shift+Tab
        // goes back past them to ed2, the last coin count.
        for (std::size_t i = 0; i < kCoinCount; ++i) {
            const char *name = kSheetRows[i].totalName;
            QTest::addRow("Tab from %s", name) << QString::fromLatin1(name) << false << "edB5";
            QTest::addRow("Shift+Tab from %s", name) << QString::fromLatin1(name) << true << "ed2";
        }
        // In the note group the count comes just before its own total. From the total of edB5, Tab
        // therefore goes to edB10 and Shift+Tab back to edB5; the last row has no next count and
        // leads to btnEffacer.
        for (std::size_t i = kCoinCount; i < kRowCount; ++i) {
            const char *name = kSheetRows[i].totalName;
            const QString next =
                i + 1 < kRowCount ? QString::fromLatin1(kSheetRows[i + 1].countName) : "btnEffacer";
            QTest::addRow("Tab from %s", name) << QString::fromLatin1(name) << false << next;
            QTest::addRow("Shift+Tab from %s", name)
                << QString::fromLatin1(name) << true << QString::fromLatin1(kSheetRows[i].countName);
        }
        // Last in the walk, so Tab wraps round to the first coin count.
        QTest::newRow("Tab from edTotal") << "edTotal" << false << "ed001";
        QTest::newRow("Shift+Tab from edTotal") << "edTotal" << true << "btnQuitter";
    }
    void tabFromAClickedReadOnlyField()
    {
        QFETCH(QString, field);
        QFETCH(bool, backwards);
        QFETCH(QString, expected);
        auto *target = w->findChild<Edit *>(field);
        QVERIFY(target && target->isReadOnly());
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, target->height() / 2));
        QCOMPARE(focusName(), field);
        if (backwards)
            QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(target, Qt::Key_Tab);
        QCOMPARE(focusName(), expected);
    }

    // A push button with the focus is the default button while it has it:
    // Enter presses it. Neither button is the window's default button, so
    // Enter in a count field presses nothing.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("focus"); // reached by Tab from edB500, or given by the program
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("clears");
        QTest::addColumn<int>("questions");
        QTest::newRow("Enter on btnEffacer clears") << "btnEffacer" << int(Qt::Key_Return) << 1 << 0;
        QTest::newRow("keypad Enter on btnEffacer clears") << "btnEffacer" << int(Qt::Key_Enter) << 1 << 0;
        QTest::newRow("Enter on btnQuitter asks") << "btnQuitter" << int(Qt::Key_Return) << 0 << 1;
        QTest::newRow("keypad Enter on btnQuitter asks") << "btnQuitter" << int(Qt::Key_Enter) << 0 << 1;
        QTest::newRow("Enter in ed10 presses nothing") << "ed10" << int(Qt::Key_Return) << 0 << 0;
        QTest::newRow("keypad Enter in ed10 presses nothing") << "ed10" << int(Qt::Key_Enter) << 0 << 0;
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, clears);
        QFETCH(int, questions);
        Edit *ed10 = w->countField(3);
        ed10->writeText(QStringLiteral("3"));
        // The distance from edB500 in the cycle: 1 for btnEffacer and 2 for btnQuitter. For ed10
        // it is 3 - 14 = -11, and a value that is not positive means that the program sets the
        // focus directly.
        const qsizetype tabs = kTabCycle.indexOf(focus) - kTabCycle.indexOf(QStringLiteral("edB500"));
        if (tabs > 0) {
            w->countField(kRowCount - 1)->setFocus(Qt::OtherFocusReason);
            for (qsizetype k = 0; k < tabs; ++k)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else {
            w->findChild<QWidget *>(focus)->setFocus(Qt::OtherFocusReason);
        }
        QCOMPARE(focusName(), focus);
        QSignalSpy cleared(w->form().btnEffacer, &QPushButton::clicked);
        // The Enter key of the keypad arrives in Qt with the keypad modifier, so it is sent that
        // way to match a real key press.
        const Qt::KeyboardModifiers mods = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
        QCOMPARE(cleared.count(), clears);
        // Pressing btnQuitter raises one question, which the answerer from setUp declines, so the
        // window is still there for the comparison that follows.
        QCOMPARE(confirmations, questions);
        QCOMPARE(ed10->text(), clears ? QStringLiteral("0") : QStringLiteral("3"));
    }

    void escape_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("requests");
        // Every count field is tried; edTotal stands for the read-only ones. The last two rows
        // hold that Escape together with Shift or Ctrl asks for nothing.
        for (const SheetRow &d : kSheetRows)
            QTest::addRow("Escape in %s", d.countName)
                << QString::fromLatin1(d.countName) << Qt::KeyboardModifiers() << 1;
        QTest::newRow("Escape in edTotal") << "edTotal" << Qt::KeyboardModifiers() << 1;
        QTest::newRow("Shift+Escape") << "ed10" << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0;
        QTest::newRow("Ctrl+Escape") << "ed10" << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
    }
    void escape()
    {
        QFETCH(QString, field);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, requests);
        auto *target = w->findChild<Edit *>(field);
        target->setFocus(Qt::OtherFocusReason);
        // Escape is expected to act by way of the button. A single press must show up both as one
        // click here and as one confirmation, so neither a second question nor a path around the
        // button passes.
        QSignalSpy pressed(w->form().btnQuitter, &QPushButton::clicked);
        QTest::keyClick(target, Qt::Key_Escape, modifiers);
        QCOMPARE(pressed.count(), requests);
        QCOMPARE(confirmations, requests);
        QVERIFY(w->isVisible());
    }

    // ---- Resizing ----------------------------------------------------------------

    void enlargingKeepsTheGroups()
    {
        const KassandoForm &f = w->form();
        // Copies of the rectangles, taken before the resize; the pointers in the form would give
        // the new places afterwards.
        const QRect groups[] = {f.Panel2->geometry(), f.Panel5->geometry(), f.Panel3->geometry()};
        w->resize(w->width() + 200, w->height() + 150);
        // The panel's new size may arrive with a later event, so the check is repeated while
        // events are processed. The lines after it can then read the new layout directly.
        QTRY_COMPARE(w->form().Panel1->width(), w->width());
        QCOMPARE(f.StatusBar1->geometry().bottom(), w->rect().bottom());
        QCOMPARE(f.StatusBar1->width(), w->width());
        // The bottom of a QRect is its last row inside, so the neighbour begins one further down.
        // The same holds for the comparison with the status bar below.
        QCOMPARE(f.Panel1->geometry().top(), w->menuBar()->geometry().bottom() + 1);
        QCOMPARE(f.Panel1->geometry().bottom() + 1, f.StatusBar1->geometry().top());
        QCOMPARE(f.Panel2->geometry(), groups[0]);
        QCOMPARE(f.Panel5->geometry(), groups[1]);
        QCOMPARE(f.Panel3->geometry(), groups[2]);
        // The last note row, seventh in its group: six steps of 25 pixels below the first, which
        // is thus at y = 160 - 150 = 10. An absolute place catches fields that move within a panel
        // whose own geometry is unchanged.
        QCOMPARE(f.counts[14]->geometry(), QRect(180, 160, 31, 21));
        const QSizeGrip *grip = f.StatusBar1->findChild<QSizeGrip *>();
        QVERIFY(f.statusText->geometry().right() >= grip->geometry().left() - kStatusMargin);
    }

    // ---- What a screen reader is told -----------------------------------------

    void accessibleNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spoken");
        const char *const coins[] = {"1 cent",   "2 cents",  "5 cents", "10 cents",
                                     "20 cents", "50 cents", "1 euro",  "2 euros"};
        const char *const notes[] = {"5", "10", "20", "50", "100", "200", "500"};
        // Count and line total share the same ending and differ in their beginning. Row 3 gives
        // \"Nombre de pièces de 10 cents\" and \"Valeur des pièces de 10 cents\"; row 8 takes
        // notes[0] and speaks of \"billets de 5 Euros\".
        for (std::size_t i = 0; i < kRowCount; ++i) {
            const SheetRow &d = kSheetRows[i];
            const QString what =
                i < kCoinCount
                    ? QStringLiteral("pièces de %1").arg(QLatin1String(coins[i]))
                    : QStringLiteral("billets de %1 Euros").arg(QLatin1String(notes[i - kCoinCount]));
            QTest::addRow("%s", d.countName)
                << QString::fromLatin1(d.countName) << QStringLiteral("Nombre de ") + what;
            QTest::addRow("%s", d.totalName)
                << QString::fromLatin1(d.totalName) << QStringLiteral("Valeur des ") + what;
        }
        QTest::newRow("edTotal") << "edTotal"
                                 << "Total d'Euros";
        QTest::newRow("Image2") << "Image2"
                                << "Conversion en francs";
        QTest::newRow("RxLabel2") << "RxLabel2" << QStringLiteral("KASSANDO ") + kassando::versionLine();
        // Spoken without the & that marks the mnemonic in the visible caption.
        QTest::newRow("btnEffacer") << "btnEffacer"
                                    << "Effacer";
        QTest::newRow("btnQuitter") << "btnQuitter"
                                    << "Quitter";
    }
    void accessibleNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, spoken);
        QWidget *c = child(name);
        QVERIFY(c);
        // The interface belongs to Qt's accessibility cache and must not be deleted here.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(c);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), spoken);
    }

    void accessibleMenu()
    {
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(w->menuBar());
        QVERIFY(bar);
        QStringList top;
        // Takes the children in the order a screen reader would meet them, so the comparison
        // covers their order as well as their names, again without the &.
        for (int i = 0; i < bar->childCount(); ++i)
            top << bar->child(i)->text(QAccessible::Name);
        QCOMPARE(top, (QStringList{QStringLiteral("Fichier"), QStringLiteral("Aide")}));
        QAccessibleInterface *aide = QAccessible::queryAccessibleInterface(child(QStringLiteral("Aide1")));
        QStringList items;
        // A separator is recognised by its role and noted as a dash, which keeps its position in
        // the list that is compared.
        for (int i = 0; i < aide->childCount(); ++i)
            items << (aide->child(i)->role() == QAccessible::Separator
                          ? QStringLiteral("-")
                          : aide->child(i)->text(QAccessible::Name));
        QCOMPARE(items, (QStringList{QStringLiteral("Rubriques de l'aide"), QStringLiteral("-"),
                                     QStringLiteral("A propos de...")}));
    }
};

// The moc include after this line is needed because the class with Q_OBJECT is defined in a source
// file and not in a header; without it the class's meta-object code would be missing when linking.
KASSANDO_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
