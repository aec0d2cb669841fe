// The line control: its kinds, its pen and brush, its self-sizing and its
// repaint requests, checked on the pixels it leaves on its parent's surface.
#include "TestMain.h"

#include "controls/Lines.h"
#include "controls/graphics/TBrush.h"
#include "controls/graphics/TCanvas.h"
#include "controls/graphics/TPen.h"

#include <QImage>
#include <QMetaProperty>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace kassando;
using namespace kassando::platform;

using LineAction = std::function<void(TLine &)>;
// Test rows keep their actions in a QVariant, so the callable type must be known to the metatype
// system before addColumn() and QFETCH use it. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(LineAction)

namespace {

static_assert(sizeof(TLineType) == 1, "a line kind is one byte");
// A kind inserted in the middle would shift the numbers after it. The build stops here instead of
// letting that pass unnoticed.
static_assert(ltCustom == 0 && ltHorizontal == 1 && ltVertical == 2 && ltTop == 3 && ltBottom == 4 &&
                  ltLeft == 5 && ltRight == 6 && ltUpDiagonal == 7 && ltDownDiagonal == 8,
              "line kinds keep their order");

// The parent's surface: a grey the line never draws with.
constexpr QRgb kGround = qRgb(0xc0, 0xc0, 0xc0) & RGB_MASK;
// Large enough that the 196-pixel lines are not cut by the parent's edge: from kOrigin they reach
// column 20 + 196 = 216 and row 30 + 196 = 226, both below 260.
constexpr QSize kStageSize(260, 260);
// Where the line sits on its parent.
constexpr QPoint kOrigin(20, 30);

// Drops the alpha byte. Pixels read from the images and kGround are masked the same way, so
// colours compare on red, green and blue alone.
QRgb rgb(const QColor &color)
{
    return color.rgb() & RGB_MASK;
}

// A grey parent holding one line, rendered into an image as the platform
// would paint it.
class Stage
{
public:
    // The palette's window colour becomes the ground that marks() looks for, so the two must both
    // come from kGround. The line keeps the size and coordinates its own constructor gave it, and
    // only its position is set here.
    Stage()
    {
        m_parent.resize(kStageSize);
        QPalette palette = m_parent.palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(kGround));
        m_parent.setPalette(palette);
        m_parent.setAutoFillBackground(true);
        // The parent widget owns the line and deletes it, so the plain pointer needs no cleanup in
        // Stage and is valid as long as the Stage is.
        m_line = new TLine(&m_parent);
        m_line->move(kOrigin);
    }

    TLine &line() { return *m_line; }
    QWidget &parent() { return m_parent; }

    // Painting is not a passive act for the line: it can resize the control and rewrite its end
    // points. Tests therefore read those values before or after this call on purpose, and call it
    // twice when they want the settled picture. The widget need not be shown.
    QImage render()
    {
        QImage image(kStageSize, QImage::Format_RGB32);
        // Magenta differs from the ground, so a pixel the parent fails to paint turns up in
        // marks() as a stray point.
        image.fill(Qt::magenta);
        m_parent.render(&image);
        return image;
    }

    // Points, relative to the line's corner, where the image is not ground.
    static QList<QPoint> marks(const QImage &image)
    {
        // Scans row by row, left to right, and run() sorts its points to match this order. Points
        // left of or above the line get negative coordinates, so drawing outside the control is
        // seen as well. A pixel drawn in exactly the ground colour is not found.
        QList<QPoint> found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & RGB_MASK) != kGround)
                    found.append(QPoint(x, y) - kOrigin);
        return found;
    }

    // Takes a point relative to the line's corner and adds kOrigin. The sum must lie inside the
    // image.
    static QRgb at(const QImage &image, QPoint linePoint)
    {
        return image.pixel(linePoint + kOrigin) & RGB_MASK;
    }

private:
    QWidget m_parent;
    TLine *m_line;
};

// `count` pixels from `from` in steps of `step`, in the order marks() finds them.
QList<QPoint> run(QPoint from, QPoint step, int count)
{
    // A run that climbs is built in the wrong order for marks(). From (0, 19) in steps of (1, -1)
    // the first point built is (0, 19), but a scan from the top meets (18, 1) first, hence the
    // sort. A count of 0 gives an empty list.
    QList<QPoint> points;
    for (int i = 0; i < count; ++i)
        points.append(from + i * step);
    std::sort(points.begin(), points.end(),
              [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    return points;
}

// A line of the given kind and size, reached without the kind's own resizing.
void shape(TLine &line, TLineType kind, QSize size)
{
    // The kind goes first because changing it can resize the control. The two size calls then have
    // the last word, whatever the kind change did. They count as separate size changes, so logs
    // are opened after shape() and not before it.
    line.setLine(kind);
    line.setControlWidth(size.width());
    line.setControlHeight(size.height());
}

// The size of the line at each repaint request it makes.
class RequestLog
{
public:
    // The size is read inside the slot, while the request is being made, so the list shows the
    // intermediate sizes of a change in several steps and not just the final one.
    explicit RequestLog(TLine &line)
    {
        m_connection = QObject::connect(&line, &TGraphicControl::repaintRequested, &line,
                                        [this, &line] { m_sizes.append(line.size()); });
    }
    // The slot captures this log, so it must be cut off before the list goes away. The line
    // outlives the log in these tests and would otherwise call into a dead object at its next
    // request.
    ~RequestLog() { QObject::disconnect(m_connection); }
    const QList<QSize> &sizes() const { return m_sizes; }
    qsizetype count() const { return m_sizes.size(); }

private:
    QMetaObject::Connection m_connection;
    QList<QSize> m_sizes;
};

struct Ends
{
    QPoint from;
    QPoint to;
};

// Returns a copy of the four coordinates, so a test can hold the values from before an action and
// compare them afterwards.
Ends ends(const TLine &line)
{
    return {QPoint(line.fromX(), line.fromY()), QPoint(line.toX(), line.toY())};
}

} // namespace

// Qt Test runs a private slot as a test and calls the slot of the same name ending in _data first
// to fill its rows. The class has no members, so nothing is carried from one test or row to the
// next.
class TestLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newLineState();
    void newLineDrawsItsDiagonal();
    void publishedPropertiesInFormOrder();
    void kindsDrawTheirSegments_data();
    void kindsDrawTheirSegments();
    void kindChangeResizes_data();
    void kindChangeResizes();
    void repaintRequests_data();
    void repaintRequests();
    void sizeChangeRepaintsOldAndNewRectangles();
    void horizontalLineSizesItselfThenSettles();
    void thicknessFollowsPenWidth_data();
    void thicknessFollowsPenWidth();
    void customLineGrowsButNeverShrinks_data();
    void customLineGrowsButNeverShrinks();
    void negativeCoordinateClampedAtNextPaint_data();
    void negativeCoordinateClampedAtNextPaint();
    void coordinatesOfOtherKindsAreDropped();
    void widePenShowsOnlyItsInnerPart_data();
    void widePenShowsOnlyItsInnerPart();
    void brushIsNeverDrawn_data();
    void brushIsNeverDrawn();
    void penColourChangeRepaintsInNewColour();
    void penAssignmentCopiesAttributes();
    void penAndBrushDieWithTheLine();
    void penModes_data();
    void penModes();
    void penStyles_data();
    void penStyles();
    void penAndBrushReportTheirChanges();
    void canvasLineSteps_data();
    void canvasLineSteps();
    void etchedGroove();
    void shownLineSettlesThroughRealPaints();
};

