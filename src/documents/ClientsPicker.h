#pragma once

#include "documents/PickerLogic.h"

// The clients picker's logic: the result is the chosen client's id.
class TClientsPicker : public TPickerLogic
{
public:
    QString Table() const override { return QStringLiteral("clients"); }
    QStringList Columns() const override;
    QStringList SortFieldCaptions() const override;
    int SortFieldOfColumn(int column) const override;

    // "навсякъде": a typed text is also looked for in the EIK and the phone; otherwise only
    // in the name, place and address.
    bool SearchEverywhere = true;

    void Load() override;
    void LoadHistory() override;

private:
    void Fill(TQuery &q, QList<TPickerEntry> &entries) const;
};
