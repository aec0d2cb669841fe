// How much a second core is worth while a Qt program connects to the display
// (bench/startup-contention.sh): times the construction of a QApplication, in
// milliseconds, while the other core is kept busy for LOAD_MS by a thread of
// the program, by another process, or not at all. Kassando's font
// configuration loads on a second thread during that construction; this
// shows what such work costs the main thread on the machine at hand.
//
// Usage: bench_appobject none|thread|process [LOAD_MS]
#include <QApplication>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Keeps one core busy for the given time, touching nothing shared.
void busy(std::chrono::milliseconds load)
{
    const Clock::time_point end = Clock::now() + load;
    volatile unsigned spins = 0;
    while (Clock::now() < end)
        spins = spins + 1;
}

} // namespace

int main(int argc, char **argv)
{
    const char *mode = argc > 1 ? argv[1] : "none";
    const std::chrono::milliseconds load(argc > 2 ? std::atoi(argv[2]) : 5);
    int qtArgc = 1; // the program's own arguments are not Qt's
    std::thread thread;
    pid_t child = 0;

    const Clock::time_point start = Clock::now();
    if (std::strcmp(mode, "thread") == 0) {
        thread = std::thread(busy, load);
    } else if (std::strcmp(mode, "process") == 0) {
        child = fork();
        if (child == 0) {
            busy(load);
            _exit(0);
        }
    }
    const QApplication app(qtArgc, argv);
    const Clock::time_point built = Clock::now();

    if (thread.joinable())
        thread.join();
    if (child > 0)
        waitpid(child, nullptr, 0);
    std::printf("%.2f\n", std::chrono::duration<double, std::milli>(built - start).count());
    return 0;
}
