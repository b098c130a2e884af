#pragma once

#include "catalogs/NamesListKind.h"

#include <QList>
#include <QStringList>

class TDB;

// The entries of a places, creators or persons dialog and its default, as the user edits them.
class TNamesListLogic
{
public:
    explicit TNamesListLogic(const TNamesListKind &kind) : kind(kind) {}

    // What one press of the right arrow did.
    struct TAddResult
    {
        QList<int> Selected;  // entries that were listed already, in any case of letters
        QStringList TooLong;  // lines longer than the column holds, not added
    };

    // The rows of the table in table order; the default is the entry equal to the current one.
    void Load(TDB &db);
    // Each trimmed, non-blank line of the text: an entry equal to it without regard to case is
    // selected, any other line appended. An entry added to an empty list becomes the default.
    TAddResult AddLines(const QString &text);
    // Removes the rows given in any order; a removed default leaves none chosen.
    void Remove(QList<int> rows);
    void Choose(int index);

    const QStringList &Entries() const { return entries; }
    // The index of the default entry; -1 for none.
    int Chosen() const { return chosen; }
    QString ChosenText() const { return chosen >= 0 ? entries[chosen] : QString(); }

    // Rewrites the table with the entries in one transaction, then stores the default. On an
    // error nothing of the table or the default has changed.
    void Save(TDB &db);

    // The default a dialog of the kind opens with.
    static QString CurrentDefault(const TNamesListKind &kind);

private:
    const TNamesListKind &kind;
    QStringList entries;
    int chosen = -1;
};
