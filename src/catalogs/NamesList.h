#pragma once

#include "catalogs/NamesListLogic.h"

#include <QDialog>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TDB;

// The places, creators and persons dialog: names typed on the left join the active list on the
// right, one of them is the default; OK rewrites the table and stores the default.
class TfrmNamesList : public QDialog
{
    Q_OBJECT
public:
    TfrmNamesList(TDB &db, const TNamesListKind &kind, QWidget *parent = nullptr);

    // Reads the table; false when that failed (the error was handled).
    bool Load();
    // Loads and shows the dialog of the kind on the program's database; true when OK stored it.
    static bool Open(QWidget *parent, const TNamesListKind &kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AddEntries();
    void RemoveSelected();
    void ShowEntries();
    void UpdateButtons();
    void Confirm();

    TDB &db;
    const TNamesListKind &kind;
    TNamesListLogic logic;
    QPlainTextEdit *memEntry = nullptr;
    QPushButton *btnRight = nullptr;
    QPushButton *btnLeft = nullptr;
    QListWidget *lbList = nullptr;
    QComboBox *cbDefault = nullptr;
};
