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
    ~TfrmSplash() override;
    // Closes and deletes itself once the second is over; the caller gives up ownership.
    void Finish();
    // Hides the splash of a starting program, if one is on screen: it stays on top and would
    // cover a message box.
    static void HideShown();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QElapsedTimer shown;
    static TfrmSplash *current;
};
