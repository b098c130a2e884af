#pragma once

#include <QToolButton>

class TDateField;

// The periods picture: pops up the report period presets and writes the chosen one into the
// two date fields.
class TPeriodButton : public QToolButton
{
    Q_OBJECT
public:
    TPeriodButton(TDateField *from, TDateField *to, QWidget *parent);

    // Preset n of ReportPeriodNames, as of today.
    void Apply(int preset);

signals:
    void periodChosen();

private:
    TDateField *from;
    TDateField *to;
};

// The reset picture ("Начални стойности"): from the first of January to today.
QToolButton *NewPeriodResetButton(TDateField *from, TDateField *to, QWidget *parent);
