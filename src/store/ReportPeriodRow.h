#pragma once

#include <QString>

class QGridLayout;
class QWidget;
class TDateField;

// One row of a report's filter grid: the caption, the from field, "до:", the to field, the
// periods picture and the reset picture.
void AddReportPeriodRow(QGridLayout *grid, int row, const QString &caption, TDateField *from, TDateField *to,
                        QWidget *parent);
