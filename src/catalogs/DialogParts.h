#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QWidget;

// Small builders shared by the catalog dialogs.

// The dialog's title in large bold letters.
QLabel *DialogTitle(QWidget *parent, const QString &text);
// "Потвърждаване" (btnOK, the default button), "Отказ" (btnCancel, closes the dialog cancelled)
// and, with a help page, "Помощ" (btnHelp, opens that page). OK is left to the caller.
QDialogButtonBox *DialogButtons(QDialog *dialog, const QString &helpPage = QString());
QPushButton *OkButton(QDialogButtonBox *buttons);
// A narrow button with an arrow between two lists.
QPushButton *ArrowButton(QWidget *parent, const char *name, bool right);
