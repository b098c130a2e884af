#pragma once

#include <QList>
#include <QString>

class TDB;

// Creates the indexes of the company database that it lacks: a file or server database made by
// an earlier build misses those added since. Cheap when they are all there. A failing index is
// logged and skipped: the database still works without it, only slower.
void CreateMissingIndexes(TDB &db);

// One index of a server database, from the index script.
struct TServerIndex
{
    QString Table;
    QString Name;
    QString Definition; // "[UNIQUE ]INDEX name (columns)", as written inside a CREATE TABLE
    QString Statement;  // the CREATE INDEX statement
};

QList<TServerIndex> ServerIndexes();
