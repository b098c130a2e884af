#pragma once

#include <QList>
#include <QString>

// The items of a choice box as plain data: what each line shows, the record behind it and the
// line to select (-1 for none). Windows copy it into their widgets.
template <typename T>
struct TChoiceItem
{
    QString Text;
    T Object;
};

template <typename T>
struct TChoiceList
{
    QList<TChoiceItem<T>> Items;
    int Selected = -1;

    void Add(const QString &text, const T &object) { Items.append({text, object}); }
    int Count() const { return int(Items.size()); }
};

// Index of the first item whose record has that id; -1 when none.
template <typename T>
int IndexOfID(const TChoiceList<T> &list, qint64 id)
{
    for (int i = 0; i < list.Items.size(); ++i) {
        if (list.Items[i].Object.ID == id)
            return i;
    }
    return -1;
}
