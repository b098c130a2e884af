#pragma once

class TDB;

// Creates the indexes of the company database that it lacks: a file or server database made by
// an earlier build misses those added since. Cheap when they are all there. A failing index is
// logged and skipped: the database still works without it, only slower.
void CreateMissingIndexes(TDB &db);
