#pragma once

#include "domain/IDObject.h"
#include "domain/Outcome.h"

#include <QList>

class TDB;

// The units of measure a company uses, chosen from the fixed list of units, and its default
// unit. A unit entry's ID is its unit code and its Name the text shown.
class TMeasuresLogic
{
public:
    // The fixed list (without unit 70, which is always offered first as the default), the units
    // in use, and the profile's default unit preselected when it is offered.
    void Load(TDB &db);

    const QList<TIDObject> &Base() const { return base; }
    const QList<TIDObject> &Active() const { return active; }
    // The default choices: "Брой (бр.)" first, then the active units.
    QStringList Choices() const;
    int Chosen() const { return chosen; }
    void Choose(int choice);

    // Adds the base rows not yet in use to the end of the active list. Returns the active rows
    // of every unit asked for, to be shown selected.
    QList<int> Add(const QList<int> &baseRows);
    // Removes the active rows from the last upwards; a unit that articles use stops it with the
    // message, and the units removed before it stay removed. A removed default falls back to
    // unit 70.
    TOutcome Remove(TDB &db, QList<int> activeRows);

    // The unit code of the chosen default.
    qint64 DefaultId() const;
    // Rewrites the table when the active list differs from the one shown at loading and stores
    // the default when it changed, in one transaction. Returns whether anything was written.
    bool Save(TDB &db);

private:
    QList<TIDObject> base;
    QList<TIDObject> active;
    QList<qint64> loadedIds;
    qint64 loadedDefault = 0;
    int chosen = 0;
};

inline const QString kMeasureInUseMessage =
    QStringLiteral("Тази мерна единица се използва от артикулите и не може да бъде изтрита!");
