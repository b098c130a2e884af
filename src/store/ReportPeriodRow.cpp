#include "store/ReportPeriodRow.h"

#include "documents/DateField.h"
#include "documents/PeriodButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

void AddReportPeriodRow(QGridLayout *grid, int row, const QString &caption, TDateField *from, TDateField *to,
                        QWidget *parent)
{
    grid->addWidget(new QLabel(caption, parent), row, 0);
    auto *line = new QHBoxLayout;
    line->addWidget(from);
    line->addWidget(new QLabel(QStringLiteral("до:"), parent));
    line->addWidget(to);
    line->addWidget(new TPeriodButton(from, to, parent));
    line->addWidget(NewPeriodResetButton(from, to, parent));
    line->addStretch(1);
    grid->addLayout(line, row, 1);
}
