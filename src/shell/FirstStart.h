#pragma once

#include <QDialog>

class QLineEdit;

// Asked once, on the first start on a machine: the main company's name and EIK. It can be skipped.
class TfrmFirstStart : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFirstStart(QWidget *parent = nullptr);
    QLineEdit *edtName = nullptr;
    QLineEdit *edtEIK = nullptr;
};
