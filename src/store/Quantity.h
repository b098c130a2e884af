#pragma once

#include "domain/QuantityObject.h"
#include "store/QuantityEntry.h"

#include <QDialog>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TDB;

// The entry of a delivery or a write-off by hand, new or edited. The checks, the values and the
// write are TQuantityEntry's.
class TfrmQuantity : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmQuantity(TDB &db, QWidget *parent = nullptr);

    // Filled by the caller before Prepare: the movement to edit, or a fresh one with the
    // article's id, sale price (Price), delivery price (PriceBase), supplier and direction.
    TQuantityObject Movement;
    QString ArticleText; // for the log line
    QString MeasureText; // beside the quantity

    void Prepare(double available);
    TQuantityInput Input() const;
    // OK: the checks, the stock question, the write; true when written, and the dialog is then
    // accepted.
    bool SaveMovement();

    // The dialog for one movement; true when written, with `movement` as stored.
    static bool Run(QWidget *parent, TDB &db, TQuantityObject &movement, const QString &articleText,
                    const QString &measureText, double available);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildForm();
    void SetDirection(bool entry);
    void Recalculate();
    void Step(QLineEdit *field, double by);
    void FocusField(TQuantityField field);

    TDB &db;
    double available = 0;

    QRadioButton *rbIn = nullptr;
    QRadioButton *rbOut = nullptr;
    QLineEdit *edtDate = nullptr;
    QToolButton *imgDate = nullptr;
    QCalendarWidget *calendar = nullptr;
    QLineEdit *edtTime = nullptr;
    QLineEdit *edtQuantity = nullptr;
    QLabel *lblMeasure = nullptr;
    QLabel *lblPrice = nullptr;
    QLineEdit *edtPrice = nullptr;
    QLabel *lblDiscount = nullptr;
    QLineEdit *edtDiscount = nullptr;
    QWidget *pnlDiscount = nullptr;
    QLineEdit *edtSum = nullptr;
    QLabel *lblTotal = nullptr;
    QLineEdit *edtTotal = nullptr;
    QLabel *lblSupplier = nullptr;
    QComboBox *cbSuppliers = nullptr;
    QCheckBox *cbPaid = nullptr;
    QCheckBox *cbFinished = nullptr;
    QLineEdit *edtNotes = nullptr;
};
