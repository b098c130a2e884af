#pragma once

#include <QString>

class TCommandHost;
class TCommandRegistry;

// The "Архиви" menu and its toolbar button: the backups list, data and full archives, restore,
// the backup folder; and the daily automatic archive of the document editor and the store page.
void RegisterBackupsCommands(TCommandRegistry &registry);

// Shows the backups list page, or fills the one shown again.
bool ShowBackupsPage(TCommandHost &host);
// The create window, then its report and the list; true when an archive was written.
bool CreateArchive(TCommandHost &host, bool data, bool full);
// The restore window for that archive (empty: chosen in the window); true when restored.
bool RestoreArchive(TCommandHost &host, const QString &archive);
