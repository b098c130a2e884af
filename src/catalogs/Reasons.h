#pragma once

#include "catalogs/CatalogPage.h"
#include "catalogs/ReasonStore.h"

class QPushButton;
class TDB;

// The standard texts page: reasons for notes and notes to documents, sorted by the column
// clicked last.
class TfrmReasons : public TCatalogPage
{
    Q_OBJECT
public:
    explicit TfrmReasons(TDB &db, QWidget *parent = nullptr);

    void Reload() override;
    // A new text of the type, through its dialog.
    void AddText(int type);

    TTextOrder Order() const { return order; }
    bool OrderDescending() const { return descending; }

protected:
    // Enter with no row and the frame's "Добавяне": a note to documents.
    void AddRecord() override { AddText(kNoteType); }
    void EditRecord(int row) override;
    void DeleteRows(const QList<int> &rows) override;
    void AddMenuEntries(QMenu *menu, int row) override;
    void HeaderClicked(int column) override;

private:
    void FillTypeMenu(QMenu *menu);
    void ReloadAt(qint64 id);

    TDB &db;
    TReasonStore store;
    QPushButton *btnAdd = nullptr;
    TTextOrder order = TTextOrder::Type;
    bool descending = false;
};
