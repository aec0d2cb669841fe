// The font configuration loaded aside at start-up: waiting may be repeated; a
// loader nobody waited for waits when it goes; the window's font family is
// found afterwards.
#include "TestMain.h"

#include "platform/system/FontConfigLoader.h"

#include <QFontDatabase>

using kassando::platform::FontConfigLoader;

class TestFontConfigLoader : public kassando::test::Fixture
{
    Q_OBJECT

private Q_SLOTS:
    void waitingMayBeRepeated()
    {
        FontConfigLoader loader;
        loader.wait();
        loader.wait();
        QVERIFY(!QFontDatabase::families().isEmpty());
    }

    void aLoaderNobodyWaitedForWaitsWhenItGoes()
    {
        for (int i = 0; i < 3; ++i)
            FontConfigLoader loader;
    }

    void theWindowFontIsFoundAfterwards()
    {
        FontConfigLoader loader;
        loader.wait();
        QVERIFY(QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")));
    }
};

KASSANDO_TEST_MAIN(TestFontConfigLoader)
#include "tst_fontconfigloader.moc"
