// Test entry with the program's own application object, so that tests run
// under the same event dispatch and error display as the program.
#pragma once

#include "platform/events/Application.h"

#include <QTest>

#define KASSANDO_TEST_MAIN(TestObject)                                                                       \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        kassando::platform::Application app(argc, argv);                                                     \
        kassando::platform::Application::setTitle(QStringLiteral("Kassando v1.1"));                          \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
