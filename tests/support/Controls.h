#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// A control of a window, found by its objectName among all the window's children. A window
// without it stops the test run: every later step would only fail on a null pointer.
template <typename T>
T *Control(const QObject *window, const char *name)
{
    T *control = window->findChild<T *>(QLatin1String(name));
    if (!control)
        qFatal("No control %s of type %s in %s", name, T::staticMetaObject.className(),
               qPrintable(window->objectName()));
    return control;
}
