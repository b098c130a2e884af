/*
 * Lays out a report's period row in a filter grid, with the two date fields and their period and
 * reset buttons. It also reads both texts through ReadReportDate and stops at the first one that
 * fails.
 */
#include "store/ReportPeriodRow.h"

#include "app/Messages.h"

#include "documents/DateField.h"
#include "documents/PeriodButton.h"
#include "store/ReportConditions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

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

bool ReadReportPeriod(TDateField *from, TDateField *to, QDate &first, QDate &last)
{
    const TReportDate start = ReadReportDate(from->Text());
    const TReportDate end = ReadReportDate(to->Text());
    // The from field is checked first, so when both are wrong only its message shows and it gets
    // the focus.
    for (const auto &[date, field] : {std::pair{start, from}, std::pair{end, to}}) {
        if (!date.Error.isEmpty()) {
            ShowSysMessage(date.Error);
            field->Edit()->setFocus();
            return false;
        }
    }
    // first and last are written only when both sides parse.
    first = start.Date;
    last = end.Date;
    return true;
}
