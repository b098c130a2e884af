#pragma once

#include "domain/DocumentTypes.h"

#include <QHash>
#include <QModelIndex>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class QTreeView;
class TDB;
class TLoadProductsThread;
class TStoreMovementsModel;
class TStoreSearch;
class TStoreTreeModel;
struct TQuantityObject;

// The store page: groups and their goods on the left, loaded in the background; the movements
// of the selected article with its stock on the right; deliveries and write-offs entered here.
class TfrmStore : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmStore(TDB &db, QWidget *parent = nullptr);
    ~TfrmStore() override;

    // The daily automatic backup check, run when the page is created; unset until backups come.
    static std::function<void()> AutoBackup;

    // Frees the tree and fills it again: the groups at once, the goods in the background.
    void ReloadTree();
    // The movements of the selected article again, as after the document editor.
    void ReloadMovements();
    bool IsLoading() const { return loader != nullptr; }

    TStoreTreeModel *Tree() const { return treeModel; }
    TStoreMovementsModel *Movements() const { return movementsModel; }
    // Selects a node of the tree as a click does.
    void SelectNode(const QModelIndex &index);
    QModelIndex SelectedNode() const;
    double Stock() const { return stock; }

    // The search of the filter field: forward (Down, F3, "Търсене"), backward (Up) and as typed.
    void SearchForward();
    void SearchBackward();
    void SearchTyped();

    // The entries of the menus, also reached by keys.
    void NewMovement(bool entry);
    void EditMovement(int row);
    void DeleteMovement(int row);
    void AddGroup();
    void EditGroup();
    void DeleteGroup();
    void AddArticle();
    void EditArticle();
    void DeleteArticle();

signals:
    // A movement of this document was opened.
    void openDocument(TDocType type, qint64 id);
    // The goods are all in the tree.
    void loadFinished();
    // Groups or articles were changed here.
    void dataChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildForm();
    void StartLoader();
    void StopLoader();
    void NodeSelected(const QModelIndex &index);
    void ClearRight();
    void ShowStock();
    void ShowSearchResult(int node);
    QString MeasureText(qint64 measureId) const;
    int SelectedMovement() const;

    // StoreMenus.cpp
    void BuildActions();
    QMenu *TreeMenu();
    QMenu *MovementsMenu();
    bool TreeKey(const QKeyEvent &event);
    bool MovementsKey(const QKeyEvent &event);
    void SetExpanded(bool expanded);

    TDB &db;
    TStoreTreeModel *treeModel = nullptr;
    TStoreMovementsModel *movementsModel = nullptr;
    TStoreSearch *search = nullptr;
    TLoadProductsThread *loader = nullptr;
    int loadGeneration = 0;
    QHash<qint64, QString> measures;
    qint64 articleId = 0;
    double stock = 0;
    QString articleText;

    QLineEdit *edtFilter = nullptr;
    QPushButton *btnSearch = nullptr;
    QTreeView *tvGoods = nullptr;
    QProgressBar *pbLoading = nullptr;
    QLabel *lblArticle = nullptr;
    QLabel *lblPrices = nullptr;
    QLabel *lblStockCaption = nullptr;
    QLabel *lblStock = nullptr;
    QTableView *lvMovements = nullptr;
};
