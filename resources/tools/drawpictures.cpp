// Draws Kassando's pictures and writes them as PNG files:
//   kassando.png  the window and program icon: a pile of gold coins with one
//                 more coin standing on its edge beside it (16 colours,
//                 transparent background);
//   flag.png      the European flag clicked for the franc conversion
//                 (24-bit colour, opaque);
//   mark.png      the maker's mark of the about box: a red chevron pointing
//                 left with its grey shadow (16 colours, transparent).
//
// Every picture is 32 x 32 pixels, drawn pixel by pixel so that it keeps the
// crisp look of a small palette icon: a shape covers exactly the pixels whose
// centres lie inside it, and its outline is the covered pixels that touch an
// uncovered one. The output is the same at every run, so the committed files
// can be checked against a fresh drawing.
//
// Usage: kassando_drawpictures OUTPUT_DIR

#include <QColor>
#include <QDir>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <array>
#include <cstdio>

namespace {

constexpr int kSize = 32;

// The classic 16-colour palette the icons keep to.
const QColor kBlack(0, 0, 0);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kOlive(128, 128, 0);
const QColor kNavy(0, 0, 128);
const QColor kPurple(128, 0, 128);
const QColor kTeal(0, 128, 128);
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kLime(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kFuchsia(255, 0, 255);
const QColor kAqua(0, 255, 255);
const QColor kWhite(255, 255, 255);

// The pixels a shape covers.
using Mask = std::array<std::array<bool, kSize>, kSize>;

Mask cover(const QPainterPath &shape)
{
    Mask mask{};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            mask[std::size_t(y)][std::size_t(x)] = shape.contains(QPointF(x + 0.5, y + 0.5));
    return mask;
}

bool covered(const Mask &mask, int x, int y)
{
    return x >= 0 && y >= 0 && x < kSize && y < kSize && mask[std::size_t(y)][std::size_t(x)];
}

bool onEdge(const Mask &mask, int x, int y)
{
    return covered(mask, x, y) && (!covered(mask, x - 1, y) || !covered(mask, x + 1, y) ||
                                   !covered(mask, x, y - 1) || !covered(mask, x, y + 1));
}

void plot(QPainter &painter, int x, int y, const QColor &colour)
{
    painter.fillRect(x, y, 1, 1, colour);
}

void fill(QPainter &painter, const Mask &mask, const QColor &colour)
{
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (covered(mask, x, y))
                plot(painter, x, y, colour);
}

void outline(QPainter &painter, const Mask &mask, const QColor &colour)
{
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (onEdge(mask, x, y))
                plot(painter, x, y, colour);
}

// Draws rows of text art: each listed character takes its colour, any other
// character leaves the pixel as it is.
void drawArt(QPainter &painter, QPoint topLeft, const QList<const char *> &rows, char mark,
             const QColor &colour)
{
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; rows[row][column] != '\0'; ++column)
            if (rows[row][column] == mark)
                plot(painter, topLeft.x() + column, topLeft.y() + row, colour);
}

QPainterPath ellipse(QPointF centre, qreal rx, qreal ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

// ---------------------------------------------------------------------------
// kassando.png: a pile of flat coins, and one coin standing on its edge in
// front of the pile's right side.

// The flat coins, seen from above at a slant: a face of 17 x 7 pixels, an
// edge 3 pixels thick. Radii end in .4 so that no pixel centre falls on a
// border. Each coin sits a little to one side of the one below it, as in a
// pile stacked by hand.
constexpr qreal kCoinCentreX = 9.5;
constexpr qreal kCoinRadiusX = 8.4;
constexpr qreal kCoinRadiusY = 3.4;
constexpr int kCoinThickness = 3;
constexpr qreal kPileBottomFaceY = 26.5; // centre of the lowest coin's underside
constexpr std::array<int, 6> kPileShift{0, 1, 0, -1, 0, 1};

// The standing coin, seen nearly from the front: a face of 17 pixels across
// and its edge showing on the right.
constexpr QPointF kStandingCentre(21.5, 22.5);
constexpr qreal kStandingRadius = 8.4;
constexpr qreal kStandingEdgeWidth = 2.0;
constexpr qreal kStandingRimRadius = 6.4;

QPainterPath flatCoin(qreal centreX, qreal bottomFaceY)
{
    const qreal topFaceY = bottomFaceY - kCoinThickness;
    QPainterPath side;
    side.addRect(QRectF(centreX - kCoinRadiusX, topFaceY, 2 * kCoinRadiusX, kCoinThickness));
    // United, not added: added shapes that overlap would cancel out.
    return ellipse(QPointF(centreX, bottomFaceY), kCoinRadiusX, kCoinRadiusY)
        .united(side)
        .united(ellipse(QPointF(centreX, topFaceY), kCoinRadiusX, kCoinRadiusY));
}

// The coin's edge: yellow, olive on the right where the light does not reach.
constexpr qreal kCoinShadeFrom = 0.55; // across the coin, from -1 at its left to 1 at its right

void drawCoinEdge(QPainter &painter, const Mask &coin, qreal centreX)
{
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (covered(coin, x, y)) {
                const qreal across = (x + 0.5 - centreX) / kCoinRadiusX;
                plot(painter, x, y, across > kCoinShadeFrom ? kOlive : kYellow);
            }
}

void drawPile(QPainter &painter)
{
    qreal bottomFaceY = kPileBottomFaceY;
    qreal centreX = kCoinCentreX;
    for (const int shift : kPileShift) {
        centreX = kCoinCentreX + shift;
        const Mask coin = cover(flatCoin(centreX, bottomFaceY));
        drawCoinEdge(painter, coin, centreX);
        outline(painter, coin, kBlack);
        bottomFaceY -= kCoinThickness;
    }
    // The top face of the highest coin, with a glint of light on its left.
    const QPointF face(centreX, bottomFaceY);
    const Mask top = cover(ellipse(face, kCoinRadiusX, kCoinRadiusY));
    fill(painter, top, kYellow);
    outline(painter, cover(ellipse(face, kCoinRadiusX - 3, kCoinRadiusY - 1.5)), kOlive);
    outline(painter, top, kBlack);
    plot(painter, int(face.x()) - 5, int(face.y()), kWhite);
    plot(painter, int(face.x()) - 4, int(face.y()) - 1, kWhite);
}

void drawStandingCoin(QPainter &painter)
{
    const QPointF back = kStandingCentre + QPointF(kStandingEdgeWidth, 0);
    const Mask edge = cover(ellipse(back, kStandingRadius, kStandingRadius));
    fill(painter, edge, kOlive);
    outline(painter, edge, kBlack);

    const Mask face = cover(ellipse(kStandingCentre, kStandingRadius, kStandingRadius));
    fill(painter, face, kYellow);
    outline(painter, cover(ellipse(kStandingCentre, kStandingRimRadius, kStandingRimRadius)), kOlive);
    outline(painter, face, kBlack);

    // The euro sign in the middle of the face.
    drawArt(painter, QPoint(int(kStandingCentre.x()) - 2, int(kStandingCentre.y()) - 3),
            {
                "..xxx",
                ".x...",
                "xxxx.",
                ".x...",
                "xxxx.",
                ".x...",
                "..xxx",
            },
            'x', kOlive);
    // Light on the upper left of the rim.
    drawArt(painter, QPoint(int(kStandingCentre.x()) - 6, int(kStandingCentre.y()) - 6),
            {
                "..w",
                ".w.",
                "w..",
            },
            'w', kWhite);
}

QImage drawIcon()
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawPile(painter);
    drawStandingCoin(painter);
    return image;
}

// ---------------------------------------------------------------------------
// flag.png: the European flag, a navy field with a ring of twelve yellow
// stars, its shadow falling to the lower right on a light grey ground.

const QColor kFlagGround(191, 191, 191);
const QColor kFlagField(0, 0, 127);
const QColor kFlagStar(255, 255, 0);
const QColor kFlagShadow(127, 127, 127);

constexpr QRect kFlagFieldRect(1, 5, 29, 21); // odd sides, so the ring has a middle pixel
constexpr int kFlagShadowOffset = 2;

// The twelve stars at the hours of a clock face, 8 pixels from the middle of
// the field (the points of a circle of that radius, rounded to pixels).
constexpr std::array<QPoint, 12> kStarOffsets{{
    {0, -8},
    {4, -7},
    {7, -4},
    {8, 0},
    {7, 4},
    {4, 7},
    {0, 8},
    {-4, 7},
    {-7, 4},
    {-8, 0},
    {-7, -4},
    {-4, -7},
}};

// A five-pixel star: its middle and the four pixels beside it.
void drawStar(QPainter &painter, QPoint middle)
{
    plot(painter, middle.x(), middle.y(), kFlagStar);
    plot(painter, middle.x() - 1, middle.y(), kFlagStar);
    plot(painter, middle.x() + 1, middle.y(), kFlagStar);
    plot(painter, middle.x(), middle.y() - 1, kFlagStar);
    plot(painter, middle.x(), middle.y() + 1, kFlagStar);
}

QImage drawFlag()
{
    QImage image(kSize, kSize, QImage::Format_RGB888);
    image.fill(kFlagGround);
    QPainter painter(&image);
    painter.fillRect(kFlagFieldRect.translated(kFlagShadowOffset, kFlagShadowOffset), kFlagShadow);
    painter.fillRect(kFlagFieldRect, kFlagField);
    const QPoint middle = kFlagFieldRect.center();
    for (const QPoint &offset : kStarOffsets)
        drawStar(painter, middle + offset);
    return image;
}

// ---------------------------------------------------------------------------
// mark.png: a thick red chevron pointing left, its grey shadow a few pixels
// below and to the right of it.

constexpr int kMarkShadowOffset = 3;

QPainterPath chevron()
{
    const QPolygonF outlinePoints{{
        QPointF(3, 14.5),
        QPointF(16, 1.5),
        QPointF(24, 1.5),
        QPointF(11, 14.5),
        QPointF(24, 27.5),
        QPointF(16, 27.5),
    }};
    QPainterPath path;
    path.addPolygon(outlinePoints);
    path.closeSubpath();
    return path;
}

QImage drawMark()
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QPainterPath shape = chevron();
    fill(painter, cover(shape.translated(kMarkShadowOffset, kMarkShadowOffset)), kGrey);
    const Mask mark = cover(shape);
    fill(painter, mark, kRed);
    // A darker rim on the lower right sides gives the chevron some depth.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (onEdge(mark, x, y) && (!covered(mark, x + 1, y) || !covered(mark, x, y + 1)))
                plot(painter, x, y, kMaroon);
    return image;
}

// ---------------------------------------------------------------------------

// Stores a drawing made of palette colours as an 8-bit palette image with a
// transparent entry, as small icons are kept.
QImage toPalette(const QImage &drawing)
{
    QList<QRgb> table{qRgba(0, 0, 0, 0)};
    for (const QColor &colour : {kBlack, kMaroon, kGreen, kOlive, kNavy, kPurple, kTeal, kGrey, kSilver, kRed,
                                 kLime, kYellow, kBlue, kFuchsia, kAqua, kWhite})
        table.append(colour.rgb());
    return drawing.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
}

bool save(const QImage &image, const QDir &folder, const char *name)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const bool written = save(toPalette(drawIcon()), folder, "kassando.png") &&
                         save(drawFlag(), folder, "flag.png") &&
                         save(toPalette(drawMark()), folder, "mark.png");
    return written ? 0 : 1;
}