// Nothing is painted here, so these are the values the constructor leaves. The end point (35, 35)
// lies well inside the 65 x 65 control.
void TestLines::newLineState()
{
    QWidget owner;
    // Declared after its owner, so it is destroyed first and leaves the owner's child list. In the
    // other order the owner would delete an object that lives on the stack.
    TLine line(&owner);
    QCOMPARE(line.parentWidget(), &owner);
    QCOMPARE(line.size(), QSize(65, 65));
    QCOMPARE(line.line(), ltCustom);
    QCOMPARE(line.fromX(), 0);
    QCOMPARE(line.fromY(), 0);
    QCOMPARE(line.toX(), 35);
    QCOMPARE(line.toY(), 35);
    QCOMPARE(line.pen()->color(), QColor(Qt::black));
    QCOMPARE(line.pen()->width(), 1);
    QCOMPARE(line.pen()->style(), psSolid);
    QCOMPARE(line.pen()->mode(), pmCopy);
    QCOMPARE(line.brush()->color(), QColor(Qt::white));
    QCOMPARE(line.brush()->style(), bsSolid);
    QCOMPARE(line.dragCursor(), crDrag);
    QCOMPARE(line.dragMode(), dmManual);
}

void TestLines::newLineDrawsItsDiagonal()
{
    Stage stage;
    const QImage image = stage.render();
    // Black from (0, 0) up to but not including (35, 35); nothing else, and
    // the grey of the parent everywhere the line does not draw.
    QCOMPARE(Stage::marks(image), run(QPoint(0, 0), QPoint(1, 1), 35));
    QCOMPARE(Stage::at(image, QPoint(0, 0)), rgb(Qt::black));
    QCOMPARE(Stage::at(image, QPoint(34, 34)), rgb(Qt::black));
    QCOMPARE(Stage::at(image, QPoint(35, 35)), kGround);
}

void TestLines::publishedPropertiesInFormOrder()
{
    const QMetaObject &meta = TLine::staticMetaObject;
    QStringList names;
    // Starting at propertyOffset() leaves out what the base classes publish. The index follows the
    // order of declaration, so moving a property within the class fails this test just as renaming
    // one does.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        names.append(QString::fromLatin1(meta.property(i).name()));
    QCOMPARE(names, QStringList({u"Width"_qs, u"Height"_qs, u"Brush"_qs, u"DragCursor"_qs, u"DragMode"_qs,
                                 u"Pen"_qs, u"FromX"_qs, u"ToX"_qs, u"FromY"_qs, u"ToY"_qs, u"Line"_qs}));

    // Written through the properties they act as the setters do.
    QWidget owner;
    TLine line(&owner);
    QVERIFY(line.setProperty("Line", QVariant::fromValue(ltHorizontal)));
    QCOMPARE(line.property("Line").value<TLineType>(), ltHorizontal);
    QVERIFY(line.setProperty("Width", 196));
    QVERIFY(line.setProperty("Height", 10));
    QCOMPARE(line.size(), QSize(196, 10));
    // setProperty() reports that the property exists and accepts the type, not that the setter
    // kept the value. It returns true here although the coordinate stays 0.
    QVERIFY(line.setProperty("FromX", 7));
    QCOMPARE(line.property("FromX").toInt(), 0); // dropped: not a custom line
    // This pen is destroyed before the line, so the setter has to take over its attributes and
    // must not hold on to the pointer.
    TPen red;
    red.setColor(Qt::red);
    QVERIFY(line.setProperty("Pen", QVariant::fromValue(&red)));
    QCOMPARE(line.property("Pen").value<TPen *>(), line.pen());
    QCOMPARE(line.pen()->color(), QColor(Qt::red));
}

// The start point is drawn and the end point is not. A control 30 wide thus ends at column 29 and
// shows 29 pixels, columns 0 to 28, which is why the counts are one less than the size.
void TestLines::kindsDrawTheirSegments_data()
{
    QTest::addColumn<TLineType>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QPoint>>("pixels");

    QTest::newRow("custom, as new") << ltCustom << QSize(65, 65) << QPoint(0, 0) << QPoint(35, 35)
                                    << run(QPoint(0, 0), QPoint(1, 1), 35);
    // With a pen of 1 a thickness of 10 is the settled one, so the paint leaves this size alone.
    // The middle is rounded down: (10 - 1) / 2 = 4.
    QTest::newRow("horizontal through the middle row")
        << ltHorizontal << QSize(30, 10) << QPoint(0, 4) << QPoint(29, 4)
        << run(QPoint(0, 4), QPoint(1, 0), 29);
    QTest::newRow("vertical through the middle column")
        << ltVertical << QSize(10, 30) << QPoint(4, 0) << QPoint(4, 29)
        << run(QPoint(4, 0), QPoint(0, 1), 29);
    QTest::newRow("top edge") << ltTop << QSize(30, 20) << QPoint(0, 0) << QPoint(29, 0)
                              << run(QPoint(0, 0), QPoint(1, 0), 29);
    QTest::newRow("bottom edge") << ltBottom << QSize(30, 20) << QPoint(0, 19) << QPoint(29, 19)
                                 << run(QPoint(0, 19), QPoint(1, 0), 29);
    QTest::newRow("left edge") << ltLeft << QSize(30, 20) << QPoint(0, 0) << QPoint(0, 19)
                               << run(QPoint(0, 0), QPoint(0, 1), 19);
    QTest::newRow("right edge") << ltRight << QSize(30, 20) << QPoint(29, 0) << QPoint(29, 19)
                                << run(QPoint(29, 0), QPoint(0, 1), 19);
    // The diagonals use square controls, so one step across is one step up or down and run() can
    // list the pixels exactly. On an oblong control the expected pixels would depend on rounding.
    QTest::newRow("up diagonal, bottom-left to top-right")
        << ltUpDiagonal << QSize(20, 20) << QPoint(0, 19) << QPoint(19, 0)
        << run(QPoint(0, 19), QPoint(1, -1), 19);
    QTest::newRow("down diagonal, top-left to bottom-right")
        << ltDownDiagonal << QSize(20, 20) << QPoint(0, 0) << QPoint(19, 19)
        << run(QPoint(0, 0), QPoint(1, 1), 19);
}

void TestLines::kindsDrawTheirSegments()
{
    QFETCH(TLineType, kind);
    QFETCH(QSize, size);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, pixels);

    Stage stage;
    shape(stage.line(), kind, size);
    // The end points of the kinds other than custom are worked out during the paint, so they are
    // compared after it. Before it the line still holds (0, 0) and (35, 35).
    const QImage image = stage.render();

    QCOMPARE(stage.line().size(), size);
    QCOMPARE(QPoint(stage.line().fromX(), stage.line().fromY()), from);
    QCOMPARE(QPoint(stage.line().toX(), stage.line().toY()), to);
    QCOMPARE(Stage::marks(image), pixels);
    QCOMPARE(Stage::at(image, from), rgb(Qt::black));
    // The end point lies inside the control but must keep the parent's grey.
    QCOMPARE(Stage::at(image, to), kGround);
}

