#pragma once

#include "catalogs/CatalogPage.h"
#include "catalogs/ClientsList.h"

class QRadioButton;
enum class TDocType;

// The clients list, a page of the main window: search, sort, print, delete, and new documents
// for the chosen client.
class TfrmClients : public TCatalogPage
{
    Q_OBJECT
public:
    explicit TfrmClients(QWidget *parent = nullptr);

    void Reload() override;
    void Print() override;

signals:
    // "Издаване на": a new document of the type for the client.
    void createDocument(TDocType type, qint64 clientId);

protected:
    void AddRecord() override;
    void EditRecord(int row) override;
    void DeleteRows(const QList<int> &rows) override;
    void AddMenuEntries(QMenu *menu, int row) override;
    QString CopyText(int row) const override;

private:
    TClientsList list;
    QRadioButton *rbName = nullptr;
    QRadioButton *rbAll = nullptr;
};
