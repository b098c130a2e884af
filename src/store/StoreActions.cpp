/*
 * Carries out the store page's menu and key entries on the selected tree node and movement row.
 * Each entry reads the current node from tvGoods through treeModel and acts through a dialog or
 * TStoreArticles/TStoreMovements on the database. It then patches the tree or movements model in
 * place rather than reloading, and refreshes the stock label with ShowStock. Group and article
 * changes emit dataChanged, and a movement owned by an existing document is passed on through
 * openDocument instead of being edited here.
 */
#include "store/Store.h"

#include "app/Messages.h"
#include "catalogs/Article.h"
#include "catalogs/Group.h"
#include "db/DB.h"
#include "store/Quantity.h"
#include "store/StoreArticles.h"
#include "store/StoreMovementsModel.h"
#include "store/StoreTreeModel.h"

#include <QTreeView>

namespace {

// Reads a group's name back from the database after the group dialog has saved it, so the tree
// shows the stored name rather than what the dialog held.
QString GroupName(TDB &db, qint64 id)
{
    TQuery q(db);
    q.Open(QStringLiteral("SELECT group_name FROM `groups` WHERE id = %1").arg(id));
    return q.FieldAsString(QStringLiteral("group_name"));
}

} // namespace

void TfrmStore::NewMovement(bool entry)
{
    const TArticleObject *article = treeModel->Article(tvGoods->currentIndex());
    // Only goods get movements, so a missing article node or a service ends the call. Direction 1
    // is an entry and 0 a write-off. The supplier comes from Tag, where TStoreArticles::Read puts
    // supplier_id, and the current stock goes to the dialog.
    if (!article || article->Service)
        return;
    TQuantityObject movement;
    movement.ArticleID = article->ID;
    movement.Direction = entry ? 1 : 0;
    movement.Price = article->Price;
    movement.PriceBase = article->PriceBase;
    movement.SupplierID = article->Tag.toLongLong();
    if (TfrmQuantity::Run(this, db, movement, articleText, MeasureText(article->MeasureID), stock))
        ReloadMovements();
}

void TfrmStore::EditMovement(int row)
{
    // A row outside the model, such as -1 for no selection, is ignored.
    if (row < 0 || row >= movementsModel->Rows().size())
        return;
    TQuantityObject movement = movementsModel->Rows()[row].Movement;
    // The owner picks the path: manual rows are edited here, rows of an existing document open
    // that document, and rows whose document is gone are removed after a message.
    switch (TStoreMovements::Owner(db, movement)) {
    case TMovementOwner::Manual: {
        const TArticleObject *article = treeModel->Article(tvGoods->currentIndex());
        if (TfrmQuantity::Run(this, db, movement, articleText, MeasureText(article ? article->MeasureID : 0), stock)) {
            movementsModel->SetRow(row, movement);
            ShowStock();
        }
        break;
    }
    case TMovementOwner::Document:
        if (const std::optional<TDocType> type = TStoreMovements::DocumentType(movement))
            emit openDocument(*type, movement.DocumentID);
        break;
    case TMovementOwner::VanishedDocument:
        ShowSysMessage(kVanishedDocument);
        TStoreMovements::RemoveOrphan(db, movement);
        movementsModel->RemoveRow(row);
        ShowStock();
        break;
    }
}

void TfrmStore::DeleteMovement(int row)
{
    if (row < 0 || row >= movementsModel->Rows().size())
        return;
    const TQuantityObject movement = movementsModel->Rows()[row].Movement;
    // Movements written by documents are refused with a message and left untouched.
    if (TStoreMovements::IsDocumentMovement(movement)) {
        ShowSysMessage(kDocumentMovementDelete);
        return;
    }
    const QString question = QStringLiteral("Изтриване на %1 от %2 на „%3“? Наличността ще бъде преизчислена.")
                                 .arg(movement.Direction == 1 ? QStringLiteral("входа") : QStringLiteral("изхода"),
                                      movement.DateText, articleText);
    if (!AskSysConfirm(question))
        return;
    TStoreMovements::Delete(db, movement);
    movementsModel->RemoveRow(row);
    ShowStock();
}

