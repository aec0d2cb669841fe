#include "platform/system/FontConfigLoader.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace kassando::platform {

FontConfigLoader::FontConfigLoader()
{
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to spare: Qt loads the configuration with the first font.
    }
}

FontConfigLoader::~FontConfigLoader()
{
    wait();
}

void FontConfigLoader::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace kassando::platform
