/*
 * Loads the company's units from the measures table against the fixed measures_base list, keeps an
 * edited active list and a chosen default in memory, and writes back only what differs from what
 * was loaded. Load must run first, because it fills base, active, loadedIds, chosen and
 * loadedDefault, which Add, Remove, Choose and Save then work on. chosen indexes Choices(): 0 is
 * the piece entry, which stands for kDefaultMeasureId, and n is active[n-1]. After a successful
 * write, Save makes the written state the new snapshot.
 */
#include "catalogs/MeasuresLogic.h"

#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <algorithm>

namespace {

const QString kPieceText = QStringLiteral("Брой (бр.)");

// Linear search for the first row whose ID matches. It returns -1 when there is none, and Add and
// Load rely on that value.
int IndexOfId(const QList<TIDObject> &list, qint64 id)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].ID == id)
            return i;
    }
    return -1;
}

} // namespace

void TMeasuresLogic::Load(TDB &db)
{
    base.clear();
    active.clear();
    QList<qint64> inUse;
    TQuery &q = db.Query;
    // The codes in use are collected first so the pass over base below can mark them active.
    q.Open(QStringLiteral("SELECT measure_id FROM measures"));
    for (; !q.Eof(); q.Next())
        inUse.append(q.FieldAsInteger(QStringLiteral("measure_id")));
    q.Close();
    // The default code is kept out of base, so it is never listed or stored as an active unit and
    // is represented only by choice 0. The database's collated name order is used, with ties
    // broken by code.
    q.Open(QStringLiteral("SELECT measure_id, measure, abbrev_bg FROM measures_base WHERE measure_id <> %1 "
                          "ORDER BY %2, measure_id")
               .arg(kDefaultMeasureId)
               .arg(db.Collated(QStringLiteral("measure"))));
    for (; !q.Eof(); q.Next()) {
        const TIDObject unit{q.FieldAsInteger(QStringLiteral("measure_id")),
                             q.FieldAsString(QStringLiteral("measure")) + QStringLiteral(" (")
                                 + q.FieldAsString(QStringLiteral("abbrev_bg")) + QLatin1Char(')')};
        base.append(unit);
        // active therefore follows base order, and a code in measures with no base row, or equal
        // to the default code, is dropped.
        if (inUse.contains(unit.ID))
            active.append(unit);
    }
    q.Close();
    // What the user saw: the same units in another table order are no change.
    loadedIds.clear();
    for (const TIDObject &unit : active)
        loadedIds.append(unit.ID);
    // When the profile's default is not active, IndexOfId gives -1 and chosen becomes 0. If the
    // default is active[2], chosen becomes 3.
    chosen = IndexOfId(active, CompanyProfile.measure_id) + 1;
    loadedDefault = DefaultId();
}

QStringList TMeasuresLogic::Choices() const
{
    QStringList choices = {kPieceText};
    for (const TIDObject &unit : active)
        choices.append(unit.Name);
    return choices;
}

void TMeasuresLogic::Choose(int choice)
{
    // Any value outside 0..active.size(), such as the -1 a combo box reports with no current item,
    // falls back to the piece entry.
    chosen = choice >= 0 && choice <= active.size() ? choice : 0;
}

QList<int> TMeasuresLogic::Add(const QList<int> &baseRows)
{
    QList<int> rows;
    // Invalid rows are skipped and units already active are not appended again. Each active row is
    // returned once: with two active units and baseRows {3, 3} for an inactive unit, one unit is
    // appended and {2} is returned.
    for (int row : baseRows) {
        if (row < 0 || row >= base.size())
            continue;
        int at = IndexOfId(active, base[row].ID);
        if (at < 0) {
            active.append(base[row]);
            at = int(active.size()) - 1;
        }
        if (!rows.contains(at))
            rows.append(at);
    }
    return rows;
}

TOutcome TMeasuresLogic::Remove(TDB &db, QList<int> activeRows)
{
    // Descending order keeps the indices still to remove valid after each removeAt, and unique
    // then drops repeated rows.
    std::sort(activeRows.begin(), activeRows.end(), std::greater<int>());
    activeRows.erase(std::unique(activeRows.begin(), activeRows.end()), activeRows.end());
    for (int row : activeRows) {
        if (row < 0 || row >= active.size())
            continue;
        TQuery &q = db.Query;
        q.Open(QStringLiteral("SELECT COUNT(id) AS measures FROM articles WHERE measure_id = %1").arg(active[row].ID));
        const qint64 uses = q.FieldAsInteger(QStringLiteral("measures"));
        q.Close();
        // The first used unit stops the loop. Units removed before it stay out of active, but they
        // leave the table only when Save runs.
        if (uses > 0)
            return TOutcome::Failed(kMeasureInUseMessage);
        active.removeAt(row);
        // Keeps chosen on the same unit. With chosen 3 (active[2]), removing row 0 gives 2, and
        // removing row 2 gives 0.
        if (chosen == row + 1)
            chosen = 0;
        else if (chosen > row + 1)
            --chosen;
    }
    return TOutcome::Done();
}

qint64 TMeasuresLogic::DefaultId() const
{
    return chosen > 0 ? active[chosen - 1].ID : kDefaultMeasureId;
}

bool TMeasuresLogic::Save(TDB &db)
{
    QList<qint64> ids;
    for (const TIDObject &unit : active)
        ids.append(unit.ID);
    // QList equality is order-sensitive, so the same codes in another order count as a change.
    const bool listChanged = ids != loadedIds;
    const qint64 defaultId = DefaultId();
    const bool defaultChanged = defaultId != loadedDefault;
    if (!listChanged && !defaultChanged)
        return false;
    {
        // Commit is reached only after every write. The snapshot and the profile are updated after
        // this block, so a throw from a write leaves them unchanged.
        TTransaction transaction(db);
        if (listChanged) {
            // The list is rewritten whole: every row is deleted, then one row is inserted per
            // active code in active order.
            db.ExecuteSQL(QStringLiteral("DELETE FROM measures"));
            for (qint64 id : ids)
                db.ExecuteSQL(QStringLiteral("INSERT INTO measures (measure_id) VALUES (%1)").arg(id));
        }
        if (defaultChanged)
            SetOptions(db, {QStringLiteral("measure_id")}, {defaultId}, {TFieldType::ftInteger});
        transaction.Commit();
    }
    loadedIds = ids;
    loadedDefault = defaultId;
    // Keeps the in-memory profile in step with the stored option, so the next Load preselects the
    // new default.
    if (defaultChanged)
        CompanyProfile.measure_id = defaultId;
    return true;
}
