#pragma once

#include <QDate>
#include <QString>

class QGridLayout;
class QWidget;
class TDateField;

// One row of a report's filter grid: the caption, the from field, "до:", the to field, the
// periods picture and the reset picture.
void AddReportPeriodRow(QGridLayout *grid, int row, const QString &caption, TDateField *from, TDateField *to,
                        QWidget *parent);

// The period of the two fields; an empty field leaves that side open. A text that is not a date
// is refused with its message and the focus goes to it: false.
bool ReadReportPeriod(TDateField *from, TDateField *to, QDate &first, QDate &last);
