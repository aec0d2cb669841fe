// The bevelled panel: a one-pixel edge, light on the top and left and dark on
// the bottom and right when raised, the other way round when lowered, the
// bottom and right edges over the corners they share; the button-face colour
// inside.
#include "TestMain.h"

#include "controls/BevelPanel.h"

#include <QImage>

using kassando::controls::BevelPanel;

class TestBevelPanel : public kassando::test::Fixture
{
    Q_OBJECT

private Q_SLOTS:
    void edgesAndFace_data()
    {
        QTest::addColumn<BevelPanel::Bevel>("bevel");
        QTest::addColumn<QSize>("size");
        QTest::newRow("raised group") << BevelPanel::Bevel::Raised << QSize(316, 221);
        QTest::newRow("lowered client area") << BevelPanel::Bevel::Lowered << QSize(644, 280);
        QTest::newRow("raised, three pixels") << BevelPanel::Bevel::Raised << QSize(3, 3);
    }

    void edgesAndFace()
    {
        QFETCH(BevelPanel::Bevel, bevel);
        QFETCH(QSize, size);
        BevelPanel panel;
        panel.setBevelOuter(bevel);
        panel.resize(size);
        const QImage image = panel.grab().toImage();
        QCOMPARE(image.size(), size);

        const QRgb light = panel.palette().color(QPalette::Light).rgb();
        const QRgb dark = panel.palette().color(QPalette::Dark).rgb();
        const QRgb face = panel.palette().color(QPalette::Button).rgb();
        const QRgb topLeft = bevel == BevelPanel::Bevel::Raised ? light : dark;
        const QRgb bottomRight = bevel == BevelPanel::Bevel::Raised ? dark : light;
        const int right = size.width() - 1;
        const int bottom = size.height() - 1;
        for (int x = 0; x < right; ++x) {
            QCOMPARE(image.pixel(x, 0), topLeft);
            QCOMPARE(image.pixel(x + 1, bottom), bottomRight);
        }
        for (int y = 0; y < bottom; ++y) {
            QCOMPARE(image.pixel(0, y), topLeft);
            QCOMPARE(image.pixel(right, y + 1), bottomRight);
        }
        QCOMPARE(image.pixel(right, 0), bottomRight);
        QCOMPARE(image.pixel(0, bottom), bottomRight);
        for (int y = 1; y < bottom; ++y)
            for (int x = 1; x < right; ++x)
                QCOMPARE(image.pixel(x, y), face);
    }
};

KASSANDO_TEST_MAIN(TestBevelPanel)
#include "tst_bevelpanel.moc"
