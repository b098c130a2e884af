#pragma once

#include "documents/DocumentField.h"
#include "documents/DocumentRow.h"
#include "domain/ChoiceList.h"
#include "domain/Currency.h"
#include "domain/IDObject.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TDB;

// One goods row of the document editor. The row's values live in a TDocumentRow; the frame
// only passes what is typed to it and shows what it holds.
class TfrmArticleRow : public QFrame
{
    Q_OBJECT

public:
    explicit TfrmArticleRow(TDB &db, QWidget *parent = nullptr);

    void SetNumber(int number);
    void SetMeasures(const TChoiceList<TIDObject> &measures);
    // Puts Row's article into the controls (the code before the name when the setting asks).
    void ShowArticle();
    // The row as it stands on the screen.
    const TDocumentRow &Data();
    void SetData(const TDocumentRow &row);
    // Takes an article chosen or found: all its values, quantity 1, the discount kept; its
    // prices, kept in the company's currency, in the document's.
    void TakeArticle(const TArticleObject &article);
    // The document's currency: the units beside the price and the sum, and the prices taken.
    void SetCurrency(TCurrency currency);

    // The first row of a new document has no delete button.
    void SetDeletable(bool deletable);
    void FocusName();
    // Puts the focus on the row's control of a failed check; false when it has none.
    bool Focus(TDocumentField field);

    qint64 ClientGroupID = -1;

signals:
    void OnChange(TfrmArticleRow *row);
    void OnEnterKey(TfrmArticleRow *row);
    void OnHeightChanged(TfrmArticleRow *row);
    // The row asks the document to remove it (the question was already answered).
    void OnDelete(TfrmArticleRow *row);
    // The user wants to choose the article from a list, with the name typed so far.
    void OnArticlePickerRequested(TfrmArticleRow *row, const QString &text);
    // The price field's own menu was asked for.
    void OnPriceMenuRequested(QLineEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *Edit(TRowField field) const;
    void FieldEdited(TRowField field);
    void NameChanged();
    void RunLookup();
    void btnDeleteClick();

    TDB &db;
    QLabel *lblNumber;
    QPlainTextEdit *memName;
    QToolButton *imgArticle;
    QLineEdit *edtQuantity;
    QComboBox *cbMeasures;
    QLineEdit *edtPrice;
    QLabel *lblPriceCurrency;
    QLineEdit *edtDiscount;
    QLabel *lblSumCurrency;
    QLabel *lblSum;
    QToolButton *btnDelete;
    TDocumentRow row;
    TCurrency currency;
    int lineCount = 1;
    bool loading = false;
};
