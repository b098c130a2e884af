#pragma once

#include "domain/BackupObject.h"

#include <QList>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QTableWidget;

// The backups list page: the full archives and the open company's data archives, newest first.
// It restores, deletes and asks the main window to create archives.
class TfrmBackups : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmBackups(QWidget *parent = nullptr);

    void Fill();
    const QList<TBackupObject> &Backups() const { return backups; }
    // The selected archive, or nullptr.
    const TBackupObject *Selected() const;
    void SelectRow(int row);

    // The menu's entries, also reached by keys and clicks.
    void RestoreSelected();
    void DeleteSelected();

    // Opens the backup folder in the desktop's file browser; replaceable for tests.
    static std::function<void()> OpenFolder;

signals:
    void createArchive(bool full);
    // A data archive to restore; the page has refused full archives already.
    void restoreArchive(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ShowMenu(const QPoint &pos);
    void CellClicked(int row, int column);

    QTableWidget *lvBackups;
    QMenu *pmBackups;
    QAction *miRestore;
    QAction *miDelete;
    QList<TBackupObject> backups;
};