void TestLines::kindChangeResizes_data()
{
    QTest::addColumn<TLineType>("current");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TLineType>("next");
    // One entry for each real size change, in order, and a last one for the change of kind itself.
    // From 196 x 10, horizontal to vertical first sets the width to the old height, giving 10 x
    // 10, then the height to the old width, giving 10 x 196, and then repaints at 10 x 196.
    QTest::addColumn<QList<QSize>>("sizeAtEachRequest");

    const QSize wide(196, 10);
    const QSize tall(10, 196);
    const QList<QSize> nothing;
    // Exchanges go in their order: horizontal first takes the width, vertical the height.
    QTest::newRow("horizontal to vertical: exchange")
        << ltHorizontal << wide << ltVertical << QList<QSize>{{10, 10}, {10, 196}, {10, 196}};
    QTest::newRow("horizontal to top: height 65")
        << ltHorizontal << wide << ltTop << QList<QSize>{{196, 65}, {196, 65}};
    QTest::newRow("horizontal to bottom: height 65")
        << ltHorizontal << wide << ltBottom << QList<QSize>{{196, 65}, {196, 65}};
    // The length has to move from the width to the height before the width is cut to 65. Cutting
    // first would lose the 196.
    QTest::newRow("horizontal to left: height old width, width 65")
        << ltHorizontal << wide << ltLeft << QList<QSize>{{196, 196}, {65, 196}, {65, 196}};
    QTest::newRow("horizontal to right: height old width, width 65")
        << ltHorizontal << wide << ltRight << QList<QSize>{{196, 196}, {65, 196}, {65, 196}};
    QTest::newRow("horizontal to up diagonal: height 65")
        << ltHorizontal << wide << ltUpDiagonal << QList<QSize>{{196, 65}, {196, 65}};
    QTest::newRow("horizontal to down diagonal: height 65")
        << ltHorizontal << wide << ltDownDiagonal << QList<QSize>{{196, 65}, {196, 65}};
    // A custom line has its own coordinates and takes the size as it finds it, so just the repaint
    // for the new kind remains.
    QTest::newRow("horizontal to custom: no resize")
        << ltHorizontal << wide << ltCustom << QList<QSize>{{196, 10}};
    // Setting a height that is already there asks for nothing, so the request for the resize drops
    // out of the list.
    QTest::newRow("horizontal already 65 high to top: only the repaint")
        << ltHorizontal << QSize(196, 65) << ltTop << QList<QSize>{{196, 65}};
    // The mirror of the first row: the height takes the width first, giving 10 x 10, then the
    // width takes the old height. The old 196 must be remembered, since the first step overwrites
    // it.
    QTest::newRow("vertical to horizontal: exchange")
        << ltVertical << tall << ltHorizontal << QList<QSize>{{10, 10}, {196, 10}, {196, 10}};
    QTest::newRow("vertical to top: width old height, height 65")
        << ltVertical << tall << ltTop << QList<QSize>{{196, 196}, {196, 65}, {196, 65}};
    QTest::newRow("vertical to bottom: width old height, height 65")
        << ltVertical << tall << ltBottom << QList<QSize>{{196, 196}, {196, 65}, {196, 65}};
    QTest::newRow("vertical to left: width 65")
        << ltVertical << tall << ltLeft << QList<QSize>{{65, 196}, {65, 196}};
    QTest::newRow("vertical to right: width 65")
        << ltVertical << tall << ltRight << QList<QSize>{{65, 196}, {65, 196}};
    QTest::newRow("vertical to up diagonal: width 65")
        << ltVertical << tall << ltUpDiagonal << QList<QSize>{{65, 196}, {65, 196}};
    QTest::newRow("vertical to down diagonal: width 65")
        << ltVertical << tall << ltDownDiagonal << QList<QSize>{{65, 196}, {65, 196}};
    QTest::newRow("vertical to custom: no resize")
        << ltVertical << tall << ltCustom << QList<QSize>{{10, 196}};
    // The resizing rows all leave horizontal or vertical. Starting from another kind the size
    // stays, even when the new kind is thin: the 65 rows here shrink at a later paint, not in the
    // setter.
    QTest::newRow("top to horizontal: no resize")
        << ltTop << QSize(196, 65) << ltHorizontal << QList<QSize>{{196, 65}};
    QTest::newRow("left to vertical: no resize")
        << ltLeft << QSize(65, 196) << ltVertical << QList<QSize>{{65, 196}};
    QTest::newRow("custom to vertical: no resize")
        << ltCustom << QSize(65, 65) << ltVertical << QList<QSize>{{65, 65}};
    QTest::newRow("up diagonal to bottom: no resize")
        << ltUpDiagonal << QSize(40, 30) << ltBottom << QList<QSize>{{40, 30}};
    // Setting the kind it already has returns no request at all, not even a repaint.
    QTest::newRow("horizontal to horizontal: nothing") << ltHorizontal << wide << ltHorizontal << nothing;
    QTest::newRow("custom to custom: nothing") << ltCustom << QSize(65, 65) << ltCustom << nothing;
}

void TestLines::kindChangeResizes()
{
    QFETCH(TLineType, current);
    QFETCH(QSize, size);
    QFETCH(TLineType, next);
    QFETCH(QList<QSize>, sizeAtEachRequest);

    Stage stage;
    TLine &line = stage.line();
    // Done before the log is opened, so the requests made while setting up are not counted. There
    // is no paint in this test, and the sizes come from the setter alone.
    shape(line, current, size);
    const Ends before = ends(line);

    const RequestLog log(line);
    line.setLine(next);

    QCOMPARE(log.sizes(), sizeAtEachRequest);
    QCOMPARE(line.line(), next);
    // The last request must carry the final size. An empty list means the size did not move from
    // its starting value.
    QCOMPARE(line.size(), sizeAtEachRequest.isEmpty() ? size : sizeAtEachRequest.last());
    // The kind setter never writes the coordinates.
    QCOMPARE(ends(line).from, before.from);
    QCOMPARE(ends(line).to, before.to);
}

