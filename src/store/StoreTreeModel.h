#pragma once

#include "domain/ArticleObject.h"
#include "domain/GroupObject.h"

#include <QAbstractItemModel>
#include <QList>

// The groups of the store window with their goods as children: the general group (id 0) first,
// then the groups by name. Nodes are counted in tree order (a group, then its goods), which is
// the order the search walks.
class TStoreTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;

    // Replaces everything with these groups, without goods.
    void SetGroups(const QList<TGroupObject> &groups);
    // Adds goods as last children of their groups; goods of a group that is not there are left
    // out. Returns how many were added.
    int AddArticles(const QList<TArticleObject> &articles);

    QModelIndex AddGroup(const TGroupObject &group);
    void RemoveGroup(const QModelIndex &index);
    void SetGroupName(const QModelIndex &index, const QString &name);
    QModelIndex AddArticle(const TArticleObject &article);
    void SetArticle(const QModelIndex &index, const TArticleObject &article);
    void RemoveArticle(const QModelIndex &index);

    static bool IsGroup(const QModelIndex &index);
    static bool IsArticle(const QModelIndex &index);
    const TGroupObject *Group(const QModelIndex &index) const;
    const TArticleObject *Article(const QModelIndex &index) const;
    // The group node of a group or article index.
    QModelIndex GroupIndex(const QModelIndex &index) const;
    int ArticleCount() const { return articleCount; }

    // Nodes in tree order.
    int NodeCount() const;
    QModelIndex NodeAt(int node) const;
    int NodeOf(const QModelIndex &index) const;
    // Whether the node is an article whose upper-cased name or code holds `upperText`.
    bool Matches(int node, const QString &upperText) const;

    static QString ArticleText(const QString &name);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    struct TGroupNode
    {
        TGroupObject group;
        QList<TArticleObject> articles;
    };

    // Position of the first node of every group; rebuilt after a change.
    void UpdateOffsets() const;
    int GroupRowOf(qint64 groupId) const;

    QList<TGroupNode> groups;
    int articleCount = 0;
    mutable QList<int> offsets;
    mutable bool offsetsDirty = true;
};
