/*
 * Gives the selected row of a list a fixed light background while its text keeps the colour the
 * model gives that row.
 */
#include "documents/ListRowDelegate.h"

#include <QApplication>
#include <QPalette>

void TListRowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    const QColor text = foreground.isValid() ? foreground.value<QColor>() : option->palette.color(QPalette::Text);
    // Both groups are set, so the selection looks the same when the list loses focus.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        option->palette.setColor(group, QPalette::Highlight, SelectedColor());
        option->palette.setColor(group, QPalette::HighlightedText, text);
    }
}
