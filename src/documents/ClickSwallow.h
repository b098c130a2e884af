#pragma once

#include <QObject>
#include <QPointer>

class QMouseEvent;

// A picker closes on the release of the first click of a double click: the second click would
// land in whatever lies under the mouse once the picker is gone (a tick box, a field of the
// editor). This catches that second click, and only that one: a press that comes within the
// double-click time of the pick, with its double-click event and its release. It removes itself
// at the first later press or key.
class TClickSwallow : public QObject
{
    Q_OBJECT
public:
    // Starts watching after the release that picked.
    static void After(const QMouseEvent &release);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TClickSwallow(quint64 timestamp, int button);
    void Finish();

    static QPointer<TClickSwallow> current;
    quint64 pickedAt;
    int button;
    bool swallowing = false;
};
