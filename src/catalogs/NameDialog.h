#pragma once

#include "catalogs/NamedCatalogStore.h"

#include <QDialog>

class QLineEdit;
class TDB;

// The dialog that adds or renames one group or supplier.
class TfrmNameDialog : public QDialog
{
    Q_OBJECT
public:
    TfrmNameDialog(TDB &db, const TNamedCatalog &catalog, QWidget *parent = nullptr);

    // 0 for a new row; otherwise the stored name is read. False when reading failed (the error
    // was handled).
    bool Open(qint64 id);
    // After OK: the name as typed and the row's id (the new one for a new row).
    QString Name() const;
    qint64 Id() const { return id; }

protected:
    // Shows the dialog for a new row: its id, or 0 when cancelled.
    static qint64 RunNew(TfrmNameDialog &dialog);
    // Shows the dialog for a stored row: true when it was stored.
    static bool RunEdit(TfrmNameDialog &dialog, qint64 id);

private:
    void Confirm();

    TNamedCatalogStore store;
    const TNamedCatalog &catalog;
    qint64 id = 0;
    QLineEdit *edtName = nullptr;
};
