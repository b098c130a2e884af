#pragma once

#include <QDateTime>

// One moment carried by a list row (a day of the profit list).
struct TDateTimeObject
{
    QDateTime Value;
};
