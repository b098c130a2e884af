/*
 * Holds groups as top-level rows with their goods as children, and numbers every node in tree
 * order so the search can step through them. An index's internal id tells the two kinds apart: 0
 * for a group, and the group row + 1 for an article, which also lets parent() rebuild the group
 * index without a lookup. The offsets list holds each group's node number and is rebuilt lazily by
 * UpdateOffsets after any change that sets offsetsDirty. Every structural change is wrapped in
 * QAbstractItemModel's begin/end calls so attached views stay in step.
 */
#include "store/StoreTreeModel.h"

#include <QBrush>
#include <QFont>

#include <algorithm>

namespace {

// An article index keeps its group's row + 1; a group index keeps 0.
quintptr GroupTag(int groupRow)
{
    // Group row 0 maps to 1, so no article tag ever equals the group tag 0.
    return quintptr(groupRow) + 1;
}

} // namespace

void TStoreTreeModel::SetGroups(const QList<TGroupObject> &list)
{
    beginResetModel();
    groups.clear();
    for (const TGroupObject &group : list)
        groups.append({group, {}});
    // The total restarts at zero because the new groups come without goods.
    articleCount = 0;
    offsetsDirty = true;
    endResetModel();
}

int TStoreTreeModel::GroupRowOf(qint64 groupId) const
{
    // A linear scan; if two groups share an id, the first one wins.
    for (int i = 0; i < groups.size(); ++i) {
        if (groups[i].group.ID == groupId)
            return i;
    }
    return -1;
}

int TStoreTreeModel::AddArticles(const QList<TArticleObject> &articles)
{
    int added = 0;
    int i = 0;
    // The loader reads goods by group, so each run of one group's goods is one insertion.
    while (i < articles.size()) {
        const qint64 groupId = articles[i].Group.ID;
        int end = i + 1;
        // A run ends at the first article of another group. Goods of one group that are not
        // adjacent form separate runs, and each run is appended at the end of that group.
        while (end < articles.size() && articles[end].Group.ID == groupId)
            ++end;
        // A run whose group is not present is skipped and left out of the returned count.
        const int row = GroupRowOf(groupId);
        if (row >= 0) {
            TGroupNode &node = groups[row];
            const int first = int(node.articles.size());
            // Rows are inserted after the group's current children: a group with 3 goods and a run
            // of 2 gets rows 3 and 4.
            beginInsertRows(index(row, 0), first, first + (end - i) - 1);
            for (int k = i; k < end; ++k)
                node.articles.append(articles[k]);
            // The group's own Count is kept equal to its number of children.
            node.group.Count += end - i;
            articleCount += end - i;
            added += end - i;
            offsetsDirty = true;
            endInsertRows();
        }
        i = end;
    }
    return added;
}

QModelIndex TStoreTreeModel::AddGroup(const TGroupObject &group)
{
    // The new group is appended at the end, not placed by name.
    const int row = int(groups.size());
    beginInsertRows(QModelIndex(), row, row);
    groups.append({group, {}});
    offsetsDirty = true;
    endInsertRows();
    return index(row, 0);
}

void TStoreTreeModel::RemoveGroup(const QModelIndex &index)
{
    if (!IsGroup(index))
        return;
    beginRemoveRows(QModelIndex(), index.row(), index.row());
    // The group's goods leave the total as well, so NodeCount stays right.
    articleCount -= int(groups[index.row()].articles.size());
    groups.removeAt(index.row());
    offsetsDirty = true;
    endRemoveRows();
}

void TStoreTreeModel::SetGroupName(const QModelIndex &index, const QString &name)
{
    if (!IsGroup(index))
        return;
    groups[index.row()].group.Name = name;
    emit dataChanged(index, index);
}

QModelIndex TStoreTreeModel::AddArticle(const TArticleObject &article)
{
    const int row = GroupRowOf(article.Group.ID);
    if (row < 0)
        return {};
    // Goes through AddArticles so counts, offsets and insert signals match the bulk path; the new
    // article is its group's last child.
    AddArticles({article});
    return index(int(groups[row].articles.size()) - 1, 0, index(row, 0));
}

void TStoreTreeModel::SetArticle(const QModelIndex &index, const TArticleObject &article)
{
    if (!IsArticle(index))
        return;
    // internalId - 1 is the group row that the tag encodes.
    groups[int(index.internalId() - 1)].articles[index.row()] = article;
    emit dataChanged(index, index);
}

void TStoreTreeModel::RemoveArticle(const QModelIndex &index)
{
    if (!IsArticle(index))
        return;
    const int groupRow = int(index.internalId() - 1);
    beginRemoveRows(index.parent(), index.row(), index.row());
    groups[groupRow].articles.removeAt(index.row());
    --groups[groupRow].group.Count;
    --articleCount;
    offsetsDirty = true;
    endRemoveRows();
}