void TestLines::repaintRequests_data()
{
    QTest::addColumn<TLineType>("kind");
    QTest::addColumn<LineAction>("action");
    QTest::addColumn<int>("requests");

    // Copies the line's pen, changes the copy and hands it over whole, so the line sees one
    // assignment however many attributes differ. The copy is gone when the helper returns.
    auto penLike = [](TLine &line, const std::function<void(TPen &)> &change) {
        TPen other;
        other.assign(*line.pen());
        change(other);
        line.setPen(&other);
    };
    auto brushLike = [](TLine &line, const std::function<void(TBrush &)> &change) {
        TBrush other;
        other.assign(*line.brush());
        change(other);
        line.setBrush(&other);
    };

    QTest::newRow("kind set to the kind it has")
        << ltHorizontal << LineAction([](TLine &l) { l.setLine(ltHorizontal); }) << 0;
    QTest::newRow("new kind without resize")
        << ltCustom << LineAction([](TLine &l) { l.setLine(ltTop); }) << 1;
    // Outside the custom kind a coordinate is dropped, and a dropped value asks for no repaint
    // either.
    QTest::newRow("coordinate on a horizontal line")
        << ltHorizontal << LineAction([](TLine &l) { l.setFromX(7); }) << 0;
    QTest::newRow("coordinate on a diagonal line")
        << ltDownDiagonal << LineAction([](TLine &l) { l.setToY(7); }) << 0;
    // The coordinate setters of a custom line do not compare with the old value: writing the same
    // 0 again still costs one repaint. The pen, brush and size setters differ in this, and ask for
    // nothing when nothing changes.
    QTest::newRow("unchanged coordinate on a custom line")
        << ltCustom << LineAction([](TLine &l) { l.setFromX(0); }) << 1;
    QTest::newRow("changed coordinate on a custom line")
        << ltCustom << LineAction([](TLine &l) { l.setToY(50); }) << 1;
    // The actions capture the helper by value. They are stored in the table and run after this
    // function has returned, when a reference to the helper would be dangling.
    QTest::newRow("pen copy with the same attributes")
        << ltCustom << LineAction([=](TLine &l) { penLike(l, [](TPen &) {}); }) << 0;
    QTest::newRow("pen copy with another colour")
        << ltCustom << LineAction([=](TLine &l) { penLike(l, [](TPen &p) { p.setColor(Qt::red); }); }) << 1;
    // Two attributes change but one request is expected, because the assignment reports once for
    // the whole pen.
    QTest::newRow("pen copy changing width and style at once") << ltCustom << LineAction([=](TLine &l) {
        penLike(l, [](TPen &p) {
            p.setWidth(2);
            p.setStyle(psDot);
        });
    }) << 1;
    QTest::newRow("pen colour set to the same")
        << ltCustom << LineAction([](TLine &l) { l.pen()->setColor(Qt::black); }) << 0;
    QTest::newRow("pen colour") << ltCustom << LineAction([](TLine &l) { l.pen()->setColor(Qt::blue); }) << 1;
    QTest::newRow("pen width") << ltCustom << LineAction([](TLine &l) { l.pen()->setWidth(3); }) << 1;
    QTest::newRow("pen style") << ltCustom << LineAction([](TLine &l) { l.pen()->setStyle(psDash); }) << 1;
    QTest::newRow("pen mode") << ltCustom << LineAction([](TLine &l) { l.pen()->setMode(pmXor); }) << 1;
    QTest::newRow("brush copy with the same attributes")
        << ltCustom << LineAction([=](TLine &l) { brushLike(l, [](TBrush &) {}); }) << 0;
    QTest::newRow("brush copy with another style")
        << ltCustom << LineAction([=](TLine &l) { brushLike(l, [](TBrush &b) { b.setStyle(bsCross); }); })
        << 1;
    QTest::newRow("brush colour") << ltCustom << LineAction([](TLine &l) { l.brush()->setColor(Qt::red); })
                                  << 1;
    QTest::newRow("brush style") << ltCustom << LineAction([](TLine &l) { l.brush()->setStyle(bsClear); })
                                 << 1;
    QTest::newRow("width set to the same")
        << ltCustom << LineAction([](TLine &l) { l.setControlWidth(65); }) << 0;
    QTest::newRow("width") << ltCustom << LineAction([](TLine &l) { l.setControlWidth(80); }) << 1;
    QTest::newRow("height") << ltCustom << LineAction([](TLine &l) { l.setControlHeight(80); }) << 1;
    // The repaint does not depend on who reports the change, so a null sender must work too.
    QTest::newRow("style change reported by anyone")
        << ltCustom << LineAction([](TLine &l) { l.StyleChanged(nullptr); }) << 1;
}

void TestLines::repaintRequests()
{
    QFETCH(TLineType, kind);
    QFETCH(LineAction, action);
    QFETCH(int, requests);

    QWidget owner;
    TLine line(&owner);
    // The kind is set before the spy exists, so its own repaint is not counted. The line is not
    // painted, so its stored ends are still those of a new line.
    line.setLine(kind);
    const Ends before = ends(line);
    const QSignalSpy spy(&line, &TGraphicControl::repaintRequested);
    action(line);
    QCOMPARE(spy.count(), requests);
    if (kind != ltCustom) {
        // Dropped coordinates leave the stored ones as they were.
        QCOMPARE(ends(line).from, before.from);
        QCOMPARE(ends(line).to, before.to);
    }
}

void TestLines::sizeChangeRepaintsOldAndNewRectangles()
{
    Stage stage;
    TLine &line = stage.line();
    // The signal carries a region in the parent's coordinates, which is why the expected
    // rectangles start at kOrigin and not at (0, 0).
    QSignalSpy spy(&line, &TGraphicControl::repaintRequested);
    line.setControlWidth(100);
    line.setControlHeight(20);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<QRegion>(),
             QRegion(QRect(kOrigin, QSize(65, 65))) + QRect(kOrigin, QSize(100, 65)));
    // The region must include the area the line gives up. Going from 65 to 20 rows, the new
    // rectangle alone would leave rows 20 to 64 of the old picture on the parent.
    QCOMPARE(spy.at(1).at(0).value<QRegion>(),
             QRegion(QRect(kOrigin, QSize(100, 65))) + QRect(kOrigin, QSize(100, 20)));
    // With no change of size there is no old area to clear, so the current rectangle is enough.
    line.StyleChanged(line.pen());
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(2).at(0).value<QRegion>(), QRegion(QRect(kOrigin, QSize(100, 20))));
}

void TestLines::horizontalLineSizesItselfThenSettles()
{
    Stage stage;
    TLine &line = stage.line();
    shape(line, ltHorizontal, QSize(196, 65));

    const RequestLog first(line);
    // The first paint draws with the height it finds, at row (65 - 1) / 2 = 32, and sets the
    // height to 10 times the pen width afterwards. The picture therefore lags one paint behind the
    // size.
    QImage image = stage.render();
    // Drawn at the middle of the 65 rows it had, then 10 high.
    QCOMPARE(Stage::marks(image), run(QPoint(0, 32), QPoint(1, 0), 195));
    QCOMPARE(line.size(), QSize(196, 10));
    // The resize during the paint asks for one repaint, which is what brings the line to its new
    // middle row.
    QCOMPARE(first.sizes(), QList<QSize>{QSize(196, 10)});

    // A fresh log counts the second paint alone. Zero requests show that painting comes to rest; a
    // line that asked again on each paint would never stop repainting.
    const RequestLog second(line);
    image = stage.render();
    QCOMPARE(Stage::marks(image), run(QPoint(0, 4), QPoint(1, 0), 195));
    QCOMPARE(Stage::at(image, QPoint(194, 4)), rgb(Qt::black));
    QCOMPARE(Stage::at(image, QPoint(195, 4)), kGround);
    QCOMPARE(line.size(), QSize(196, 10));
    QCOMPARE(second.count(), 0);
    QCOMPARE(ends(line).from, QPoint(0, 4));
    QCOMPARE(ends(line).to, QPoint(195, 4));
}

void TestLines::thicknessFollowsPenWidth_data()
{
    QTest::addColumn<TLineType>("kind");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<QList<int>>("band"); // rows (columns for vertical lines) drawn

    // The expected thickness is 10 times the pen width and the centre is (thickness - 1) / 2. For
    // a pen of 3 that is 30 high with the centre at 29 / 2 = 14, and one row on either side gives
    // 13 to 15.
    QTest::newRow("horizontal, pen 1: 10 high, row 4") << ltHorizontal << 1 << 10 << QList<int>{4};
    QTest::newRow("horizontal, pen 3: 30 high, rows 13-15 around 14")
        << ltHorizontal << 3 << 30 << QList<int>{13, 14, 15};
    // An even pen has no middle row. The centre is 19 / 2 = 9, and the extra row falls below it.
    QTest::newRow("horizontal, pen 2: 20 high, rows 9-10") << ltHorizontal << 2 << 20 << QList<int>{9, 10};
    // A width of 0 is accepted and makes the control 0 high. No pixel can then show, so the band
    // is empty.
    QTest::newRow("horizontal, pen 0: 0 high, nothing shows") << ltHorizontal << 0 << 0 << QList<int>{};
    QTest::newRow("vertical, pen 1: 10 wide, column 4") << ltVertical << 1 << 10 << QList<int>{4};
    QTest::newRow("vertical, pen 3: 30 wide, columns 13-15 around 14")
        << ltVertical << 3 << 30 << QList<int>{13, 14, 15};
    QTest::newRow("vertical, pen 0: 0 wide, nothing shows") << ltVertical << 0 << 0 << QList<int>{};
}

