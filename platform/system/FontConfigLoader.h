// Fontconfig reads its configuration files and its cache of the installed
// fonts once per process, when the first font is asked for: the largest
// single step of the program's start-up. A loader takes that step on a
// second thread while the application object connects to the display, which
// keeps the main thread waiting on the X server and the session bus most of
// that time. wait() returns once the step is done; call it before the first
// font is asked for, or the main thread takes the same step again. Where Qt
// uses no fontconfig, the loader does nothing.
#pragma once

#include <thread>

namespace kassando::platform {

class FontConfigLoader
{
public:
    FontConfigLoader(); // starts loading; without a thread, the first font loads it as usual
    ~FontConfigLoader();
    FontConfigLoader(const FontConfigLoader &) = delete;
    FontConfigLoader &operator=(const FontConfigLoader &) = delete;

    void wait();

private:
    std::thread m_thread;
};

} // namespace kassando::platform
