/*
 * Opens the commercial group name dialog on the program's database DB; without an open DB, AddNew
 * returns 0 and Edit returns false, and no dialog is shown.
 */
#include "catalogs/Group.h"

#include "db/DB.h"

TfrmGroup::TfrmGroup(TDB &db, QWidget *parent) : TfrmNameDialog(db, GroupsCatalog(), parent) {}

qint64 TfrmGroup::AddNew(QWidget *parent)
{
    if (!DB)
        return 0;
    TfrmGroup dialog(*DB, parent);
    return RunNew(dialog);
}

bool TfrmGroup::Edit(QWidget *parent, qint64 id)
{
    if (!DB)
        return false;
    TfrmGroup dialog(*DB, parent);
    return RunEdit(dialog, id);
}
