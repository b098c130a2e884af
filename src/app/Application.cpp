/*
 * Construction pins the time zone and installs the hints filter; notify hands any exception thrown
 * during event delivery to the shared handler and reports the event unhandled.
 */
#include "app/Application.h"

#include "app/Errors.h"
#include "app/HintsFilter.h"
#include "app/LocalTimeZone.h"

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    PinLocalTimeZone();
    InstallHintsFilter();
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleCurrentException();
        return false;
    }
}
