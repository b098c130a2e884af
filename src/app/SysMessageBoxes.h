#pragma once

#include "app/Messages.h"

#include <QDialog>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;

// The three modal boxes of the program: a message, a yes/no question and the error report.
class TSysBox : public QDialog
{
    Q_OBJECT
public:
    TSysBox(const QSize &size, const QSize &labelSize, const QString &text, const QString &caption,
            QWidget *parent = nullptr);
    QLabel *lblMessage = nullptr;

protected:
    QHBoxLayout *buttons = nullptr;
};

class TfrmSysMessage : public TSysBox
{
    Q_OBJECT
public:
    TfrmSysMessage(const QString &text, const QString &caption, QWidget *parent = nullptr);
    QPushButton *btnOK = nullptr;
};

class TfrmSysConfirm : public TSysBox
{
    Q_OBJECT
public:
    // With cancel, "Не" ends the box with kAnswerNo and only "Отказ", Escape or closing the box
    // reject it; without, "Не" rejects as well.
    TfrmSysConfirm(const QString &text, const QString &caption, QWidget *parent = nullptr, bool withCancel = false);
    static constexpr int kAnswerNo = 2;
    QPushButton *btnYes = nullptr;
    QPushButton *btnNo = nullptr;
    QPushButton *btnCancel = nullptr;
};

class TfrmBugTracking : public TSysBox
{
    Q_OBJECT
public:
    explicit TfrmBugTracking(const QString &text, QWidget *parent = nullptr);
    QPushButton *btnOK = nullptr;
    QPushButton *btnSend = nullptr;

    // Sends the error to the maker; the button shows only when a sender is installed.
    static std::function<void(const QString &text)> SendErrorReport;
};

// Shows the boxes above modally; installed once the application has its windows.
class TWidgetMessenger : public TMessenger
{
public:
    void ShowMessage(const QString &text, const QString &caption) override;
    bool AskConfirm(const QString &text, const QString &caption) override;
    void ShowErrorReport(const QString &text) override;
    TAnswer AskYesNoCancel(const QString &text, const QString &caption) override;
};
