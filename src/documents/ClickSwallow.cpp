/*
 * Installs a short-lived application-wide event filter after a pick, and removes it again at the
 * first unrelated press or key. The static current pointer keeps at most one watcher alive at a
 * time.
 */
#include "documents/ClickSwallow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>

QPointer<TClickSwallow> TClickSwallow::current;

TClickSwallow::TClickSwallow(quint64 timestamp, int button) : QObject(qApp), pickedAt(timestamp), button(button)
{
    qApp->installEventFilter(this);
}

void TClickSwallow::After(const QMouseEvent &release)
{
    // Any earlier watcher is finished first, so its filter does not stay installed next to the new
    // one.
    if (current)
        current->Finish();
    current = new TClickSwallow(release.timestamp(), int(release.button()));
}

void TClickSwallow::Finish()
{
    qApp->removeEventFilter(this);
    deleteLater();
}

bool TClickSwallow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const quint64 interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        // The check for timestamp at or after pickedAt keeps the unsigned subtraction from
        // wrapping. For example, with a 400 ms interval and a pick at 1000, a press at 1300 is
        // swallowed, but a press at 1500 ends the watch.
        if (int(mouse->button()) == button && mouse->timestamp() >= pickedAt
            && mouse->timestamp() - pickedAt <= interval) {
            swallowing = true;
            return true;
        }
        Finish();
        break;
    }
    case QEvent::MouseButtonRelease:
        // A release is eaten only after its press was eaten, and only for the same button. That
        // release also ends the watch.
        if (swallowing && int(static_cast<QMouseEvent *>(event)->button()) == button) {
            Finish();
            return true;
        }
        break;
    case QEvent::KeyPress:
        Finish();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
