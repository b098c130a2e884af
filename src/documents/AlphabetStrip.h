#pragma once

#include <QWidget>

// The strip of Cyrillic letters over a picker's list: a click on a letter asks for the records
// that begin with it; a click in the gap between two letters does nothing.
class TAlphabetStrip : public QWidget
{
    Q_OBJECT
public:
    explicit TAlphabetStrip(QWidget *parent = nullptr);
    QSize sizeHint() const override;

signals:
    void letterClicked(int letterIndex);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