void TestLines::thicknessFollowsPenWidth()
{
    QFETCH(TLineType, kind);
    QFETCH(int, penWidth);
    QFETCH(int, thickness);
    QFETCH(QList<int>, band);

    const int length = 196;
    Stage stage;
    TLine &line = stage.line();
    const bool horizontal = kind == ltHorizontal;
    shape(line, kind, horizontal ? QSize(length, 10) : QSize(10, length));
    line.pen()->setWidth(penWidth);

    // This picture is thrown away. The paint is needed for its side effect, since it gives the
    // line the thickness that belongs to the pen.
    stage.render();
    const QSize settled = horizontal ? QSize(length, thickness) : QSize(thickness, length);
    QCOMPARE(line.size(), settled);

    // From here the line must be at rest: the same size, no further request, and the band in its
    // final place.
    const RequestLog log(line);
    const QImage image = stage.render();
    QCOMPARE(line.size(), settled);
    QCOMPARE(log.count(), 0);

    QList<QPoint> expected;
    for (int across : band)
        expected += horizontal ? run(QPoint(0, across), QPoint(1, 0), length - 1)
                               : run(QPoint(across, 0), QPoint(0, 1), length - 1);
    // The runs are joined band by band. For a vertical line that means column after column, while
    // marks() reports row after row, so the joined list has to be sorted again.
    std::sort(expected.begin(), expected.end(),
              [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    QCOMPARE(Stage::marks(image), expected);
}

void TestLines::customLineGrowsButNeverShrinks_data()
{
    QTest::addColumn<LineAction>("setFar");
    QTest::addColumn<LineAction>("setNear");
    QTest::addColumn<QSize>("grown");

    // The control grows just enough to hold the coordinate. Coordinates count from 0, so column
    // 100 needs a width of 101.
    QTest::newRow("ToX 100") << LineAction([](TLine &l) { l.setToX(100); })
                             << LineAction([](TLine &l) { l.setToX(10); }) << QSize(101, 65);
    QTest::newRow("FromX 100") << LineAction([](TLine &l) { l.setFromX(100); })
                               << LineAction([](TLine &l) { l.setFromX(10); }) << QSize(101, 65);
    QTest::newRow("ToY 80") << LineAction([](TLine &l) { l.setToY(80); })
                            << LineAction([](TLine &l) { l.setToY(10); }) << QSize(65, 81);
    QTest::newRow("FromY 80") << LineAction([](TLine &l) { l.setFromY(80); })
                              << LineAction([](TLine &l) { l.setFromY(10); }) << QSize(65, 81);
    // These two rows pin the border of the rule: column 64 is the last of 65 and fits, while
    // column 65 needs one more.
    QTest::newRow("ToX 64, the last column: no growth")
        << LineAction([](TLine &l) { l.setToX(64); }) << LineAction([](TLine &l) { l.setToX(10); })
        << QSize(65, 65);
    QTest::newRow("ToX 65, one past: one wider")
        << LineAction([](TLine &l) { l.setToX(65); }) << LineAction([](TLine &l) { l.setToX(10); })
        << QSize(66, 65);
    // Width and height are found separately, from the larger coordinate of the two points: 120 + 1
    // = 121 and 70 + 1 = 71. The far Y comes from the start point here and the far X from the end
    // point.
    QTest::newRow("both points far: the farther counts") << LineAction([](TLine &l) {
        l.setFromX(90);
        l.setToX(120);
        l.setFromY(70);
        l.setToY(66);
    }) << LineAction([](TLine &l) { l.setToX(10); }) << QSize(121, 71);
    // One more than the largest int does not fit an int, so the size has to be limited without
    // first adding 1 in that type. The next paint must stay quiet too, although the coordinate
    // still lies beyond the width.
    QTest::newRow("beyond the largest size: held at the largest")
        << LineAction([](TLine &l) { l.setToX(std::numeric_limits<int>::max()); })
        << LineAction([](TLine &l) { l.setToX(10); }) << QSize(TGraphicControl::kMaxExtent, 65);
}

void TestLines::customLineGrowsButNeverShrinks()
{
    QFETCH(LineAction, setFar);
    QFETCH(LineAction, setNear);
    QFETCH(QSize, grown);

    Stage stage;
    TLine &line = stage.line();
    setFar(line);
    QCOMPARE(line.size(), QSize(65, 65)); // only a paint resizes
    stage.render();
    QCOMPARE(line.size(), grown);

    // The grown line settles: the next paint asks for nothing more.
    {
        // The braces end this log before setNear(), whose own repaint request is not part of the
        // check.
        const RequestLog log(line);
        stage.render();
        QCOMPARE(log.count(), 0);
    }

    // The far coordinate is replaced by one well inside, and the size still stays. Growing works
    // in one direction.
    setNear(line);
    stage.render();
    QCOMPARE(line.size(), grown);
}

void TestLines::negativeCoordinateClampedAtNextPaint_data()
{
    QTest::addColumn<LineAction>("setNegative");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");

    QTest::newRow("FromY -5") << LineAction([](TLine &l) { l.setFromY(-5); }) << QPoint(0, 0)
                              << QPoint(35, 35);
    // The start is 0 by default, so it is moved to 10 first. The 0 found after the paint then
    // comes from the clamp and not from a return to the previous value.
    QTest::newRow("FromX -5") << LineAction([](TLine &l) {
        l.setFromX(10);
        l.setFromX(-5);
    }) << QPoint(0, 0) << QPoint(35, 35);
    // The clamp works on one coordinate at a time. ToX becomes 0 while ToY keeps 35, so the
    // diagonal turns into a vertical line at column 0.
    QTest::newRow("ToX -1") << LineAction([](TLine &l) { l.setToX(-1); }) << QPoint(0, 0) << QPoint(0, 35);
    // The smallest int has no positive counterpart, so this row would catch a clamp that works by
    // negating the value.
    QTest::newRow("ToY most negative")
        << LineAction([](TLine &l) { l.setToY(std::numeric_limits<int>::min()); }) << QPoint(0, 0)
        << QPoint(35, 0);
}

void TestLines::negativeCoordinateClampedAtNextPaint()
{
    QFETCH(LineAction, setNegative);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);

    Stage stage;
    TLine &line = stage.line();
    setNegative(line);
    // The setter stores the negative value as given. Without this check a clamp in the setter
    // would pass the rest of the test unnoticed.
    QVERIFY(line.fromX() < 0 || line.fromY() < 0 || line.toX() < 0 || line.toY() < 0);
    const QImage image = stage.render();
    QCOMPARE(ends(line).from, from);
    QCOMPARE(ends(line).to, to);
    QCOMPARE(line.size(), QSize(65, 65));
    // The start pixel is black in the same picture, so the clamp takes effect before the drawing
    // and not after it.
    QCOMPARE(Stage::at(image, from), rgb(Qt::black));
    // Nothing is drawn outside the control.
    for (QPoint mark : Stage::marks(image))
        QVERIFY2(QRect(QPoint(0, 0), line.size()).contains(mark),
                 qPrintable(u"%1,%2"_qs.arg(mark.x()).arg(mark.y())));
}

void TestLines::coordinatesOfOtherKindsAreDropped()
{
    Stage stage;
    TLine &line = stage.line();
    shape(line, ltRight, QSize(30, 20));
    // The paint writes the right edge into the stored coordinates, (29, 0) to (29, 19), and
    // replaces those of a new line.
    stage.render();
    QCOMPARE(ends(line).from, QPoint(29, 0));

    const RequestLog log(line);
    // Both values differ from the stored ones, so accepting either would show in the checks below.
    line.setFromX(3);
    line.setToY(3);
    QCOMPARE(log.count(), 0);
    QCOMPARE(line.fromX(), 29);
    QCOMPARE(line.toY(), 19);

    // Back to custom, the coordinates are those of the last paint.
    line.setLine(ltCustom);
    QCOMPARE(ends(line).from, QPoint(29, 0));
    QCOMPARE(ends(line).to, QPoint(29, 19));
    // The custom line now draws from the coordinates the edge left behind. They need 29 + 1 = 30
    // columns and 19 + 1 = 20 rows, which is the size it has, so it does not grow.
    const QImage image = stage.render();
    QCOMPARE(Stage::marks(image), run(QPoint(29, 0), QPoint(0, 1), 19));
}

void TestLines::widePenShowsOnlyItsInnerPart_data()
{
    QTest::addColumn<TLineType>("kind");
    QTest::addColumn<QList<QPoint>>("pixels");

    // A 5-pixel pen centred on an edge of a 30 x 20 control: 3 of its rows
    // or columns fall inside.
    auto rows = [](int first, int count) {
        // The rows are built from top to bottom and left to right, which is already the order of
        // marks(), so no sort is needed. Length 29 shows that a wide pen does not reach past the
        // excluded end point either.
        QList<QPoint> all;
        for (int y = first; y < first + count; ++y)
            all += run(QPoint(0, y), QPoint(1, 0), 29);
        return all;
    };
    auto columns = [](int first, int count) {
        QList<QPoint> all;
        // Goes down the 19 drawn rows and adds the pixels across the pen in each, again in the
        // order marks() reports them.
        for (int y = 0; y < 19; ++y)
            all += run(QPoint(first, y), QPoint(1, 0), count);
        return all;
    };
    // Centred on row 0 the pen covers rows -2 to 2, and the control cuts it to 0 to 2.
    QTest::newRow("top") << ltTop << rows(0, 3);
    // Centred on row 19 it covers rows 17 to 21, of which 17 to 19 remain.
    QTest::newRow("bottom") << ltBottom << rows(17, 3);
    QTest::newRow("left") << ltLeft << columns(0, 3);
    // The same sum for column 29: 27 to 31 is cut to 27 to 29.
    QTest::newRow("right") << ltRight << columns(27, 3);
}

void TestLines::widePenShowsOnlyItsInnerPart()
{
    QFETCH(TLineType, kind);
    QFETCH(QList<QPoint>, pixels);

    Stage stage;
    shape(stage.line(), kind, QSize(30, 20));
    stage.line().pen()->setWidth(5);
    QCOMPARE(Stage::marks(stage.render()), pixels);
}

void TestLines::brushIsNeverDrawn_data()
{
    QTest::addColumn<TLineType>("kind");
    QTest::addColumn<QSize>("size");

    QTest::newRow("custom") << ltCustom << QSize(65, 65);
    QTest::newRow("horizontal") << ltHorizontal << QSize(60, 10);
    QTest::newRow("bottom") << ltBottom << QSize(60, 40);
    QTest::newRow("down diagonal") << ltDownDiagonal << QSize(60, 40);
}

void TestLines::brushIsNeverDrawn()
{
    QFETCH(TLineType, kind);
    QFETCH(QSize, size);

    for (int penWidth : {1, 4}) {
        // A new stage for each width, since the paint may have resized the line of the previous
        // round.
        Stage stage;
        shape(stage.line(), kind, size);
        // Red occurs neither in the pen nor in the ground, so any area filled with the brush fails
        // the colour check below.
        stage.line().brush()->setColor(Qt::red);
        stage.line().pen()->setWidth(penWidth);
        const QImage image = stage.render();
        const QList<QPoint> marks = Stage::marks(image);
        // Guards the loop after it, which would pass without checking anything if no pixel were
        // drawn.
        QVERIFY(!marks.isEmpty());
        for (QPoint mark : marks)
            QCOMPARE(Stage::at(image, mark), rgb(Qt::black));
    }
}

void TestLines::penColourChangeRepaintsInNewColour()
{
    Stage stage;
    TLine &line = stage.line();
    // Paints in black first, so the test covers a change to a line that has already been drawn.
    stage.render();
    const RequestLog log(line);
    line.pen()->setColor(Qt::red);
    QCOMPARE(log.count(), 1);
    const QImage image = stage.render();
    const QList<QPoint> marks = Stage::marks(image);
    // The colour alone changes: the pixels must be the same 35 as before.
    QCOMPARE(marks, run(QPoint(0, 0), QPoint(1, 1), 35));
    for (QPoint mark : marks)
        QCOMPARE(Stage::at(image, mark), rgb(Qt::red));
}

void TestLines::penAssignmentCopiesAttributes()
{
    QWidget owner;
    TLine line(&owner);
    // The addresses are taken before the assignment, so the test can tell a copy of the attributes
    // from a swap of the object.
    TPen *own = line.pen();
    TBrush *ownBrush = line.brush();

    TPen given;
    given.setColor(Qt::darkGreen);
    given.setWidth(4);
    given.setStyle(psDashDot);
    given.setMode(pmXor);
    // The four attributes all differ from those of a new pen, so one left out of the copy cannot
    // go unnoticed.
    line.setPen(&given);
    QCOMPARE(line.pen(), own);
    QCOMPARE(own->color(), QColor(Qt::darkGreen));
    QCOMPARE(own->width(), 4);
    QCOMPARE(own->style(), psDashDot);
    QCOMPARE(own->mode(), pmXor);

    // Each keeps its own object afterwards.
    own->setWidth(1);
    QCOMPARE(given.width(), 4);
    // The other direction: a later change to the given pen must not reach the line.
    given.setColor(Qt::blue);
    QCOMPARE(own->color(), QColor(Qt::darkGreen));

    TBrush givenBrush;
    givenBrush.setColor(Qt::yellow);
    givenBrush.setStyle(bsDiagCross);
    line.setBrush(&givenBrush);
    QCOMPARE(line.brush(), ownBrush);
    QCOMPARE(ownBrush->color(), QColor(Qt::yellow));
    QCOMPARE(ownBrush->style(), bsDiagCross);
    givenBrush.setStyle(bsSolid);
    QCOMPARE(ownBrush->style(), bsDiagCross);
}

void TestLines::penAndBrushDieWithTheLine()
{
    QWidget owner;
    auto *line = new TLine(&owner);
    // A QPointer becomes null when its object is destroyed, so the state after the delete can be
    // read without touching freed memory.
    const QPointer<TPen> pen = line->pen();
    const QPointer<TBrush> brush = line->brush();
    // Both must be set before the delete, otherwise finding null afterwards would prove nothing.
    QVERIFY(pen && brush);
    // Deleting a child removes it from its parent, so the owner does not delete it a second time
    // at the end of the test.
    delete line;
    QVERIFY(pen.isNull());
    QVERIFY(brush.isNull());
}

void TestLines::penModes_data()
{
    QTest::addColumn<TPenMode>("mode");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QRgb>("expected");

    // Here p is the pen's colour and d the colour already on the surface. The table states the
    // result of each mode as a bit operation on these two. Xor, for example, gives 0x123456 ^
    // 0xc0c0c0 = 0xd2f496, and mask gives 0x123456 & 0xc0c0c0 = 0x000040.
    const QRgb p = qRgb(0x12, 0x34, 0x56) & RGB_MASK;
    const QRgb d = kGround;
    // The complement also sets the alpha byte, so it is masked back to 24 bits. For p the result
    // is 0xedcba9.
    auto n = [](QRgb v) { return ~v & RGB_MASK; };
    const struct
    {
        const char *name;
        TPenMode mode;
        QRgb result;
    } modes[] = {
        {"black", pmBlack, 0},
        {"white", pmWhite, RGB_MASK},
        {"nop", pmNop, d},
        {"not", pmNot, n(d)},
        {"copy", pmCopy, p},
        {"not copy", pmNotCopy, n(p)},
        {"merge pen not", pmMergePenNot, (p | n(d)) & RGB_MASK},
        {"mask pen not", pmMaskPenNot, p & n(d)},
        {"merge not pen", pmMergeNotPen, (n(p) | d) & RGB_MASK},
        {"mask not pen", pmMaskNotPen, n(p) & d},
        {"merge", pmMerge, (p | d) & RGB_MASK},
        {"not merge", pmNotMerge, n(p | d)},
        {"mask", pmMask, p & d & RGB_MASK},
        {"not mask", pmNotMask, n(p & d)},
        {"xor", pmXor, (p ^ d) & RGB_MASK},
        {"not xor", pmNotXor, n(p ^ d)},
    };
    // The modes must not depend on how wide the pen is, so the whole table runs for both widths.
    // The width goes into the row name to keep the names apart.
    for (int width : {1, 3})
        for (const auto &row : modes)
            QTest::addRow("%s, pen %d", row.name, width) << row.mode << width << row.result;
}

void TestLines::penModes()
{
    QFETCH(TPenMode, mode);
    QFETCH(int, penWidth);
    QFETCH(QRgb, expected);

    Stage stage;
    shape(stage.line(), ltTop, QSize(30, 20));
    // Must be the same colour as p in the table, since the expected values are computed from it.
    stage.line().pen()->setColor(QColor::fromRgb(qRgb(0x12, 0x34, 0x56)));
    stage.line().pen()->setWidth(penWidth);
    stage.line().pen()->setMode(mode);
    const QImage image = stage.render();
    // The first and the last drawn pixel are checked. In xor mode a pixel touched twice would be
    // back at the ground colour, so this also shows that the pen passes over these pixels once.
    QCOMPARE(Stage::at(image, QPoint(0, 0)), expected);
    QCOMPARE(Stage::at(image, QPoint(28, 0)), expected);
    // The excluded end point and a row beyond the pen must stay ground in every mode, including
    // those whose result does not depend on the pen's colour.
    QCOMPARE(Stage::at(image, QPoint(29, 0)), kGround);
    QCOMPARE(Stage::at(image, QPoint(0, 5)), kGround);
}

void TestLines::penStyles_data()
{
    QTest::addColumn<TPenStyle>("style");
    QTest::addColumn<int>("penWidth");
    // Two flags give three cases: solid and visible for no gaps, neither for nothing drawn, and
    // visible alone for a dashed line. The inside frame style counts as solid here.
    QTest::addColumn<bool>("solid");
    QTest::addColumn<bool>("visible");

    for (int width : {1, 3}) {
        QTest::addRow("solid, pen %d", width) << psSolid << width << true << true;
        QTest::addRow("inside frame, pen %d", width) << psInsideFrame << width << true << true;
        QTest::addRow("clear, pen %d", width) << psClear << width << false << false;
        QTest::addRow("dash, pen %d", width) << psDash << width << false << true;
        QTest::addRow("dot, pen %d", width) << psDot << width << false << true;
        QTest::addRow("dash dot, pen %d", width) << psDashDot << width << false << true;
        QTest::addRow("dash dot dot, pen %d", width) << psDashDotDot << width << false << true;
    }
}

void TestLines::penStyles()
{
    QFETCH(TPenStyle, style);
    QFETCH(int, penWidth);
    QFETCH(bool, solid);
    QFETCH(bool, visible);

    const int length = 60;
    Stage stage;
    shape(stage.line(), ltTop, QSize(length, 20));
    stage.line().pen()->setWidth(penWidth);
    stage.line().pen()->setStyle(style);
    const QImage image = stage.render();
    int drawn = 0;
    // Counts the black pixels along the top row, including the last column, which no style may
    // draw.
    for (int x = 0; x < length; ++x)
        drawn += Stage::at(image, QPoint(x, 0)) == rgb(Qt::black) ? 1 : 0;
    QCOMPARE(Stage::at(image, QPoint(length - 1, 0)), kGround);
    if (solid)
        QCOMPARE(drawn, length - 1);
    else if (!visible)
        QCOMPARE(drawn, 0);
    else {
        // Dashed: starts drawn, and both drawn and skipped steps recur.
        QCOMPARE(Stage::at(image, QPoint(0, 0)), rgb(Qt::black));
        // The limits leave the exact dash pattern open. With a length of 60 the count must be
        // above 60 / 6 = 10 and below 60 - 1 - 10 = 49, which rules out both a nearly empty and a
        // nearly solid line.
        QVERIFY2(drawn > length / 6 && drawn < length - 1 - length / 6, qPrintable(QString::number(drawn)));
    }
}

void TestLines::penAndBrushReportTheirChanges()
{
    TPen pen;
    QSignalSpy penSpy(&pen, &TPen::changed);
    // These four are the values a pen starts with, so setting them again must stay silent.
    pen.setWidth(1);
    pen.setStyle(psSolid);
    pen.setMode(pmCopy);
    pen.setColor(Qt::black);
    QCOMPARE(penSpy.count(), 0);
    // 0 is kept as a width of its own and not raised to 1, which would be no change and send no
    // signal.
    pen.setWidth(0);
    QCOMPARE(penSpy.count(), 1);
    // The signal carries the object that changed, as a plain QObject pointer.
    QCOMPARE(penSpy.at(0).at(0).value<QObject *>(), &pen);

    TBrush brush;
    QSignalSpy brushSpy(&brush, &TBrush::changed);
    brush.setColor(Qt::white);
    brush.setStyle(bsSolid);
    TBrush same;
    // The two brushes are different objects with equal attributes. The attributes decide, so
    // nothing is reported.
    brush.assign(same);
    QCOMPARE(brushSpy.count(), 0);
    same.setColor(Qt::gray);
    same.setStyle(bsHorizontal);
    // Colour and style both differ now, yet the assignment reports once, after which a receiver
    // needs to repaint once.
    brush.assign(same);
    QCOMPARE(brushSpy.count(), 1);
    QCOMPARE(brushSpy.at(0).at(0).value<QObject *>(), &brush);
}

void TestLines::canvasLineSteps_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");

    // The first eight rows leave this point in the eight octants, so both signs and both choices
    // of the longer axis are covered.
    const QPoint centre(32, 32);
    QTest::newRow("east, shallow") << centre << QPoint(52, 39);
    QTest::newRow("south, steep") << centre << QPoint(39, 52);
    QTest::newRow("south-west, steep") << centre << QPoint(25, 52);
    QTest::newRow("west, shallow") << centre << QPoint(12, 39);
    QTest::newRow("west, rising") << centre << QPoint(12, 25);
    QTest::newRow("north, steep left") << centre << QPoint(25, 12);
    QTest::newRow("north, steep right") << centre << QPoint(39, 12);
    QTest::newRow("east, rising") << centre << QPoint(52, 25);
    // Four steps across and two down put the exact segment halfway between two pixels at steps 1
    // and 3, at rows 32.5 and 33.5. Either neighbour is half a pixel away and is accepted.
    QTest::newRow("half-step ties") << centre << QPoint(36, 34);
    // The shortest segment of the table: the start pixel alone is drawn.
    QTest::newRow("one step") << centre << QPoint(33, 32);
    // The segment enters the image at exactly (0, 0), as both deltas keep a ratio of 2 to 1.
    // Products of such lengths go far beyond 32 bits.
    QTest::newRow("from far outside") << QPoint(-2000000000, -1000000000) << QPoint(40, 20);
    QTest::newRow("to far outside") << QPoint(10, 10) << QPoint(2147483647, 1073741833);
}

