#include "app/Kassando.h"
#include "platform/events/Application.h"

int main(int argc, char **argv)
{
    kassando::platform::Application app(argc, argv);
    return kassando::runKassando(app);
}
