/*
 * Keeps a row of total labels aligned under the columns of a QTableView. Place sets each label's
 * geometry from its header section's viewport position and width. It reruns when a section is
 * resized, the header geometry changes, the view scrolls sideways, the viewport moves or resizes,
 * or this widget is resized or shown. The row's height is that of its tallest label.
 */
#include "store/ColumnTotals.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

TColumnTotals::TColumnTotals(QTableView *view, QWidget *parent) : QWidget(parent), view(view)
{
    setObjectName(QStringLiteral("pnlColumnTotals"));
    QHeaderView *header = view->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &TColumnTotals::Place);
    connect(header, &QHeaderView::geometriesChanged, this, &TColumnTotals::Place);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TColumnTotals::Place);
    // Viewport moves and resizes reach Place only through this filter.
    view->viewport()->installEventFilter(this);
}

void TColumnTotals::Add(QLabel *label, int column)
{
    // Reparenting puts the label under this widget, where Place positions it by hand rather than
    // through a layout.
    label->setParent(this);
    // The same margin as the list's cells, so the figures end where theirs do.
    label->setIndent(view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    labels.append({label, column});
    // The new label may be taller, so the layout is told to query sizeHint again.
    updateGeometry();
    Place();
}

QSize TColumnTotals::sizeHint() const
{
    int height = 0;
    for (const auto &[label, column] : labels)
        height = qMax(height, label->sizeHint().height());
    // A width of 0 leaves the width to the enclosing layout; only the height is asked for.
    return {0, height};
}

QSize TColumnTotals::minimumSizeHint() const
{
    return sizeHint();
}

bool TColumnTotals::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        Place();
    // The base result is returned, so the viewport still receives every event.
    return QWidget::eventFilter(watched, event);
}

void TColumnTotals::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Place();
}

void TColumnTotals::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Place();
}

void TColumnTotals::Place()
{
    const QHeaderView *header = view->horizontalHeader();
    // The viewport's left edge in this widget's coordinates: both may sit in different layouts.
    const int left = view->viewport()->mapToGlobal(QPoint()).x() - mapToGlobal(QPoint()).x();
    // A column is judged against the viewport's visible span from left to right.
    const int right = left + view->viewport()->width();
    for (const auto &[label, column] : labels) {
        const int x = left + header->sectionViewportPosition(column);
        const int width = header->sectionSize(column);
        label->setGeometry(x, 0, width, height());
        // A label shows only while its whole column lies inside the viewport. With left 10 and a
        // width of 500, a column at x 480 that is 60 wide ends at 540 > 510, so it is hidden
        // rather than clipped.
        label->setVisible(!header->isSectionHidden(column) && x >= left && x + width <= right);
    }
}
