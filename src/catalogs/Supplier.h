#pragma once

#include "catalogs/NameDialog.h"

// The dialog of one supplier.
class TfrmSupplier : public TfrmNameDialog
{
    Q_OBJECT
public:
    explicit TfrmSupplier(TDB &db, QWidget *parent = nullptr);

    // A new supplier on the program's database: its id, or 0 when cancelled.
    static qint64 AddNew(QWidget *parent);
    // Renames the supplier; true when stored.
    static bool Edit(QWidget *parent, qint64 id);
};
