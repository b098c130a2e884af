#pragma once

#include <QElapsedTimer>
#include <QWidget>

// The picture shown while the program starts; it stays at least a second so it can be read,
// without holding up the main window behind it.
class TfrmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);
    // Closes and deletes itself once the second is over; the caller gives up ownership.
    void Finish();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QElapsedTimer shown;
};
