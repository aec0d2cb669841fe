// Included first in every translation unit of the project (see the top-level
// CMakeLists.txt): connections are made with pointers to members only, so
// the string-based SIGNAL() and SLOT() macros are made unusable.
#pragma once

#include <QtCore/qobjectdefs.h>

#undef SIGNAL
#undef SLOT
#define SIGNAL(a) static_assert(false, "string-based connects are disabled: connect with &Class::signal")
#define SLOT(a) static_assert(false, "string-based connects are disabled: connect with &Class::slot")
