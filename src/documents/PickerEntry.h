#pragma once

#include <QString>
#include <QStringList>

// One line of a picker's list or history: the record's id and the texts of its columns.
struct TPickerEntry
{
    qint64 ID = 0;
    QStringList Cells;
};
