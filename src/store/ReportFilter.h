#pragma once

#include <QDialog>

class QLineEdit;
class QToolButton;
class TDB;

// "Допълнителен филтър": the author of the documents the report lists.
class TfrmReportFilter : public QDialog
{
    Q_OBJECT
public:
    TfrmReportFilter(TDB &db, const QString &author, QWidget *parent = nullptr);

    QString Author() const;

private:
    QLineEdit *edtCreatorName = nullptr;
    QToolButton *btnCreators = nullptr;
};
