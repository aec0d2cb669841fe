#include "platform/system/SystemBeep.h"

#include <QApplication>

namespace kassando::platform {

void systemBeep(unsigned)
{
    // The desktop has one bell; every sound of the program rings it.
    QApplication::beep();
}

} // namespace kassando::platform
