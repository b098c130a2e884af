/*
 * Wires the mouse and key input of the goods tree and the movements table to the page's entries.
 * Context menus are built anew on each request from the current node or row, so they hold only the
 * entries that fit it, and they are deleted after they close. TreeKey and MovementsKey return
 * whether they handled a key.
 */
#include "store/Store.h"

#include "app/Errors.h"
#include "store/StoreMovementsModel.h"
#include "store/StoreTreeModel.h"

#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QTreeView>

namespace {

// Each entry runs its work through Guarded. The connection's context object is the menu, so the
// connection ends when the menu is deleted, and a shortcut is set only when a key is given.
QAction *AddEntry(QMenu *menu, const QString &caption, const char *name, const std::function<void()> &run,
                  const QKeySequence &key = QKeySequence())
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (!key.isEmpty())
        action->setShortcut(key);
    QObject::connect(action, &QAction::triggered, menu, [run] { Guarded(run); });
    return action;
}

} // namespace

void TfrmStore::BuildActions()
{
    connect(tvGoods, &QTreeView::customContextMenuRequested, this, [this](const QPoint &pos) {
        // A click of any button selects the node first.
        const QModelIndex index = tvGoods->indexAt(pos);
        if (index.isValid())
            SelectNode(index);
        // TreeMenu reads tvGoods->currentIndex(), so the menu fits the clicked node; over empty
        // space the previous current node is kept.
        QMenu *menu = TreeMenu();
        menu->exec(tvGoods->viewport()->mapToGlobal(pos));
        // deleteLater frees the menu after exec returns, together with its entries and their
        // connections.
        menu->deleteLater();
    });
    connect(tvGoods, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        // A double click opens an entry for an article node; on a service, NewMovement does
        // nothing.
        if (TStoreTreeModel::IsArticle(index))
            Guarded([this] { NewMovement(true); });
    });
    connect(lvMovements, &QTableView::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu *menu = MovementsMenu();
        menu->exec(lvMovements->viewport()->mapToGlobal(pos));
        menu->deleteLater();
    });
    connect(lvMovements, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        Guarded([&] { EditMovement(index.row()); });
    });
}

QMenu *TfrmStore::TreeMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pmTree"));
    const QModelIndex index = tvGoods->currentIndex();
    const TGroupObject *group = TStoreTreeModel::IsGroup(index) ? treeModel->Group(index) : nullptr;
    const TArticleObject *article = treeModel->Article(index);
    // The entries follow the node. No node or a group allows a new group, and a group with ID
    // above 0 can also be edited and deleted. Any group takes a new article. An article can be
    // edited and deleted, and goods also get an entry and a write-off.
    if (!index.isValid() || group)
        AddEntry(menu, QStringLiteral("Добавяне на група"), "miAddGroup", [this] { AddGroup(); });
    if (group && group->ID > 0) {
        AddEntry(menu, QStringLiteral("Редакция на група"), "miEditGroup", [this] { EditGroup(); });
        AddEntry(menu, QStringLiteral("Изтриване на група"), "miDeleteGroup", [this] { DeleteGroup(); });
    }
    if (group) {
        menu->addSeparator();
        AddEntry(menu, QStringLiteral("Добавяне на стока"), "miAddArticle", [this] { AddArticle(); });
    }
    if (article) {
        menu->addSeparator();
        AddEntry(menu, QStringLiteral("Редакция на стока"), "miEditArticle", [this] { EditArticle(); });
        AddEntry(menu, QStringLiteral("Изтриване на стока"), "miDeleteArticle", [this] { DeleteArticle(); });
        if (!article->Service) {
            menu->addSeparator();
            AddEntry(menu, QStringLiteral("Вписване на количество"), "miIn", [this] { NewMovement(true); },
                     QKeySequence(Qt::Key_Insert));
            AddEntry(menu, QStringLiteral("Изписване на количество"), "miOut", [this] { NewMovement(false); },
                     QKeySequence(Qt::Key_Delete));
        }
    }
    if (group) {
        menu->addSeparator();
        // The caption is chosen from the state when the menu is built, and the entry sets the
        // opposite state.
        const bool expanded = tvGoods->isExpanded(index);
        AddEntry(menu, expanded ? QStringLiteral("Затваряне на група") : QStringLiteral("Отваряне на група"),
                 "miToggleGroup", [this, index, expanded] { tvGoods->setExpanded(index, !expanded); });
    }
    menu->addSeparator();
    AddEntry(menu, QStringLiteral("Масово отваряне"), "miExpandAll", [this] { SetExpanded(true); });
    AddEntry(menu, QStringLiteral("Масово затваряне"), "miCollapseAll", [this] { SetExpanded(false); });
    return menu;
}

QMenu *TfrmStore::MovementsMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pmMovements"));
    // The row is captured when the menu is built, so its entries act on the row that was selected
    // at the right click.
    const int row = SelectedMovement();
    if (row >= 0) {
        AddEntry(menu, QStringLiteral("Редакция на запис"), "miEditMovement", [this, row] { EditMovement(row); },
                 QKeySequence(Qt::Key_Return));
        AddEntry(menu, QStringLiteral("Изтриване на запис"), "miDeleteMovement", [this, row] { DeleteMovement(row); },
                 QKeySequence(Qt::Key_Delete));
    }
    // Entry and write-off need a loaded article, whether or not a row is selected.
    if (articleId > 0) {
        if (row >= 0)
            menu->addSeparator();
        AddEntry(menu, QStringLiteral("Вписване на количество"), "miMovementIn", [this] { NewMovement(true); });
        AddEntry(menu, QStringLiteral("Изписване на количество"), "miMovementOut", [this] { NewMovement(false); });
    }
    return menu;
}

void TfrmStore::SetExpanded(bool expanded)
{
    if (expanded)
        tvGoods->expandAll();
    else
        tvGoods->collapseAll();
}

bool TfrmStore::TreeKey(const QKeyEvent &event)
{
    const QModelIndex index = tvGoods->currentIndex();
    const TArticleObject *article = treeModel->Article(index);
    const bool goods = article && !article->Service;
    // Plus and Minus act only from the keypad, so the main keyboard's plus and minus are not
    // consumed.
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Insert:
        if (goods)
            NewMovement(true);
        return goods;
    case Qt::Key_Plus:
        if (keypad && goods)
            NewMovement(true);
        return keypad && goods;
    case Qt::Key_Minus:
        if (keypad && goods)
            NewMovement(false);
        return keypad && goods;
    case Qt::Key_Delete:
        // On goods Delete is the write-off's key; deleting an article stays a menu entry, since it
        // takes all the article's movements with it.
        if (goods)
            NewMovement(false);
        else if (TStoreTreeModel::IsGroup(index) && treeModel->Group(index)->ID > 0)
            DeleteGroup();
        // Delete is always consumed on the tree, even when neither a good nor a deletable group is
        // current.
        return true;
    default:
        return false;
    }
}

bool TfrmStore::MovementsKey(const QKeyEvent &event)
{
    const int row = SelectedMovement();
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (row >= 0)
            EditMovement(row);
        // Return, Enter and Delete are consumed even when no row is selected.
        return true;
    case Qt::Key_Delete:
        if (row >= 0)
            DeleteMovement(row);
        return true;
    default:
        return false;
    }
}
