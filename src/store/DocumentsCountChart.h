#pragma once

#include "store/DocumentsCount.h"

#include <QChartView>

class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QPrinter;

// The bar chart of the documents count: a bar per type in its own colour, its label under it
// and its value over it on a light yellow mark; no value axis.
class TDocumentsCountChart : public QChartView
{
    Q_OBJECT
public:
    explicit TDocumentsCountChart(QWidget *parent = nullptr);

    // Replaces the bars and the title.
    void SetBars(const QList<TDocumentsCountBar> &bars, const QString &title);
    const QList<TDocumentsCountBar> &Bars() const { return bars; }
    QString Title() const;

    // The chart as shown, scaled to the page.
    void PrintTo(QPrinter &printer);
    // The chart as shown (800 × 500 while it is not on screen); false when the file could not be
    // written.
    bool SavePng(const QString &path);

private:
    void PlaceMarks();
    void LayOut();

    QList<TDocumentsCountBar> bars;
    QList<QGraphicsRectItem *> marks;
    QList<QGraphicsSimpleTextItem *> values;
};

// The light yellow of the marks and of the wall behind the bars.
inline const QColor kLightYellow(255, 255, 208);
