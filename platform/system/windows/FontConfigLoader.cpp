#include "platform/system/FontConfigLoader.h"

namespace kassando::platform {

// Windows has no fontconfig: Qt asks Windows for its fonts, and the
// program's own font is registered with the application object
// (platform/events/windows/ProgramFonts.h). Nothing is loaded aside.
FontConfigLoader::FontConfigLoader() = default;

FontConfigLoader::~FontConfigLoader() = default;

void FontConfigLoader::wait() {}

} // namespace kassando::platform
