#pragma once

#include "catalogs/NameDialog.h"

// The dialog of one commercial group.
class TfrmGroup : public TfrmNameDialog
{
    Q_OBJECT
public:
    explicit TfrmGroup(TDB &db, QWidget *parent = nullptr);

    // A new commercial group on the program's database: its id, or 0 when cancelled.
    static qint64 AddNew(QWidget *parent);
    // Renames the commercial group; true when stored.
    static bool Edit(QWidget *parent, qint64 id);
};
