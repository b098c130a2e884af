/*
 * An application-wide event filter swallows tooltip events while show_hints is off, reading the
 * setting anew for each event.
 */
#include "app/HintsFilter.h"

#include "app/SystemSettings.h"

#include <QCoreApplication>
#include <QEvent>

bool THintsFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !SysSettings.show_hints)
        return true;
    return QObject::eventFilter(watched, event);
}

void InstallHintsFilter()
{
    QCoreApplication *app = QCoreApplication::instance();
    // A direct child of this type on the application marks the filter as already installed.
    if (!app || app->findChild<THintsFilter *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new THintsFilter(app));
}