bool TStoreTreeModel::IsGroup(const QModelIndex &index)
{
    return index.isValid() && index.internalId() == 0;
}

bool TStoreTreeModel::IsArticle(const QModelIndex &index)
{
    return index.isValid() && index.internalId() != 0;
}

const TGroupObject *TStoreTreeModel::Group(const QModelIndex &index) const
{
    const QModelIndex group = GroupIndex(index);
    // The pointer refers to the model's own storage and is valid only until the next change.
    return group.isValid() ? &groups[group.row()].group : nullptr;
}

const TArticleObject *TStoreTreeModel::Article(const QModelIndex &index) const
{
    return IsArticle(index) ? &groups[int(index.internalId() - 1)].articles[index.row()] : nullptr;
}

QModelIndex TStoreTreeModel::GroupIndex(const QModelIndex &index) const
{
    if (IsGroup(index))
        return index;
    return IsArticle(index) ? index.parent() : QModelIndex();
}

void TStoreTreeModel::UpdateOffsets() const
{
    if (!offsetsDirty)
        return;
    // Example: groups holding 2 goods and 0 goods number their nodes 0, 1, 2 and 3, giving offsets
    // [0, 3].
    offsets.resize(groups.size());
    int node = 0;
    for (int i = 0; i < groups.size(); ++i) {
        offsets[i] = node;
        // Each group adds one node for itself plus one for each child, so the offsets strictly
        // increase.
        node += 1 + int(groups[i].articles.size());
    }
    offsetsDirty = false;
}

int TStoreTreeModel::NodeCount() const
{
    return int(groups.size()) + articleCount;
}

QModelIndex TStoreTreeModel::NodeAt(int node) const
{
    if (node < 0 || node >= NodeCount())
        return {};
    UpdateOffsets();
    // upper_bound finds the first group that starts after node, and the group before it holds
    // node. With offsets [0, 3], node 2 gives group row 0 and child 2, which is article row 1.
    // Node 3 gives group row 1 and child 0, the group itself.
    const int groupRow = int(std::upper_bound(offsets.cbegin(), offsets.cend(), node) - offsets.cbegin()) - 1;
    const int child = node - offsets[groupRow];
    return child == 0 ? index(groupRow, 0) : index(child - 1, 0, index(groupRow, 0));
}

int TStoreTreeModel::NodeOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return -1;
    UpdateOffsets();
    // The reverse of NodeAt: an article's node is its group's offset + 1 + its row.
    return IsGroup(index) ? offsets[index.row()] : offsets[int(index.internalId() - 1)] + 1 + index.row();
}

bool TStoreTreeModel::Matches(int node, const QString &upperText) const
{
    const TArticleObject *article = Article(NodeAt(node));
    // Group nodes never match, because Article returns null for them.
    return article && (article->Name.toUpper().contains(upperText) || article->Code.toUpper().contains(upperText));
}

QString TStoreTreeModel::ArticleText(const QString &name)
{
    // A name longer than 38 characters is cut to 38 plus an ellipsis; data then offers the full
    // name as a tool tip.
    return name.size() > 38 ? name.left(38) + QStringLiteral("...") : name;
}

QModelIndex TStoreTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    // Top-level rows carry tag 0, which marks them as groups.
    if (!parent.isValid())
        return row < groups.size() ? createIndex(row, 0, quintptr(0)) : QModelIndex();
    // Only groups have children; an article parent or a row out of range gives an invalid index.
    if (!IsGroup(parent) || row >= groups[parent.row()].articles.size())
        return {};
    return createIndex(row, 0, GroupTag(parent.row()));
}

QModelIndex TStoreTreeModel::parent(const QModelIndex &child) const
{
    if (!IsArticle(child))
        return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int TStoreTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(groups.size());
    // Goods have no children.
    return IsGroup(parent) ? int(groups[parent.row()].articles.size()) : 0;
}

int TStoreTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TStoreTreeModel::data(const QModelIndex &index, int role) const
{
    if (IsGroup(index)) {
        const TGroupObject &group = groups[index.row()].group;
        if (role == Qt::DisplayRole)
            return group.ID == 0 ? QStringLiteral(" Обща (служебна) група ") : QLatin1Char(' ') + group.Name + QLatin1Char(' ');
        if (role == Qt::FontRole) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    }
    const TArticleObject *article = Article(index);
    if (!article)
        return {};
    if (role == Qt::DisplayRole)
        return ArticleText(article->Name);
    if (role == Qt::ToolTipRole && article->Name.size() > 38)
        return article->Name;
    // Services are painted grey.
    if (role == Qt::ForegroundRole && article->Service)
        return QBrush(Qt::gray);
    return {};
}
