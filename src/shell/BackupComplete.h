#pragma once

#include <QDialog>

// "Архивирането приключи успешно!": what was written and a link to the backup folder.
class TfrmBackupComplete : public QDialog
{
    Q_OBJECT
public:
    TfrmBackupComplete(const QString &sentence, QWidget *parent = nullptr);
};
