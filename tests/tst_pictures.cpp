// The pictures compiled into the program: each one is its PNG source (found
// here under :/pictures) pixel for pixel, and each one looks as described:
// the flag's colours, stars and shadow, the palette icons' colours and mask,
// the coins' colours and the chevron's direction.
#include "TestMain.h"
#include "resources/Pictures.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QtMath>

#include <algorithm>
#include <vector>

namespace {

const QRgb kFlagNavy = qRgb(0, 0, 127);
const QRgb kFlagYellow = qRgb(255, 255, 0);
const QRgb kFlagShadow = qRgb(127, 127, 127);
const QRgb kFlagGround = qRgb(191, 191, 191);

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kMaroon = qRgb(128, 0, 0);
const QRgb kOlive = qRgb(128, 128, 0);
const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kYellow = qRgb(255, 255, 0);

// The classic 16-colour palette.
const QSet<QRgb> kSixteenColours{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

// A picture as the program shows it.
QImage load(const char *name)
{
    const QString file = QLatin1String(name);
    const QImage picture = file == QLatin1String("kassando.png") ? kassando::pictures::windowIcon()
                           : file == QLatin1String("flag.png")   ? kassando::pictures::flag()
                                                                 : kassando::pictures::mark();
    return picture.convertToFormat(QImage::Format_ARGB32);
}

std::vector<QPoint> pixelsOf(const QImage &image, const QSet<QRgb> &colours)
{
    std::vector<QPoint> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255 && colours.contains(image.pixel(x, y)))
                found.emplace_back(x, y);
    return found;
}

QRect boundsOf(const std::vector<QPoint> &pixels)
{
    QRect bounds;
    for (const QPoint &p : pixels)
        bounds |= QRect(p, QSize(1, 1));
    return bounds;
}

QPointF centreOf(const std::vector<QPoint> &pixels)
{
    QPointF sum;
    for (const QPoint &p : pixels)
        sum += p;
    return sum / qreal(pixels.size());
}

// The groups of pixels of one colour that touch by a side.
std::vector<std::vector<QPoint>> patchesOf(const QImage &image, QRgb colour)
{
    std::vector<std::vector<QPoint>> patches;
    QSet<int> seen;
    const auto key = [&](QPoint p) { return p.y() * image.width() + p.x(); };
    for (const QPoint &start : pixelsOf(image, {colour})) {
        if (seen.contains(key(start)))
            continue;
        std::vector<QPoint> patch;
        std::vector<QPoint> todo{start};
        seen.insert(key(start));
        while (!todo.empty()) {
            const QPoint p = todo.back();
            todo.pop_back();
            patch.push_back(p);
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint q = p + step;
                if (image.valid(q) && image.pixel(q) == colour && !seen.contains(key(q))) {
                    seen.insert(key(q));
                    todo.push_back(q);
                }
            }
        }
        patches.push_back(patch);
    }
    return patches;
}

} // namespace

