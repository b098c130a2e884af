#pragma once

#include "catalogs/CatalogPage.h"
#include "domain/AccountObject.h"

// The company's bank accounts, searched by IBAN or bank and sorted by IBAN, bank or BIC.
class TfrmAccounts : public TCatalogPage
{
    Q_OBJECT
public:
    explicit TfrmAccounts(QWidget *parent = nullptr);

    void Reload() override;
    void Print() override;

protected:
    void AddRecord() override;
    void EditRecord(int row) override;
    void DeleteRows(const QList<int> &rows) override;

private:
    static TCatalogRow RowOf(const TAccountObject &account);

    QList<TAccountObject> accounts;
};
