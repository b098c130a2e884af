#pragma once

#include "catalogs/ArticleEntry.h"
#include "catalogs/ArticleModel.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDB;

// The modal editor of one article (goods or a service). It shows a TArticleModel; the checks
// are TArticleValidator's and the reading and writing TArticleStore's.
class TfrmArticle : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmArticle(TDB &db, QWidget *parent = nullptr);

    // The dialogs of a new commercial group and a new supplier, installed once they exist: the new
    // id, 0 when cancelled. Until then their pictures are disabled.
    static std::function<qint64(QWidget *parent)> NewGroupDialog;
    static std::function<qint64(QWidget *parent)> NewSupplierDialog;

    // A new article (id 0) in the group, or the stored one (the group is then ignored). False when
    // the article is no longer there; the user was told.
    bool Open(qint64 id, qint64 groupId = 0);
    // Opens the editor on the program's database; true when the user stored the article.
    static bool Edit(QWidget *parent, qint64 id, qint64 groupId = 0);

    // OK: the checks, the question about a low sale price, the save; true when stored, and the
    // dialog is then accepted.
    bool SaveArticle();
    // After OK: the id and the cells of the article's row in the articles list.
    qint64 ArticleID() const { return model.ID; }
    QStringList ReadOuts() const;

    // The popup of a price field as it would open now.
    QMenu *BuildPriceMenu(QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildForm();
    void ShowModel();
    TArticleModel FormModel() const;
    void FillMeasures(qint64 measureId);
    void FillGroups(qint64 groupId);
    void FillSuppliers(qint64 supplierId);
    void Focus(TArticleField field);

    void NumberChanged(QLineEdit *field);
    void UpdateGain();
    void UpdateVatHint(QLineEdit *field);
    // The field's text replaced as if typed: the normalisation, the profit and the hint follow.
    void ReplacePrice(QLineEdit *field, const QString &text);
    void ServiceClicked();
    void BarcodeEnter();
    void NewGroup();
    void NewSupplier();
    void OpenMeasures();
    bool IsPriceField(const QObject *object) const;

    TDB &db;
    TArticleModel model;
    TBarcodeEntry barcodes;
    QString measureAbbreviation; // of the unit stored, for the list row
    TCurrency currency;
    bool showing = false;

    QLabel *lblTitle = nullptr;
    QLabel *lblCurrencies = nullptr;
    QLineEdit *edtName = nullptr;
    QComboBox *cbMeasure = nullptr;
    QToolButton *imgMeasure = nullptr;
    QCheckBox *cbService = nullptr;
    QComboBox *cbSuppliers = nullptr;
    QToolButton *imgSupplier = nullptr;
    QLineEdit *edtQuantity = nullptr;
    QLineEdit *edtCriticalQuantity = nullptr;
    QComboBox *cbGroups = nullptr;
    QToolButton *imgGroup = nullptr;
    QLineEdit *edtPriceBase = nullptr;
    QLineEdit *edtPriceAgg = nullptr;
    QLineEdit *edtPrice = nullptr;
    QLineEdit *edtPriceRetail = nullptr;
    QLabel *lblGain = nullptr;
    QLineEdit *edtCode = nullptr;
    QLineEdit *edtBarcode = nullptr;
    QPlainTextEdit *memNotes = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
