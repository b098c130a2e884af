// Preloaded into the program by the start-up benchmark. When the program enters its event loop
// (the main window has just been shown), the probe lets the loop run once, paints every visible
// window, writes "velmorantis-probe-shown <CLOCK_REALTIME ns> <ms slept>" to stderr and ends the
// loop, so the program shuts down as after a normal close. The time the main thread slept on
// purpose (the splash window's minimum time on screen) is counted, so the work can be told
// apart from the wait.
#include <QApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <dlfcn.h>

namespace {

unsigned long slept = 0;

} // namespace

void QThread::msleep(unsigned long msecs)
{
    if (QThread::currentThread() == qApp->thread())
        slept += msecs;
    using TSleep = void (*)(unsigned long);
    static const auto real = reinterpret_cast<TSleep>(dlsym(RTLD_NEXT, "_ZN7QThread6msleepEm"));
    if (real)
        real(msecs);
}

int QApplication::exec()
{
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->repaint();
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::fprintf(stderr, "velmorantis-probe-shown %lld %lu\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec,
                     slept);
        std::fflush(stderr);
        QCoreApplication::exit(0);
    });
    using TExec = int (*)();
    static const auto real = reinterpret_cast<TExec>(dlsym(RTLD_NEXT, "_ZN12QApplication4execEv"));
    return real ? real() : QCoreApplication::exec();
}
