#include "tests/support/Fixture.h"

#include "about/TAboutBox.h"
#include "numbers/NumberText.h"
#include "numbers/NumberTextDetail.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Application.h"
#include "platform/help/WinHelp.h"
#include "platform/system/MemoryStatus.h"
#include "platform/system/RegistryStore.h"
#include "platform/system/Sound.h"
#include "report/print/PrintPreview.h"

#include <QMetaObject>

namespace kassando::test {

void resetSeams()
{
    platform::DialogSeam::reset();
    platform::SoundSeam::reset();
    platform::HelpSeam::reset();
    platform::MemoryStatusSeam::reset();
    platform::RegistryStore::setCurrent(nullptr);
    about::TAboutBox::setDialogFactory({});
    platform::Application::resetQuitPosted();
    report::PrintPreview::reset();
    setSeparators({QChar(u'.'), QChar(u',')});
    setLocaleSource({});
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
