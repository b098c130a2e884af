#pragma once

#include <QApplication>

// The application object: errors that escape an event handler end here, in the one handler,
// instead of crossing Qt's event loop.
class TApplication : public QApplication
{
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
