/*
 * Finds articles for the filter field by walking the tree model's node numbers. `last` holds the
 * node of the latest hit, so Forward, Backward and HasNext continue from it, while First starts
 * over from the first node.
 */
#include "store/StoreSearch.h"

#include "store/StoreTreeModel.h"

int TStoreSearch::Walk(const QString &upperText, int from, int step, int count) const
{
    const int nodes = model.NodeCount();
    if (upperText.isEmpty() || nodes == 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        // The double modulo keeps the node in range for a negative step: from -1 over 5 nodes
        // gives ((-1 % 5) + 5) % 5 = 4.
        const int node = ((from + step * i) % nodes + nodes) % nodes;
        if (model.Matches(node, upperText))
            return node;
    }
    return -1;
}

int TStoreSearch::Found(int node)
{
    // A miss leaves the previous hit in place.
    if (node >= 0)
        last = node;
    return node;
}

int TStoreSearch::First(const QString &text)
{
    last = -1;
    const QString upper = text.toUpper();
    return Found(Walk(upper, 0, 1, model.NodeCount()));
}

bool TStoreSearch::HasNext(const QString &text) const
{
    const int from = last + 1;
    // Counting only up to the end means this check never wraps. With last 3 of 5 nodes it checks
    // node 4 alone; with last -1 it checks the whole tree.
    return Walk(text.toUpper(), from, 1, model.NodeCount() - from) >= 0;
}

int TStoreSearch::Forward(const QString &text)
{
    const int nodes = model.NodeCount();
    // Walking all nodes from last + 1 wraps round to the last hit itself, so a single match is
    // found again rather than lost.
    const int from = last >= 0 && last < nodes ? last + 1 : 0;
    return Found(Walk(text.toUpper(), from, 1, nodes));
}

int TStoreSearch::Backward(const QString &text)
{
    const int nodes = model.NodeCount();
    // With last 0, from becomes -1, which Walk wraps to the final node.
    const int from = last >= 0 && last < nodes ? last - 1 : nodes - 1;
    return Found(Walk(text.toUpper(), from, -1, nodes));
}
