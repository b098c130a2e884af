#pragma once

#include <QString>

// Folders of the program; every one uses "/" and ends in "/".
extern QString AppDir;   // the program file's folder
extern QString LogDir;   // $XDG_DATA_HOME/velmorantis/: the log, first place of the settings file
extern QString DataDir;  // key data_path: settings file, logos, backups, dumps
extern QString DbDir;    // key db_path: company database files

// A folder as the program keeps it: "\" turned into "/", a trailing "/" added.
QString NormalizeDir(const QString &dir);
QString DefaultLogDir();

// The folder of the program's shared files (help pages) when it runs installed: bin/velmorantis
// beside share/velmorantis/. Empty when it runs from its build folder, which has none.
QString InstalledDataDir(const QString &appDir);
