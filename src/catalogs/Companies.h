#pragma once

#include "catalogs/CompaniesEdit.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

// "МОИТЕ ФИРМИ": the extra companies of the installation, added, renamed and removed; nothing
// changes outside the window before "Потвърждаване".
class TfrmCompanies : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCompanies(QWidget *parent = nullptr);

    // Shows the window for the companies of now; true after "Потвърждаване" changed them.
    static bool Execute(QWidget *parent, const std::function<void()> &help);

    // Fills the list from Companies.
    void Load();
    void SetHelp(const std::function<void()> &help) { openHelp = help; }
    const TCompaniesEdit &Edit() const { return edit; }

private:
    void AddClicked();
    void EditClicked();
    void DeleteClicked();
    void ListDoubleClicked();
    void Confirm();
    void LeaveEditMode();
    void ShowList(int select);
    void UpdateButtons();
    int SelectedRow() const;

    TCompaniesEdit edit;
    QLineEdit *edtName = nullptr;
    QLineEdit *edtEIK = nullptr;
    QPushButton *btnAdd = nullptr;
    QListWidget *lbCompanies = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnDel = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnHelp = nullptr;
    std::function<void()> openHelp;
};