// One pixel per step along the longer axis, from the start point up to but
// not including the end point, never more than half a pixel off the segment.
void TestLines::canvasLineSteps()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);

    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        TCanvas canvas(painter);
        canvas.moveTo(from.x(), from.y());
        canvas.lineTo(to.x(), to.y());
        // The pen position moves to the end point although that pixel is not drawn, so a following
        // lineTo() would start there.
        QCOMPARE(canvas.penPos(), to);
    }

    // The differences are formed in floating point, since those of far-off points need not fit an
    // int.
    const long double dx = static_cast<long double>(to.x()) - from.x();
    const long double dy = static_cast<long double>(to.y()) - from.y();
    // Equal lengths count as x-major. The check then walks the image along the longer axis, where
    // the segment has at most one pixel per position.
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    // This is a divisor below, so a row must not use the same point for both ends.
    const long double steps = std::max(std::abs(dx), std::abs(dy));
    const long double majorStart = xMajor ? from.x() : from.y();
    const long double majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const long double minorStart = xMajor ? from.y() : from.x();
    const long double minorDelta = xMajor ? dy : dx;
    int columns = 0;
    for (int major = 0; major < 64; ++major) {
        // The step of the segment at this column (row, for steep segments)
        // and where the exact segment crosses it.
        const long double step = (major - majorStart) * majorSign;
        // Step 0 is the start and belongs to the line, while the step equal to the length is the
        // end and does not. For (32, 32) to (12, 39), column 22 is step 10 of 20, and the exact
        // row there is 32 + 7 * 10 / 20 = 35.5.
        const bool onSegment = step >= 0 && step < steps;
        const long double ideal = minorStart + minorDelta * step / steps;
        int marks = 0;
        for (int minor = 0; minor < 64; ++minor) {
            const QPoint pixel = xMajor ? QPoint(major, minor) : QPoint(minor, major);
            if (image.pixel(pixel) != qRgb(0, 0, 0))
                continue;
            ++marks;
            QVERIFY2(onSegment, qPrintable(u"stray pixel at %1,%2"_qs.arg(pixel.x()).arg(pixel.y())));
            // The small allowance is for rounding in this check's own arithmetic and not for the
            // drawing.
            QVERIFY2(std::abs(minor - ideal) <= 0.5L + 1e-6L,
                     qPrintable(u"%1,%2 is %3 off the segment"_qs.arg(pixel.x()).arg(pixel.y()).arg(
                         static_cast<double>(minor - ideal))));
        }
        QVERIFY(marks <= 1);
        // A pixel is demanded where both neighbours of the exact point lie inside the image: 0.5
        // may round to 0 or 1, and 62.5 to 62 or 63. Nearer the border the right pixel may fall
        // outside, so a missing one is accepted.
        if (onSegment && ideal >= 0.5L && ideal <= 62.5L) {
            QCOMPARE(marks, 1);
            ++columns;
        }
    }
    // Shows that the segment really crossed the image. Otherwise a far-off row could pass with
    // nothing drawn.
    QVERIFY(columns > 0);
    if (QRect(0, 0, 64, 64).contains(from))
        QCOMPARE(image.pixel(from), qRgb(0, 0, 0));
    // An end point outside the image has no pixel to read, so it is skipped.
    if (QRect(0, 0, 64, 64).contains(to))
        QCOMPARE(image.pixel(to), qRgb(255, 255, 255));
}

