// The fixture of every Qt Test suite that runs on the program's application
// object: each test starts and ends with every test seam back to the
// program's own (resetSeams), so no test can forget one. A suite derives
// from Fixture and puts its own preparation in setUp() and tearDown(), never
// in init() or cleanup() slots of its own, which KASSANDO_TEST_MAIN refuses.
#pragma once

#include <QObject>

namespace kassando::test {

// Every seam linked into the suite, as each registers itself
// (base/SeamResets.h): the dialog answerer, the sound and help recorders,
// the registry store, the Qt translations folder and the others.
void resetSeams();

class Fixture : public QObject
{
    Q_OBJECT
protected:
    virtual void setUp() {}
    // Runs once the seams are back to the program's own, so that whatever
    // the test set them up with can go.
    virtual void tearDown() {}

private Q_SLOTS:
    void init();
    void cleanup();
};

// Whether the suite left init() and cleanup() to the fixture.
bool keepsFixtureSlots(const QObject &suite);

} // namespace kassando::test
