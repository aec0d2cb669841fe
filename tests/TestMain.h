// Test entry with the program's own application object, so that tests run
// under the same event dispatch and error display as the program. Every
// suite derives from the fixture that resets the test seams around each test
// (tests/support/Fixture.h).
#pragma once

#include "base/Version.h"
#include "platform/events/Application.h"
#include "tests/support/Fixture.h"

#include <QTest>

#include <type_traits>

#define KASSANDO_TEST_MAIN(TestObject)                                                                       \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        static_assert(std::is_base_of_v<kassando::test::Fixture, TestObject>,                                \
                      "a suite derives from kassando::test::Fixture");                                       \
        kassando::platform::Application app(argc, argv);                                                     \
        kassando::platform::Application::setTitle(kassando::programTitle());                                 \
        TestObject tc;                                                                                       \
        if (!kassando::test::keepsFixtureSlots(tc))                                                          \
            qFatal("%s declares init() or cleanup(): use setUp() and tearDown()", #TestObject);              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
