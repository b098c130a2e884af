#pragma once

#include "catalogs/MeasuresLogic.h"

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class TDB;

// The units of measure dialog: units of the fixed list on the left join the company's units on
// the right; one of them, or "Брой", is the default.
class TfrmMeasures : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmMeasures(TDB &db, QWidget *parent = nullptr);

    // Reads the units; false when that failed (the error was handled).
    bool Load();
    // Loads and shows the dialog on the program's database; true when OK wrote something.
    static bool Open(QWidget *parent);

    // True after OK when the list or the default was written.
    bool Changed() const { return changed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AddSelected();
    void RemoveSelected();
    void ShowActive();
    void UpdateButtons();
    void Confirm();

    TDB &db;
    TMeasuresLogic logic;
    bool changed = false;
    QListWidget *lbBase = nullptr;
    QListWidget *lbMeasures = nullptr;
    QPushButton *btnRight = nullptr;
    QPushButton *btnLeft = nullptr;
    QComboBox *cbDefault = nullptr;
};
