#include "app/Kassando.h"
#include "platform/events/Application.h"
#include "platform/system/FontConfigLoader.h"

int main(int argc, char **argv)
{
    // The font configuration loads while the application object connects to
    // the display; the window's fonts need it next.
    kassando::platform::FontConfigLoader fonts;
    kassando::platform::Application app(argc, argv);
    fonts.wait();
    return kassando::runKassando(app);
}
