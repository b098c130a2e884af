/*
 * Declares the page for the log, the automatic backup and the database repair as a TSettingsPage
 * with the usual Fill, Write and Explanation overrides. The widget pointers stay null until the
 * widgets are built. The private members handle choosing a directory, repairing the databases,
 * testing the automatic backup with its result in TestFinished, and sending the log.
 */
#pragma once

#include "shell/SettingsPage.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TBackupTask;
class TSupportMail;

// Settings page 13, "Защита на данни": the log, the automatic backup and the database repair.
class TSettingsSecurityPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsSecurityPage(QWidget *parent = nullptr);
    ~TSettingsSecurityPage() override;

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

private:
    void ChooseDirectory();
    void RepairDatabases();
    void TestAutoBackup();
    void TestFinished(bool ok, const QString &errorClass, const QString &errorMessage);
    void SendLog();

    QCheckBox *cbLogFile = nullptr;
    QLineEdit *edtServiceMail = nullptr;
    QPushButton *btnAutoBackupTest = nullptr;
    TBackupTask *testTask = nullptr;
    QCheckBox *cbCreateDBAutoBackup = nullptr;
    QLineEdit *edtServiceDirectory = nullptr;
    QPushButton *btnServiceDirectory = nullptr;
    QPushButton *btnSendLog = nullptr;
    TSupportMail *logMail = nullptr;
    QPushButton *btnRepear = nullptr;
    QCheckBox *cbDBRepair = nullptr;
};
