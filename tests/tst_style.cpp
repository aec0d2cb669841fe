// The application's style: the desktop's own style, whose icons for the
// toolbar extension buttons are made on first use and look exactly like the
// ones the style makes at once; every other icon comes straight from it.
#include "TestMain.h"

#include "platform/events/DeferredIconStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

using kassando::platform::DeferredIconStyle;

namespace {

// Null if the application runs with any other style class, so callers check the result before
// using it.
const DeferredIconStyle *applicationStyle()
{
    return qobject_cast<const DeferredIconStyle *>(QApplication::style());
}

// Icons cannot be compared directly, so both are rendered at 16 by 16 and compared as images.
QImage drawn(const QIcon &icon, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(QSize(16, 16), mode).toImage();
}

} // namespace

class TestStyle : public kassando::test::Fixture
{
    Q_OBJECT

private Q_SLOTS:
    void applicationUsesTheDesktopStyle()
    {
        const DeferredIconStyle *style = applicationStyle();
        QVERIFY(style);
        QVERIFY(style->baseStyle());
        QVERIFY(!style->baseStyle()->name().isEmpty());
        // Case is ignored because a style's name may be in lower case, such as "fusion" for the
        // key "Fusion".
        QVERIFY(QStyleFactory::keys().contains(style->baseStyle()->name(), Qt::CaseInsensitive));
    }

    void iconsLookLikeTheStylesOwn_data()
    {
        QTest::addColumn<QStyle::StandardPixmap>("which");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("extension, horizontal")
            << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::LeftToRight;
        // The horizontal button is tried in both directions, since its arrow may depend on the
        // layout direction.
        QTest::newRow("extension, horizontal, right to left")
            << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::RightToLeft;
        QTest::newRow("extension, vertical") << QStyle::SP_ToolBarVerticalExtensionButton << Qt::LeftToRight;
        // The two box icons cover the path where the style passes the request straight on.
        QTest::newRow("question box") << QStyle::SP_MessageBoxQuestion << Qt::LeftToRight;
        QTest::newRow("warning box") << QStyle::SP_MessageBoxWarning << Qt::LeftToRight;
    }

    void iconsLookLikeTheStylesOwn()
    {
        QFETCH(QStyle::StandardPixmap, which);
        QFETCH(Qt::LayoutDirection, direction);
        const DeferredIconStyle *style = applicationStyle();
        QVERIFY(style);
        QStyleOption option;
        option.direction = direction;
        const QIcon icon = style->standardIcon(which, &option);
        const QIcon own = style->baseStyle()->standardIcon(which, &option);
        // Checked first, so that two empty icons cannot pass as equal.
        QVERIFY(!own.isNull());
        QVERIFY(!icon.isNull());
        // Asked before anything is drawn, so an icon made on first use must also answer size
        // queries correctly.
        QCOMPARE(icon.availableSizes(), own.availableSizes());
        QCOMPARE(icon.actualSize(QSize(16, 16)), own.actualSize(QSize(16, 16)));
        QCOMPARE(drawn(icon), drawn(own));
        QCOMPARE(drawn(icon, QIcon::Disabled), drawn(own, QIcon::Disabled));
        // A copy draws the same.
        const QIcon copy = icon;
        // The copy is taken after the original was drawn, and must give the same picture.
        QCOMPARE(drawn(copy), drawn(own));
    }
};

KASSANDO_TEST_MAIN(TestStyle)
#include "tst_style.moc"
