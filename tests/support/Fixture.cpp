#include "tests/support/Fixture.h"

#include "base/SeamResets.h"

#include <QMetaObject>

namespace kassando::test {

void resetSeams()
{
    resetAllSeams();
}

void Fixture::init()
{
    resetSeams();
    setUp();
}

void Fixture::cleanup()
{
    resetSeams();
    tearDown();
}

bool keepsFixtureSlots(const QObject &suite)
{
    // A slot the suite declares itself comes after all of the fixture's.
    const int fixtureMethods = Fixture::staticMetaObject.methodCount();
    for (const char *slot : {"init()", "cleanup()"}) {
        const int index = suite.metaObject()->indexOfMethod(slot);
        if (index < 0 || index >= fixtureMethods)
            return false;
    }
    return true;
}

} // namespace kassando::test
