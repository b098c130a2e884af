#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// The row painter of the lists: the selected row light yellow, its text keeping the row's colour.
class TListRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor SelectedColor() { return QColor(255, 255, 208); }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
