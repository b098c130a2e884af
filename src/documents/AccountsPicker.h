#pragma once

#include "documents/PickerLogic.h"
#include "domain/AccountObject.h"

// The bank accounts picker's logic: the result is the chosen account record.
class TAccountsPicker : public TPickerLogic
{
public:
    QString Table() const override { return QStringLiteral("accounts"); }
    QStringList Columns() const override;
    QStringList SortFieldCaptions() const override;
    int SortFieldOfColumn(int column) const override;

    // The accounts picker's search box takes the text as it is; the query looks for it anywhere.
    void SetSearch(const QString &text) { SearchText = text; }

    void Load() override;
    void LoadHistory() override;
    void Delete(const QList<qint64> &ids) override;

    QList<TAccountObject> Accounts;
    QList<TAccountObject> HistoryAccounts;

private:
    void Fill(TQuery &q, QList<TPickerEntry> &entries, QList<TAccountObject> &accounts) const;
};