class TestPictures : public kassando::test::Fixture
{
    Q_OBJECT

private Q_SLOTS:
    void picturesAreCompiledIn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QImage>("builtIn");
        QTest::newRow("window icon") << QStringLiteral("kassando.png") << kassando::pictures::windowIcon();
        QTest::newRow("flag") << QStringLiteral("flag.png") << kassando::pictures::flag();
        QTest::newRow("maker's mark") << QStringLiteral("mark.png") << kassando::pictures::mark();
    }

    void picturesAreCompiledIn()
    {
        QFETCH(QImage, builtIn);
        QVERIFY2(!builtIn.isNull(), "not compiled into the program");
        QCOMPARE(builtIn.size(), QSize(32, 32));
        QVERIFY(!QPixmap::fromImage(builtIn).isNull());
    }

    // What the program shows is its PNG source, pixel for pixel, with the
    // same transparency (none for the flag).
    void picturesAreTheirSources_data() { picturesAreCompiledIn_data(); }

    void picturesAreTheirSources()
    {
        QFETCH(QString, name);
        QFETCH(QImage, builtIn);
        const QImage source(QStringLiteral(":/pictures/") + name);
        QVERIFY(!source.isNull());
        QCOMPARE(builtIn.hasAlphaChannel(), source.hasAlphaChannel());
        QCOMPARE(builtIn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 source.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    // 24-bit colour: an 8-bit-per-sample truecolour PNG without alpha and
    // without a transparent colour.
    void flagIsStoredAsOpaque24BitColour()
    {
        QFile file(QStringLiteral(":/pictures/flag.png"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray png = file.readAll();
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
        QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
        QCOMPARE(int(png.at(24)), 8); // bits per sample
        QCOMPARE(int(png.at(25)), 2); // colour type: truecolour
        QVERIFY(!png.contains("tRNS"));
        QVERIFY(!QImage(QStringLiteral(":/pictures/flag.png")).hasAlphaChannel());
        QVERIFY(!kassando::pictures::flag().hasAlphaChannel());
    }

    void flagUsesExactlyItsFourColours()
    {
        const QImage flag = load("flag.png");
        QSet<QRgb> colours;
        for (int y = 0; y < flag.height(); ++y)
            for (int x = 0; x < flag.width(); ++x)
                colours.insert(flag.pixel(x, y));
        QCOMPARE(colours, (QSet<QRgb>{kFlagNavy, kFlagYellow, kFlagShadow, kFlagGround}));
    }

    void flagShowsARingOfTwelveFivePixelStars()
    {
        const QImage flag = load("flag.png");
        const QRect field = boundsOf(pixelsOf(flag, {kFlagNavy, kFlagYellow}));
        const auto stars = patchesOf(flag, kFlagYellow);
        QCOMPARE(stars.size(), std::size_t(12));

        std::vector<QPointF> middles;
        for (const auto &star : stars) {
            QCOMPARE(star.size(), std::size_t(5));
            // A plus: one pixel with the four others beside it.
            const QRect box = boundsOf(star);
            QCOMPARE(box.size(), QSize(3, 3));
            const QPoint middle = box.center();
            QCOMPARE(flag.pixel(middle), kFlagYellow);
            for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
                QCOMPARE(flag.pixel(corner), kFlagNavy);
            // Wholly on the field, with navy all round it.
            QVERIFY(field.adjusted(1, 1, -1, -1).contains(box));
            middles.emplace_back(middle);
        }

        // A ring round the middle of the field: all stars at nearly the same
        // distance, spread evenly round it.
        const QPointF ring = QRectF(field).center() - QPointF(0.5, 0.5);
        std::vector<qreal> radii, angles;
        for (const QPointF &m : middles) {
            const QPointF d = m - ring;
            radii.push_back(qSqrt(QPointF::dotProduct(d, d)));
            angles.push_back(qRadiansToDegrees(qAtan2(d.y(), d.x())));
        }
        const auto [shortest, longest] = std::minmax_element(radii.begin(), radii.end());
        QVERIFY2(*longest - *shortest <= 1.5, "the stars do not make a ring");
        QVERIFY(*shortest >= 5.0);
        std::sort(angles.begin(), angles.end());
        angles.push_back(angles.front() + 360.0);
        for (std::size_t i = 1; i < angles.size(); ++i) {
            const qreal gap = angles[i] - angles[i - 1];
            QVERIFY2(gap > 20.0 && gap < 40.0, "the stars are not evenly spread");
        }
    }

    void flagShadowFallsAlongItsRightAndBottomEdges()
    {
        const QImage flag = load("flag.png");
        const QRect field = boundsOf(pixelsOf(flag, {kFlagNavy, kFlagYellow}));
        const QRect shadow = boundsOf(pixelsOf(flag, {kFlagShadow}));
        QVERIFY(!shadow.isEmpty());
        // Wider than the field is tall: a flag, not a square.
        QVERIFY(field.width() > field.height());
        QVERIFY(shadow.right() > field.right());
        QVERIFY(shadow.bottom() > field.bottom());
        QVERIFY(shadow.left() > field.left());
        QVERIFY(shadow.top() > field.top());
        // The field covers the shadow but along those two edges: the grey
        // shows only to the right of and below the field.
        for (const QPoint &p : pixelsOf(flag, {kFlagShadow}))
            QVERIFY(p.x() > field.right() || p.y() > field.bottom());
        // The ground shows on the other side.
        QCOMPARE(flag.pixel(0, 0), kFlagGround);
        QCOMPARE(flag.pixel(field.left(), field.top() - 1), kFlagGround);
    }

    // Icons: a palette of 16 colours with a transparency mask, so every
    // pixel is either fully transparent or fully opaque.
    void iconsKeepToSixteenColoursAndAMask_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("window icon") << QStringLiteral("kassando.png");
        QTest::newRow("maker's mark") << QStringLiteral("mark.png");
    }

    void iconsKeepToSixteenColoursAndAMask()
    {
        QFETCH(QString, name);
        const QImage icon = load(qPrintable(name));
        int transparent = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) {
                const QRgb pixel = icon.pixel(x, y);
                if (qAlpha(pixel) == 0) {
                    ++transparent;
                    continue;
                }
                QCOMPARE(qAlpha(pixel), 255);
                QVERIFY2(kSixteenColours.contains(pixel), qPrintable(QColor(pixel).name()));
            }
        QVERIFY2(transparent > 100, "the background is not transparent");
        for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31)})
            QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    }

    // Gold coins: yellow and olive with black outlines, all in one piece.
    void windowIconIsGoldCoinsWithBlackOutlines()
    {
        const QImage icon = load("kassando.png");
        const auto opaque = pixelsOf(icon, kSixteenColours);
        const auto gold = pixelsOf(icon, {kYellow, kOlive});
        const auto outlines = pixelsOf(icon, {kBlack});
        QVERIFY(!pixelsOf(icon, {kYellow}).empty());
        QVERIFY(!pixelsOf(icon, {kOlive}).empty());
        QVERIFY(gold.size() + outlines.size() + 20 >= opaque.size()); // little else
        QVERIFY(gold.size() > outlines.size());
        // The drawing's border is black: every opaque pixel next to the
        // transparent background is an outline.
        for (const QPoint &p : opaque)
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                if (icon.valid(p + step) && qAlpha(icon.pixel(p + step)) == 0)
                    QCOMPARE(icon.pixel(p), kBlack);
        // A pile beside a standing coin fills most of the picture.
        const QRect bounds = boundsOf(opaque);
        QVERIFY(bounds.width() >= 28 && bounds.height() >= 24);
    }

    // A red chevron pointing left, its grey shadow below and to its right.
    void markIsARedChevronPointingLeftWithItsShadow()
    {
        const QImage mark = load("mark.png");
        const auto chevron = pixelsOf(mark, {kRed, kMaroon});
        const auto shadow = pixelsOf(mark, {kGrey});
        QVERIFY(pixelsOf(mark, {kRed}).size() > pixelsOf(mark, {kMaroon}).size());
        QVERIFY(!shadow.empty());

        // The point is the leftmost part, halfway down; the two arms end on
        // the right at the top and at the bottom.
        const QRect bounds = boundsOf(chevron);
        std::vector<int> tipRows;
        for (const QPoint &p : chevron)
            if (p.x() == bounds.left())
                tipRows.push_back(p.y());
        QVERIFY(!tipRows.empty());
        for (const int row : tipRows)
            QVERIFY(qAbs(row - bounds.center().y()) <= 2);
        const auto rightmostAt = [&](int row) {
            int right = -1;
            for (const QPoint &p : chevron)
                if (p.y() == row)
                    right = std::max(right, p.x());
            return right;
        };
        QVERIFY(rightmostAt(bounds.top()) > bounds.center().x());
        QVERIFY(rightmostAt(bounds.bottom()) > bounds.center().x());
        // Nothing of the chevron at the middle of its right side: it opens to the right.
        QVERIFY(rightmostAt(bounds.center().y()) < bounds.center().x());

        const QPointF offset = centreOf(shadow) - centreOf(chevron);
        QVERIFY(offset.x() > 0.5);
        QVERIFY(offset.y() > 0.5);
    }
};

KASSANDO_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
