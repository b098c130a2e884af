#pragma once

#include <QString>

class TStoreTreeModel;

// The search of the store window's filter field over the tree's nodes: articles whose name or
// code holds the text, whatever its case. Every walk visits each node at most once, so a text
// that matches nothing ends the search without a selection.
class TStoreSearch
{
public:
    explicit TStoreSearch(const TStoreTreeModel &model) : model(model) {}

    // The node found last; -1 before the first find.
    int Last() const { return last; }
    void Reset() { last = -1; }

    // Typing: the first match from the first node.
    int First(const QString &text);
    // Whether another match follows the last one found.
    bool HasNext(const QString &text) const;
    // From the node after the last found one to the end, then again from the first node.
    int Forward(const QString &text);
    // From the node before the last found one to the first, then again from the last node.
    int Backward(const QString &text);

private:
    // The first match walking from `from` by `step` (1 or -1) over at most `count` nodes,
    // wrapping at either end; -1 when none.
    int Walk(const QString &upperText, int from, int step, int count) const;
    int Found(int node);

    const TStoreTreeModel &model;
    int last = -1;
};
