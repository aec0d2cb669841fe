#include "print/preview/PrintWarmUp.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>

#include <atomic>
#include <memory>

namespace kassando::print {

namespace {

struct State
{
    std::unique_ptr<QThread> thread;
    std::unique_ptr<QPrinter> printer; // written by the thread, read after its end
    bool finished = false;             // finish() has returned: no more warm-ups
    std::atomic<bool> done = false;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

std::unique_ptr<QPrinter> PrintWarmUp::warmUp()
{
    // The queues and the default one, then a printer made as the preview
    // makes it: the plugin, the server's answers and the default queue's
    // options are then at hand.
    (void)QPrinterInfo::availablePrinterNames();
    (void)QPrinterInfo::defaultPrinter();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    (void)printer->pageLayout();
    return printer;
}

void PrintWarmUp::start()
{
    State &s = state();
    if (s.thread || s.finished)
        return;
    s.thread.reset(QThread::create([&s] {
        s.printer = warmUp();
        s.done = true;
    }));
    s.thread->setObjectName(QStringLiteral("printsupport"));
    s.thread->start(QThread::LowPriority);
    // A warm-up still running, or a printer nobody took, goes with the
    // application object, while the print support is still there.
    qAddPostRoutine([] {
        finish();
        state().printer.reset();
    });
}

void PrintWarmUp::finish()
{
    State &s = state();
    if (s.thread) {
        s.thread->wait();
        s.thread.reset();
    }
    s.finished = true;
}

std::unique_ptr<QPrinter> PrintWarmUp::takePrinter()
{
    State &s = state();
    return s.thread ? nullptr : std::move(s.printer);
}

bool PrintWarmUp::done()
{
    return state().done;
}

} // namespace kassando::print
