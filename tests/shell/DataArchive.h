#pragma once

#include "Controls.h"

#include "interchange/BackupNames.h"
#include "shell/Backup.h"

#include <QPushButton>
#include <QSignalSpy>

// A data archive of the company as it is now, made through the backup window; empty when the
// window did not finish.
inline QString MakeDataArchive()
{
    TfrmBackup window(true, false);
    window.show();
    QSignalSpy accepted(&window, &QDialog::accepted);
    Control<QPushButton>(&window, "btnBackup")->click();
    if (!accepted.wait(60000))
        return {};
    const QString prefix = QStringLiteral("Вашият архив ");
    return BackupFolder() + window.Sentence().mid(prefix.size()).section(QLatin1Char(' '), 0, 0);
}
