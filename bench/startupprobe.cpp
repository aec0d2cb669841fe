// A start-up probe for profiling (bench/startup-profile.sh), loaded into an
// unchanged program with LD_PRELOAD. When the program's QApplication exists
// it watches for the first window to be exposed, which the X server sends
// right after the window is mapped; under callgrind it dumps the counts up
// to that moment ("until the map"), lets the first paint run, dumps again
// ("the first paint") and ends the process at once; with
// KASSANDO_PROBE_STOP=map in the environment it ends the process at the
// exposure, before the paint. Destructors and the event loop's idle time are
// thus kept out of the figures, and the programs themselves carry no
// profiling mode.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWindow>

#include <valgrind/callgrind.h>

#include <cstdlib>

namespace {

class ExposeWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Expose && receiver->isWindowType() &&
            static_cast<QWindow *>(receiver)->isExposed()) {
            m_seen = true;
            CALLGRIND_DUMP_STATS_AT("until the map");
            if (qgetenv("KASSANDO_PROBE_STOP") == "map")
                std::_Exit(0);
            // Queued behind the paint that this exposure starts.
            QMetaObject::invokeMethod(
                this,
                [] {
                    CALLGRIND_DUMP_STATS_AT("the first paint");
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_seen = false;
};

void watch()
{
    QCoreApplication::instance()->installEventFilter(new ExposeWatcher(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watch)
