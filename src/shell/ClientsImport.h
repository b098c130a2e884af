#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// "ВНАСЯНЕ НА КЛИЕНТИ ОТ XML ФАЙЛ": adds the clients of a file to the company's catalog. The
// window stays open after an import; Imported() tells whether the catalog changed.
class TfrmClientsImport : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmClientsImport(QWidget *parent = nullptr);

    bool Imported() const { return imported; }

    void btnImportClick();
    void btnBrowseClick();

private:
    QComboBox *cbImportType;
    QLineEdit *edtFile;
    QToolButton *btnBrowse;
    QCheckBox *cbDellAllClients;
    QCheckBox *cbOverrideClients;
    QPushButton *btnImport;
    QPushButton *btnClose;
    bool imported = false;
};
