/*
 * Builds the shortcuts page: a list with one row per slot, labels for the chosen slot's shortcut,
 * a read-only field that records a key press through an event filter, and buttons to apply, remove
 * and restore. Fill copies SysSettings.shortcuts into the page's own list, and every edit changes
 * only that copy. The ShortcutList helpers find and settle clashes between slots. Write puts the
 * copy back into SysSettings and into the settings file as comma text. After each change
 * ShowCommand redraws the labels and UpdateDefaultsButton refreshes the restore button.
 */
#include "shell/SettingsShortcutsPage.h"

#include "app/CommaText.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "shell/ShortcutList.h"
#include "shell/ShortcutText.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSettingsShortcutsPage::TSettingsShortcutsPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgShortcuts"));

    lstShortcuts = new QListWidget(this);
    lstShortcuts->setObjectName(QStringLiteral("lstShortcuts"));
    // The row index is used as the slot index into shortcuts throughout the page.
    for (int slot = 0; slot < kShortcutCount; ++slot)
        lstShortcuts->addItem(ShortcutName(slot));

    lblFunction = new QLabel(this);
    lblFunction->setObjectName(QStringLiteral("lblFunction"));
    lblFunction->setWordWrap(true);
    lblShortcut = new QLabel(this);
    lblShortcut->setObjectName(QStringLiteral("lblShortcut"));
    btnRemove = new QPushButton(QStringLiteral("Премахване"), this);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));

    auto *newLabel = new QLabel(QStringLiteral("Нова клавишна комбинация:"), this);
    edtShortcut = new QLineEdit(this);
    edtShortcut->setObjectName(QStringLiteral("edtShortcut"));
    // Read-only, so typed keys insert no characters; eventFilter writes the text of the pressed
    // shortcut itself.
    edtShortcut->setReadOnly(true);
    edtShortcut->setPlaceholderText(QStringLiteral("натиснете клавишите"));
    edtShortcut->installEventFilter(this);
    btnApply = new QPushButton(QStringLiteral("Прилагане"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    // Recorded enables Apply only once a non-empty shortcut has been pressed.
    btnApply->setEnabled(false);
    lblWarning = new QLabel(this);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setWordWrap(true);
    lblWarning->setStyleSheet(QStringLiteral("color: #c00000;"));
    btnDefaults = new QPushButton(QStringLiteral("Системно възстановяване"), this);
    btnDefaults->setObjectName(QStringLiteral("btnDefaults"));

    auto *edit = new QGridLayout;
    edit->addWidget(lblFunction, 0, 0, 1, 3);
    edit->addWidget(lblShortcut, 1, 0, 1, 2);
    edit->addWidget(btnRemove, 1, 2);
    edit->addWidget(newLabel, 2, 0);
    edit->addWidget(edtShortcut, 2, 1);
    edit->addWidget(btnApply, 2, 2);
    edit->addWidget(lblWarning, 3, 0, 1, 3);
    edit->setColumnStretch(1, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnDefaults);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstShortcuts, 1);
    layout->addLayout(edit);
    layout->addLayout(bottom);

    connect(lstShortcuts, &QListWidget::currentRowChanged, this, &TSettingsShortcutsPage::CommandChosen);
    connect(btnApply, &QPushButton::clicked, this, &TSettingsShortcutsPage::Apply);
    connect(btnRemove, &QPushButton::clicked, this, &TSettingsShortcutsPage::Remove);
    connect(btnDefaults, &QPushButton::clicked, this, &TSettingsShortcutsPage::RestoreDefaults);
}

QString TSettingsShortcutsPage::Explanation() const
{
    return QStringLiteral("Изберете операция от списъка и натиснете в полето \"Нова клавишна комбинация\" "
                          "клавишите, с които искате да я извиквате.");
}

void TSettingsShortcutsPage::Fill()
{
    shortcuts = SysSettings.shortcuts;
    // If row 0 was already current, setCurrentRow emits no currentRowChanged, so CommandChosen is
    // called directly to clear the field and redraw the labels.
    lstShortcuts->setCurrentRow(0);
    CommandChosen();
    UpdateDefaultsButton();
}

