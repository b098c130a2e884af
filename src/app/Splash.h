#pragma once

#include <QElapsedTimer>
#include <QWidget>

// The picture shown while the program starts; it stays at least a second so it can be read.
class TfrmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);
    // Waits out the rest of the second, then closes.
    void Finish();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QElapsedTimer shown;
};
