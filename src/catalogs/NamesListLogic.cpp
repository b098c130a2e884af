/*
 * Keeps an editable copy of one names list and the index of its default entry. Load reads the
 * kind's table and picks the entry that equals the current default. AddLines, Remove and Choose
 * change only the copy in memory, and they keep chosen on the same entry or at -1. Save replaces
 * every row of the table with the entries in one transaction. It then stores the default, either
 * in the profile column or in the running company's settings. Nothing reaches the database before
 * Save.
 */
#include "catalogs/NamesListLogic.h"

#include "app/Companies.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <algorithm>

void TNamesListLogic::Load(TDB &db)
{
    entries.clear();
    TQuery &q = db.Query;
    q.Open(QStringLiteral("SELECT id, %1 FROM %2 ORDER BY id").arg(kind.column, kind.table));
    for (; !q.Eof(); q.Next())
        entries.append(q.FieldAsString(kind.column));
    q.Close();
    // The match is exact and case-sensitive; a default that no entry equals gives -1, so no entry
    // is chosen.
    chosen = int(entries.indexOf(CurrentDefault(kind)));
}

TNamesListLogic::TAddResult TNamesListLogic::AddLines(const QString &text)
{
    TAddResult result;
    // Trimming the whole text first drops blank lines at either end; each line is trimmed again
    // below, which also removes a trailing carriage return.
    const QStringList lines = text.trimmed().split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // With a lineLimit of 40, a 41-character line is reported in TooLong and never added.
        if (line.size() > kind.lineLimit) {
            result.TooLong.append(line);
            continue;
        }
        // Entries appended earlier in this same call are searched too, so the text "Alpha\nalpha"
        // appends "Alpha" once and the second line selects that row.
        const auto found = std::find_if(entries.cbegin(), entries.cend(), [&line](const QString &entry) {
            return QString::compare(entry, line, Qt::CaseInsensitive) == 0;
        });
        if (found != entries.cend()) {
            const int row = int(found - entries.cbegin());
            // A row named by several lines is listed in Selected only once.
            if (!result.Selected.contains(row))
                result.Selected.append(row);
            continue;
        }
        entries.append(line);
        // Only an entry added to a list that was empty becomes the default; adding to a non-empty
        // list with nothing chosen leaves chosen at -1.
        if (entries.size() == 1)
            chosen = 0;
    }
    return result;
}

void TNamesListLogic::Remove(QList<int> rows)
{
    // Rows are removed from the highest down so each removal leaves the lower rows still to remove
    // where they were. For example, rows {1, 3} with chosen 4 leave chosen at 3, then at 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) {
        // Rows outside the list are skipped.
        if (row < 0 || row >= entries.size())
            continue;
        entries.removeAt(row);
        if (chosen == row)
            chosen = -1;
        else if (chosen > row)
            --chosen;
    }
}

void TNamesListLogic::Choose(int index)
{
    // Any index outside the list, including -1, clears the default.
    chosen = index >= 0 && index < entries.size() ? index : -1;
}

void TNamesListLogic::Save(TDB &db)
{
    // This is empty when nothing is chosen.
    const QString value = ChosenText();
    {
        TTransaction transaction(db);
        db.ExecuteSQL(QStringLiteral("DELETE FROM %1").arg(kind.table));
        TQuery &q = db.AuxQuery;
        for (const QString &entry : entries) {
            q.SetSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (:%2)").arg(kind.table, kind.column));
            q.SetParam(kind.column, entry);
            q.Execute();
        }
        if (!kind.companyDefault)
            SetOptions(db, {kind.profileColumn}, {chosen >= 0 ? QVariant(value) : QVariant()}, {TFieldType::ftString});
        transaction.Commit();
    }
    // The stored copies are updated only after the block, so an exception thrown inside it skips
    // them.
    if (!kind.companyDefault) {
        CompanyProfile.*kind.profileDefault = value;
        return;
    }
    // A company kind with no valid running company stores no default at all.
    if (CurrentCompanyIndex < 0 || CurrentCompanyIndex >= Companies.size())
        return;
    TMyCompany &company = Companies[CurrentCompanyIndex];
    // The settings key is the company's EIK followed by settingSuffix.
    WriteSettingText(kMainSection, company.EIK + kind.settingSuffix, value);
    company.*kind.companyDefault = value;
}

QString TNamesListLogic::CurrentDefault(const TNamesListKind &kind)
{
    const QString profileValue = CompanyProfile.*kind.profileDefault;
    if (!kind.companyDefault)
        return profileValue;
    const TMyCompany *company = CurrentCompany();
    const QString own = company ? company->*kind.companyDefault : QString();
    // An empty company value falls back to the profile value.
    return own.isEmpty() ? profileValue : own;
}
