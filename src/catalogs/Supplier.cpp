/*
 * Supplier dialog built on the shared name dialog over the suppliers catalog; with no database
 * open, AddNew returns 0 and Edit returns false.
 */
#include "catalogs/Supplier.h"

#include "db/DB.h"

TfrmSupplier::TfrmSupplier(TDB &db, QWidget *parent) : TfrmNameDialog(db, SuppliersCatalog(), parent) {}

qint64 TfrmSupplier::AddNew(QWidget *parent)
{
    if (!DB)
        return 0;
    TfrmSupplier dialog(*DB, parent);
    return RunNew(dialog);
}

bool TfrmSupplier::Edit(QWidget *parent, qint64 id)
{
    if (!DB)
        return false;
    TfrmSupplier dialog(*DB, parent);
    return RunEdit(dialog, id);
}
