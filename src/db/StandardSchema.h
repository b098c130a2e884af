#pragma once

class TDB;

// Files made by earlier builds declare their text columns with our own collation, which only our
// connections know: the stock sqlite3 shell and every other tool fail on them. This rebuilds each
// such table without it (SQLite's create-copy-drop-rename procedure), keeping every row, id,
// autoincrement counter, index, trigger and view, all in one transaction. Returns the number of
// tables rebuilt; 0 for a file that needs nothing.
int RebuildCollatedTables(TDB &db);
