/*
 * Draws the documents count as a chart view with one coloured bar per type and its count on a
 * small yellow box above it, and renders the chart to a printer or a PNG file. SetBars rebuilds
 * the series, axes and boxes from scratch. PlaceMarks moves the boxes to match the plot geometry
 * and runs whenever the plot area changes. LayOut forces a size and a layout before PrintTo and
 * SavePng, so a view that was never shown still renders with its boxes in place.
 */
#include "store/DocumentsCountChart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QStackedBarSeries>
#include <QValueAxis>

TDocumentsCountChart::TDocumentsCountChart(QWidget *parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("chart"));
    setRenderHint(QPainter::Antialiasing);
    QChart *c = chart();
    c->setAnimationOptions(QChart::NoAnimation);
    c->legend()->hide();
    c->setPlotAreaBackgroundBrush(kLightYellow);
    c->setPlotAreaBackgroundVisible(true);
    QFont titleFont = c->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.1);
    c->setTitleFont(titleFont);
    c->setTitle(QStringLiteral("БРОЙ ИЗДАДЕНИ ДОКУМЕНТИ"));
    // The boxes are positioned in chart coordinates, so every resize or relayout of the plot has
    // to place them again.
    connect(c, &QChart::plotAreaChanged, this, [this] { PlaceMarks(); });
}

QString TDocumentsCountChart::Title() const
{
    return chart()->title();
}

void TDocumentsCountChart::SetBars(const QList<TDocumentsCountBar> &newBars, const QString &title)
{
    QChart *c = chart();
    c->removeAllSeries();
    // Removing an axis gives its ownership back to the caller, hence the delete; removeAllSeries
    // above already deleted the old series.
    for (QAbstractAxis *axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    // A value is a child of its mark.
    qDeleteAll(marks);
    // values only pointed into the marks just deleted, so clearing the list is enough.
    marks.clear();
    values.clear();
    bars = newBars;
    c->setTitle(title);

    // A stacked series with one set per type, each set holding its value at its own category
    // only: every category shows one full bar in its type's colour.
    auto *series = new QStackedBarSeries;
    series->setBarWidth(0.6);
    QStringList categories;
    qint64 highest = 0;
    for (int i = 0; i < bars.size(); ++i) {
        auto *set = new QBarSet(bars[i].label);
        set->setColor(bars[i].color);
        set->setBorderColor(bars[i].color.darker(130));
        for (int j = 0; j < bars.size(); ++j)
            set->append(i == j ? double(bars[i].count) : 0.0);
        series->append(set);
        categories << bars[i].label;
        highest = qMax(highest, bars[i].count);
    }
    c->addSeries(series);
    auto *axisX = new QBarCategoryAxis;
    axisX->append(categories);
    c->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    auto *axisY = new QValueAxis;
    // Room over the highest bar for its mark.
    axisY->setRange(0, qMax<double>(1, highest * 1.15 + 1));
    axisY->setVisible(false);
    c->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);

    for (const TDocumentsCountBar &bar : bars) {
        // Each mark is a child of the chart item, so it shares the chart's coordinates; each value
        // is a child of its mark and is drawn inside it.
        auto *mark = new QGraphicsRectItem(c);
        mark->setBrush(kLightYellow);
        mark->setPen(QPen(Qt::gray));
        auto *value = new QGraphicsSimpleTextItem(QString::number(bar.count), mark);
        marks.append(mark);
        values.append(value);
    }
    PlaceMarks();
}

void TDocumentsCountChart::PlaceMarks()
{
    QChart *c = chart();
    if (c->series().isEmpty())
        return;
    QAbstractSeries *series = c->series().first();
    for (int i = 0; i < marks.size(); ++i) {
        // Category i sits at x = i, so mapping (i, count) gives the top centre of bar i in the
        // chart's coordinates, the same coordinates the marks use.
        const QPointF top = c->mapToPosition(QPointF(i, double(bars[i].count)), series);
        const QRectF text = values[i]->boundingRect();
        const QRectF box(0, 0, text.width() + 8, text.height() + 4);
        marks[i]->setRect(box);
        values[i]->setPos(4, 2);
        // The box is centred on the bar and lifted 4 pixels above its top; the text sits inside
        // the 8 by 4 padding, 4 pixels from the left and 2 from the top.
        marks[i]->setPos(top.x() - box.width() / 2, top.y() - box.height() - 4);
    }
}

void TDocumentsCountChart::LayOut()
{
    // Off screen the view is never shown, so nothing has sized the chart or laid it out yet.
    if (!isVisible() || size().isEmpty()) {
        resize(800, 500);
        chart()->resize(size());
    }
    // Posted events are delivered first, so a pending resize reaches the chart before its layout
    // is activated and the marks are placed.
    QCoreApplication::sendPostedEvents();
    chart()->layout()->activate();
    PlaceMarks();
}

void TDocumentsCountChart::PrintTo(QPrinter &printer)
{
    LayOut();
    QPainter painter(&printer);
    QSize target = size();
    // The view's size is scaled to fit the printer viewport with its aspect kept; for example, 800
    // × 500 on a 4000 × 5600 viewport becomes 4000 × 2500.
    target.scale(painter.viewport().size(), Qt::KeepAspectRatio);
    render(&painter, QRectF(QPointF(0, 0), target), rect());
}

bool TDocumentsCountChart::SavePng(const QString &path)
{
    LayOut();
    QImage image(size(), QImage::Format_ARGB32);
    // A freshly made image has undefined pixels, so it is filled white before the chart is drawn
    // onto it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    render(&painter);
    // The painter is ended before saving so that all drawing has reached the image.
    painter.end();
    return image.save(path, "PNG");
}