// The about dialog's separator: two horizontal lines one pixel apart, black
// over white, on the grey of a dialog.
void TestLines::etchedGroove()
{
    QWidget dialog;
    dialog.resize(279, 253);
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(kGround));
    dialog.setPalette(palette);
    auto *dark = new TLine(&dialog);
    auto *light = new TLine(&dialog);
    // Both lines start at their settled height of 10, so one rendering shows the final picture.
    for (TLine *line : {dark, light}) {
        line->setLine(ltHorizontal);
        line->setControlWidth(196);
        line->setControlHeight(10);
    }
    dark->move(70, 150);
    // The controls overlap in nine rows, 151 to 159, and the light one, created later, is painted
    // on top. It must leave the pixels it does not draw alone, or it would wipe out the black row
    // 154.
    light->move(70, 151);
    light->pen()->setColor(Qt::white);

    QImage image(dialog.size(), QImage::Format_RGB32);
    dialog.render(&image);
    for (int y = 140; y < 170; ++y)
        for (int x = 60; x < 279; ++x) {
            // A width of 196 from column 70 puts the excluded end at 265, so the last drawn column
            // is 264. The rows are 150 + 4 = 154 and 151 + 4 = 155.
            const bool inGroove = x >= 70 && x <= 264;
            const QRgb expected = inGroove && y == 154   ? rgb(Qt::black)
                                  : inGroove && y == 155 ? rgb(Qt::white)
                                                         : kGround;
            // Compares a wide area around the groove and not just the two rows, so a stray pixel
            // of either line is caught.
            QVERIFY2((image.pixel(x, y) & RGB_MASK) == expected, qPrintable(u"at %1,%2"_qs.arg(x).arg(y)));
        }
}

// On screen the platform paints by itself: a horizontal line shown 65 high
// draws, takes its height of 10 from the pen, is painted again and stays so.
void TestLines::shownLineSettlesThroughRealPaints()
{
    Stage stage;
    TLine &line = stage.line();
    shape(line, ltHorizontal, QSize(196, 65));
    stage.parent().show();
    // Paint events arrive through the event loop after the window is exposed, so there is nothing
    // to check before that.
    QVERIFY(QTest::qWaitForWindowExposed(&stage.parent()));
    // The height changes during the first paint, at a moment the test cannot know, hence the
    // repeated check.
    QTRY_COMPARE(line.height(), 10);
    // The first paint leaves the ends at row 32. Row 4 can appear only after the platform has
    // answered the line's request and painted it again.
    QTRY_COMPARE(ends(line).from, QPoint(0, 4));
    // Taken after the line has settled, since grabbing paints the widgets too and could otherwise
    // do the second paint itself.
    const QImage shot = stage.parent().grab().toImage();
    QCOMPARE(Stage::at(shot, QPoint(0, 4)), rgb(Qt::black));
}

KASSANDO_TEST_MAIN(TestLines)

#include "tst_lines.moc"
