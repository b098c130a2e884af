#pragma once

#include "documents/DocumentField.h"
#include "domain/DocumentTypes.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TDB;
struct TClientBlock;
struct TClientObject;
struct TDocumentModel;

// The top of the document editor: title, number and note fields, the company line and the
// client block with dates, place, receiver, creator and reason. It shows and reads the
// editor's model; what the client block fills is TClientBlock's.
class TfrmDocumentHeader : public QWidget
{
    Q_OBJECT

public:
    TfrmDocumentHeader(TDB &db, TDocumentModel &model, QWidget *parent = nullptr);

    void ShowModel();
    void ReadModel();
    // Empties the client block and the texts of a document about to be replaced.
    void Clear();
    void ShowNumber();
    void ShowAnnulled();
    void ShowCompany();
    void SetDealPlace(const QString &place);
    void SetCreator(const QString &creator);
    void SetReason(const QString &reason);
    // "+" on the picture when its list is empty: a click then opens the catalog itself.
    void SetPlacesEmpty(bool empty);
    void SetCreatorsEmpty(bool empty);
    // A client of the catalog into the block.
    void ShowClient(const TClientObject &client);
    // The name typed, else the EIK: what the clients picker searches for.
    QString ClientSearchText() const;
    bool Focus(TDocumentField field);
    void SetEnlarged(bool enlarged);
    bool EIKValid() const { return eikValid; }

signals:
    void ClientPickerRequested(const QString &text);
    // The client's group changed with the client chosen.
    void ClientGroupChanged(qint64 groupId);
    void MailRequested();
    void CalendarRequested(QLineEdit *target);
    void SeriesMenuRequested();
    void NumberingSettingsRequested();
    void CompanySettingsRequested();
    void PlacesMenuRequested();
    void CreatorsMenuRequested();
    void ReasonsMenuRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildScreen();
    void ConnectCommands();
    TClientBlock ClientBlock() const;
    void ShowClientBlock(const TClientBlock &block);
    void SetEIKValid(bool valid);
    void ShowMailIcon();
    void edtEIKChange();
    void edtDDSChange();
    void edtCountryChange();
    void edtFaceChange();
    void cbFillDDSClick();
    void cbKindChange();
    static QString ReturnsGoodsCaption(TDocKind kind);
    void LookUpClient(const QString &text);

    TDB &db;
    TDocumentModel &model;

    QLabel *lblTitle;
    QComboBox *cbKind;
    QLabel *lblDocNumber;
    QToolButton *imgSeries;
    QLineEdit *edtProinvoiceNumber;
    QLineEdit *edtProinvoiceDate;
    QToolButton *imgProinvoiceDate;
    QCheckBox *cbReturnsGoods;
    QLabel *lblAnnulled;
    QLabel *lblCompany;
    QToolButton *imgCompany;
    QWidget *pnlHeader;
    QLineEdit *edtName;
    QToolButton *imgClient;
    QLineEdit *edtPlace;
    QLineEdit *edtAddress;
    QLineEdit *edtEIK;
    QLabel *lblEIKValid;
    QLineEdit *edtDDS;
    QCheckBox *cbFillDDS;
    QLineEdit *edtFace;
    QLineEdit *edtPhone;
    QLineEdit *edtCountry;
    QLabel *lblCountryName;
    // The country the VAT number's prefix last put into the client block.
    QString countryFromVat;
    QToolButton *imgMail;
    QLineEdit *edtDate;
    QToolButton *imgDate;
    QLineEdit *edtEventDate;
    QToolButton *imgEventDate;
    QLineEdit *edtDealPlace;
    QToolButton *imgPlace;
    QLineEdit *edtReceiver;
    QLineEdit *edtCreator;
    QToolButton *imgCreator;
    QLineEdit *memReason;
    QToolButton *imgReason;

    QWidget *companyBox;
    QList<QWidget *> invoiceOnly;
    QList<QWidget *> noteOnly;
    QList<QWidget *> paymentOnly;
    bool loading = false;
    bool fillingClient = false;
    bool eikValid = false;
};