std::optional<TSettingsFailure> TSettingsShortcutsPage::Write()
{
    SysSettings.shortcuts = shortcuts;
    WriteSettingText(kMainSection, QStringLiteral("shortcuts"), ToCommaText(shortcuts));
    return std::nullopt;
}

void TSettingsShortcutsPage::CommandChosen()
{
    edtShortcut->clear();
    // An empty text disables Apply and clears the clash warning.
    Recorded(QString());
    ShowCommand();
}

void TSettingsShortcutsPage::ShowCommand()
{
    const int slot = lstShortcuts->currentRow();
    // value gives an empty text for a row outside the list, such as -1 with nothing selected, so
    // that case shows as having no shortcut.
    const QString text = shortcuts.value(slot);
    lblFunction->setText(QStringLiteral("Бърз достъп по функцията \"%1\"").arg(ShortcutName(slot)));
    // The stored text goes through ShortcutFromText, so a text that does not parse is shown as
    // none and hides Remove, just like an empty one.
    const QString shown = ShortcutFromText(text).toString(QKeySequence::NativeText);
    lblShortcut->setText(QStringLiteral("можете да получите чрез: ")
                         + (shown.isEmpty() ? QStringLiteral("- няма -") : shown));
    btnRemove->setVisible(!shown.isEmpty());
}

bool TSettingsShortcutsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtShortcut && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Tab still moves on, so the field cannot trap the focus.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        // A modifier alone, Delete or an unnamed key gives an empty text, which clears the field
        // and disables Apply; returning true swallows the key so the line edit does nothing else
        // with it.
        const QString text = ShortcutTextOfKey(key->key(), key->modifiers());
        edtShortcut->setText(text);
        Recorded(text);
        return true;
    }
    return TSettingsPage::eventFilter(watched, event);
}

void TSettingsShortcutsPage::Recorded(const QString &text)
{
    btnApply->setEnabled(!text.isEmpty());
    // The current row is excluded, so pressing the slot's own shortcut again raises no warning; an
    // empty text matches no slot and yields -1.
    const int owner = ShortcutOwner(shortcuts, text, lstShortcuts->currentRow());
    lblWarning->setText(owner < 0 ? QString()
                                  : QStringLiteral("Внимание, този запис вече се използва за операция \"%1\"!")
                                        .arg(ShortcutName(owner)));
}

void TSettingsShortcutsPage::Apply()
{
    const int slot = lstShortcuts->currentRow();
    const QString text = edtShortcut->text();
    if (slot < 0 || text.isEmpty())
        return;
    // A clash is only confirmed here; AssignShortcut then clears the other slot that had the
    // shortcut.
    if (ShortcutOwner(shortcuts, text, slot) >= 0
        && !AskSysConfirm(QStringLiteral("Сигурни ли сте, че желаете да презапишете клавишната комбинация?")))
        return;
    AssignShortcut(shortcuts, slot, text);
    lblWarning->clear();
    ShowCommand();
    btnApply->setEnabled(false);
    UpdateDefaultsButton();
}

void TSettingsShortcutsPage::Remove()
{
    const int slot = lstShortcuts->currentRow();
    if (slot < 0)
        return;
    shortcuts[slot].clear();
    // Recorded re-evaluates the text still pending in the field, so Apply and the warning match
    // the edited copy.
    Recorded(edtShortcut->text());
    ShowCommand();
    UpdateDefaultsButton();
}

void TSettingsShortcutsPage::RestoreDefaults()
{
    // The defaults replace the whole working copy, which reaches the program only when Write runs.
    shortcuts = DefaultShortcuts();
    Recorded(edtShortcut->text());
    ShowCommand();
    UpdateDefaultsButton();
}

void TSettingsShortcutsPage::UpdateDefaultsButton()
{
    // Enabled only while the copy differs from the defaults as parsed shortcuts.
    btnDefaults->setEnabled(!IsDefaultShortcuts(shortcuts));
}
