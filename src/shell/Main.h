#pragma once

#include <QMainWindow>

class QLabel;

// The program's main window: the frame that hosts the home page, the lists and the editors.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);

    // Shown again from the tray, from behind other windows or minimised, for a second start.
    void BringToFront();
    void UpdateTitles();

    QLabel *lblActiveCompany = nullptr;
    QLabel *lblDatabaseState = nullptr;

    // A note on the home page, for example that the company database is not available yet.
    void SetHomeNotice(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *lblNotice = nullptr;
};
