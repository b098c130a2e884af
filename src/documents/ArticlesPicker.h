#pragma once

#include "documents/PickerLogic.h"
#include "domain/ArticleObject.h"

// The articles picker's logic: the result is a copy of the chosen article, ready for a row.
// An article of a row of the picker's select (articles joined with measures_base); the quick
// look-up of the rows reads the same columns.
TArticleObject ReadArticleRow(TQuery &q);

class TArticlesPicker : public TPickerLogic
{
public:
    static constexpr qint64 kAllGroups = -1;

    QString Table() const override { return QStringLiteral("articles"); }
    QStringList Columns() const override;
    QStringList SortFieldCaptions() const override;
    int SortFieldOfColumn(int column) const override;

    // A group id, or kAllGroups; a letter search ignores it.
    qint64 GroupID = kAllGroups;
    // The document client's group: 0 and -1 mean every group.
    void SetClientGroup(qint64 group);
    // Whether the picker starts with a list: a search text or a group of its own.
    bool LoadsAtStart() const;

    void Load() override;
    void LoadHistory() override;
    // Deletes the articles with their store movements.
    void Delete(const QList<qint64> &ids) override;

    // The articles behind Entries and History, in the same order.
    QList<TArticleObject> Articles;
    QList<TArticleObject> HistoryArticles;

private:
    void Fill(TQuery &q, QList<TPickerEntry> &entries, QList<TArticleObject> &articles) const;
};
