// Print support made ready while the user counts, so that the first print
// preview opens at once.
//
// The first printer a program makes loads Qt's printing plugin and asks the
// print server (CUPS) for its queues and the default queue's options; that
// takes long, and longer with a slow or remote server. start() does it on a
// thread of its own (named "printsupport"), a moment after start-up, while
// the window is already on screen, and keeps the printer it made for the
// first preview; finish() waits for it. Everything that prints
// (PrintPreview) calls finish() first, so the print support is never used
// from two threads at once, and the program calls it before it ends.
#pragma once

#include <memory>

class QPrinter;

namespace kassando::print {

class PrintWarmUp
{
public:
    // From the main thread: starts the warm-up unless it has run or is
    // running.
    static void start();

    // From the main thread: returns once no warm-up is running. Once it
    // has returned, start() does nothing more.
    static void finish();

    // The printer the warm-up made, once (null if none was made); call
    // finish() first.
    static std::unique_ptr<QPrinter> takePrinter();

    // Whether a warm-up has run to its end (for tests).
    static bool done();

    // What the warm-up does, on whichever thread calls it: a printer made
    // as the preview makes it.
    static std::unique_ptr<QPrinter> warmUp();
};

} // namespace kassando::print
