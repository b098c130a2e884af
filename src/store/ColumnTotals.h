#pragma once

#include <QWidget>

class QLabel;
class QTableView;

// A line of labels under a list, each standing under its column and as wide as it: a total
// stays under its figures when columns are resized or the list scrolls sideways.
class TColumnTotals : public QWidget
{
    Q_OBJECT
public:
    explicit TColumnTotals(QTableView *view, QWidget *parent = nullptr);

    // The label's own alignment places its text inside the column.
    void Add(QLabel *label, int column);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Place();

    QTableView *view;
    QList<QPair<QLabel *, int>> labels;
};
