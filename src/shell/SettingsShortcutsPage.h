/*
 * Declares the shortcuts page with its list, labels, recording field and buttons, and exposes the
 * working copy through Shortcuts.
 */
#pragma once

#include "shell/SettingsPage.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Settings page 9, "Клавишни комбинации". The page edits a copy of the shortcuts; only Write
// hands it to the running program.
class TSettingsShortcutsPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsShortcutsPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

    // Returns the page's working copy, which can hold edits not yet passed on by Write.
    const QStringList &Shortcuts() const { return shortcuts; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CommandChosen();
    void ShowCommand();
    void Recorded(const QString &text);
    void Apply();
    void Remove();
    void RestoreDefaults();
    void UpdateDefaultsButton();

    // One text per slot in list order, empty for a slot without a shortcut.
    QStringList shortcuts;
    QListWidget *lstShortcuts = nullptr;
    QLabel *lblFunction = nullptr;
    QLabel *lblShortcut = nullptr;
    QPushButton *btnRemove = nullptr;
    QLineEdit *edtShortcut = nullptr;
    QPushButton *btnApply = nullptr;
    QLabel *lblWarning = nullptr;
    QPushButton *btnDefaults = nullptr;
};
