/*
 * Keeps a picker's search text and sort state and does its database work on DB: marking a record
 * as chosen, and deleting records and then dropping them from Entries and History. The table, its
 * columns and the loading of the lists are left to subclasses.
 */
#include "documents/PickerLogic.h"

#include "db/DB.h"
#include "db/Transaction.h"

const QString &TPickerLogic::Alphabet()
{
    static const QString letters = QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЬЪЮЯ");
    return letters;
}

int TPickerLogic::LetterIndexAt(int x)
{
    if (x < 0)
        return -1;
    const int count = int(Alphabet().size());
    // For example, x = 45 gives 45 % 22 = 1, so letter 2; x = 42 gives 42 % 22 = 20, a gap, so -1.
    if (x >= count * 22)
        return count - 1;
    return x % 22 >= 20 ? -1 : x / 22;
}

void TPickerLogic::SetTypedText(const QString &text)
{
    // The leading "%" marks typed text, and an empty text clears the search.
    SearchText = text.isEmpty() ? QString() : QLatin1Char('%') + text;
}

void TPickerLogic::SetLetter(int letterIndex)
{
    if (letterIndex >= 0 && letterIndex < Alphabet().size())
        SearchText = Alphabet().at(letterIndex).toLower();
}

bool TPickerLogic::IsLetterSearch() const
{
    // Typed text always starts with "%" and so has at least two characters, which leaves a single
    // character other than "%" to SetLetter.
    return SearchText.size() == 1 && SearchText != QLatin1String("%");
}

QString TPickerLogic::TypedText() const
{
    return SearchText.startsWith(QLatin1Char('%')) ? SearchText.mid(1) : SearchText;
}

bool TPickerLogic::SortByColumn(int column)
{
    const int field = SortFieldOfColumn(column);
    if (field < 0)
        return false;
    SortField = field;
    // The direction flips on every click, even when the column differs from the one sorted before.
    Descending = !Descending;
    return true;
}

QString TPickerLogic::OrderBy(const QString &field) const
{
    return QStringLiteral(" ORDER BY ") + field + (Descending ? QStringLiteral(" DESC") : QString());
}

QString TPickerLogic::ChosenCondition(const QString &column) const
{
    // Older server data marks "never chosen" with a zero date.
    if (DB->IsMySQL())
        return QStringLiteral("(%1 IS NOT NULL AND %1 <> '0000-00-00')").arg(column);
    return QStringLiteral("(%1 IS NOT NULL)").arg(column);
}

void TPickerLogic::MarkChosen(qint64 id)
{
    // Table comes from the subclass, and the id is written into the statement as a number.
    DB->ExecuteSQL(QStringLiteral("UPDATE %1 SET choose_date = NOW() WHERE id = %2").arg(Table()).arg(id));
}

void TPickerLogic::Delete(const QList<qint64> &ids)
{
    // All the deletes run in one transaction, and the entries are dropped only after Commit
    // returns.
    TTransaction transaction(*DB);
    for (qint64 id : ids)
        DB->ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE id = %2").arg(Table()).arg(id));
    transaction.Commit();
    RemoveEntries(ids);
}

void TPickerLogic::RemoveEntries(const QList<qint64> &ids)
{
    // An entry goes from both lists when its ID is among the ids.
    const auto deleted = [&](const TPickerEntry &entry) { return ids.contains(entry.ID); };
    Entries.removeIf(deleted);
    History.removeIf(deleted);
}
