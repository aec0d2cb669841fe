#include "platform/system/FontConfigLoader.h"

#include <dlfcn.h>
#include <pthread.h>

#include <system_error>

namespace kassando::platform {

namespace {

// Fontconfig is Qt's own dependency, loaded with it before the program
// starts. Its entry is looked up at run time rather than linked: a library of
// the program's own would come early in the loader's search order and
// lengthen every symbol lookup of the start-up.
using FcInitFunction = int (*)();

FcInitFunction fcInit()
{
    return reinterpret_cast<FcInitFunction>(dlsym(RTLD_DEFAULT, "FcInit"));
}

} // namespace

FontConfigLoader::FontConfigLoader()
{
    const FcInitFunction load = fcInit();
    if (!load)
        return; // a Qt without fontconfig: nothing to load aside
    try {
        m_thread = std::thread([load] {
            pthread_setname_np(pthread_self(), "fontconfig"); // as tools list the threads
            load();
        });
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
