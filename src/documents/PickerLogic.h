#pragma once

#include "documents/PickerEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

class TQuery;

// What the pickers share, without their widgets: the search text, the sort state, the matches
// and the history of the seven records chosen last, the choice and the delete. Works on DB.
class TPickerLogic
{
public:
    virtual ~TPickerLogic() = default;

    static constexpr int kHistorySize = 7;
    // The alphabet strip's letters, in order.
    static const QString &Alphabet();
    // The letter of the strip under x: cells of 22 pixels, a letter of 20 and a gap of 2;
    // -1 in a gap, the last letter right of the last cell.
    static int LetterIndexAt(int x);

    virtual QString Table() const = 0;
    virtual QStringList Columns() const = 0;
    // Captions of the sort fields, in the order of SortField.
    virtual QStringList SortFieldCaptions() const = 0;
    // The sort field of a list column; -1 when the column does not sort.
    virtual int SortFieldOfColumn(int column) const = 0;

    // The search text: empty, a typed text kept with "%" in front (contains), or one letter
    // of the strip kept alone (begins with).
    QString SearchText;
    void SetTypedText(const QString &text);
    void SetLetter(int letterIndex);
    bool IsLetterSearch() const;
    QString TypedText() const;

    int SortField = 0;
    bool Descending = false;
    // A click on a column heading: that column's field, the direction flipped. False when the
    // column does not sort.
    bool SortByColumn(int column);

    virtual void Load() = 0;
    virtual void LoadHistory() = 0;
    QList<TPickerEntry> Entries;
    QList<TPickerEntry> History;

    // The chosen record moves to the top of the history: its choose_date becomes now.
    void MarkChosen(qint64 id);
    // Deletes the records and drops their entries.
    virtual void Delete(const QList<qint64> &ids);

protected:
    QString OrderBy(const QString &field) const;
    // The condition of the history: chosen at least once.
    QString ChosenCondition(const QString &column) const;
    void RemoveEntries(const QList<qint64> &ids);
};