void TfrmStore::AddGroup()
{
    const qint64 id = TfrmGroup::AddNew(this);
    if (id <= 0)
        return;
    TGroupObject group;
    group.ID = id;
    group.Name = GroupName(db, id);
    SelectNode(treeModel->AddGroup(group));
    emit dataChanged();
}

void TfrmStore::EditGroup()
{
    const QModelIndex index = tvGoods->currentIndex();
    const TGroupObject *group = TStoreTreeModel::IsGroup(index) ? treeModel->Group(index) : nullptr;
    // The general group (ID 0 or less) cannot be edited, and a cancelled dialog changes nothing.
    if (!group || group->ID <= 0 || !TfrmGroup::Edit(this, group->ID))
        return;
    treeModel->SetGroupName(index, GroupName(db, group->ID));
    emit dataChanged();
}

void TfrmStore::DeleteGroup()
{
    const QModelIndex index = tvGoods->currentIndex();
    const TGroupObject *group = TStoreTreeModel::IsGroup(index) ? treeModel->Group(index) : nullptr;
    if (!group || group->ID <= 0)
        return;
    // A group that still counts goods is refused before asking, with the same message
    // TStoreArticles::DeleteGroup would give.
    if (group->Count > 0) {
        ShowSysMessage(kGroupHasGoods);
        return;
    }
    if (!AskSysConfirm(QStringLiteral("Изтриване на групата „%1“?").arg(group->Name)))
        return;
    TStoreArticles::DeleteGroup(db, *group);
    // The node is kept as a persistent index and the view's current index is cleared before
    // removal, so no current node sits in the rows being removed.
    const QPersistentModelIndex node(index);
    tvGoods->selectionModel()->clearCurrentIndex();
    treeModel->RemoveGroup(node);
    emit dataChanged();
}

void TfrmStore::AddArticle()
{
    const TGroupObject *group = treeModel->Group(tvGoods->currentIndex());
    if (!group)
        return;
    TfrmArticle editor(db, this);
    if (!editor.Open(0, group->ID) || editor.exec() != QDialog::Accepted)
        return;
    // dataChanged goes out as soon as the dialog is accepted, even when the saved article is a
    // service and will not appear in the tree.
    emit dataChanged();
    const std::optional<TArticleObject> article = TStoreArticles::Load(db, editor.ArticleID());
    if (!article || article->Service)
        return;
    const QModelIndex index = treeModel->AddArticle(*article);
    if (index.isValid())
        SelectNode(index);
}

void TfrmStore::EditArticle()
{
    const QModelIndex index = tvGoods->currentIndex();
    const TArticleObject *article = treeModel->Article(index);
    if (!article)
        return;
    const qint64 id = article->ID;
    const qint64 groupId = article->Group.ID;
    TfrmArticle editor(db, this);
    if (!editor.Open(id) || editor.exec() != QDialog::Accepted)
        return;
    emit dataChanged();
    const std::optional<TArticleObject> stored = TStoreArticles::Load(db, id);
    // If the article is gone or has moved to another group, its node cannot be patched in place,
    // so the whole tree is read again.
    if (!stored || stored->Group.ID != groupId) {
        ReloadTree();
        return;
    }
    treeModel->SetArticle(index, *stored);
    NodeSelected(index);
}

void TfrmStore::DeleteArticle()
{
    const QModelIndex index = tvGoods->currentIndex();
    const TArticleObject *article = treeModel->Article(index);
    if (!article
        || !AskSysConfirm(QStringLiteral("Изтриване на %1 „%2“ и движенията ѝ в склада?")
                              .arg(article->Service ? QStringLiteral("услугата") : QStringLiteral("стоката"),
                                   article->Name)))
        return;
    // The article and its store rows are deleted first, and the tree node is then removed the same
    // way as in DeleteGroup.
    TStoreArticles::DeleteArticle(db, article->ID);
    const QPersistentModelIndex node(index);
    tvGoods->selectionModel()->clearCurrentIndex();
    treeModel->RemoveArticle(node);
    emit dataChanged();
}
