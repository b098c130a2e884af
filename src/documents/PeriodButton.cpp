/*
 * Two buttons over a pair of date fields. The period button's menu lists ReportPeriodNames and
 * passes the chosen index to FillDateRange, which fills both texts. The reset button does the same
 * with preset 1. After each change, any open calendar is closed.
 */
#include "documents/PeriodButton.h"

#include "documents/DateField.h"
#include "domain/Dates.h"

#include <QMenu>

TPeriodButton::TPeriodButton(TDateField *from, TDateField *to, QWidget *parent)
    : QToolButton(parent), from(from), to(to)
{
    setObjectName(QStringLiteral("btnPeriods"));
    setText(QStringLiteral("▾"));
    setToolTip(QStringLiteral("Периоди"));
    setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pmPeriods"));
    const QStringList names = ReportPeriodNames();
    for (int i = 0; i < names.size(); ++i)
        connect(menu->addAction(names[i]), &QAction::triggered, this, [this, i] { Apply(i); });
    setMenu(menu);
}

void TPeriodButton::Apply(int preset)
{
    QString first = from->Text();
    QString last = to->Text();
    // Both texts go in as they stand and come back filled by FillDateRange.
    FillDateRange(preset, first, last);
    from->SetText(first);
    to->SetText(last);
    from->CloseCalendar();
    to->CloseCalendar();
    // periodChosen is emitted only once both fields hold the new range.
    emit periodChosen();
}

QToolButton *NewPeriodResetButton(TDateField *from, TDateField *to, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("btnPeriodReset"));
    button->setText(QStringLiteral("↺"));
    button->setToolTip(QStringLiteral("Начални стойности"));
    QObject::connect(button, &QToolButton::clicked, button, [from, to] {
        QString first;
        QString last;
        // Unlike Apply, this starts from empty texts.
        FillDateRange(1, first, last);
        from->SetText(first);
        to->SetText(last);
        from->CloseCalendar();
        to->CloseCalendar();
    });
    return button;
}
