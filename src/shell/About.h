#pragma once

#include <QDialog>

#include <functional>

// "За програмата": the program's and the database's versions, and the way to the system
// information and the terms of the settings window.
class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    // Passed on to the settings window it opens.
    std::function<void()> shortcutsChanged;
    // Called after a settings window opened from here was closed, so that the main window
    // shows what changed.
    std::function<void()> settingsClosed;

private:
    void OpenSettings(int page);
};
