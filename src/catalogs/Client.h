#pragma once

#include "catalogs/ClientValidator.h"
#include "domain/ClientObject.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QUrl;
class TCatalogMemo;

// The client editor: adds one client (id 0) or changes a stored one, modally.
class TfrmClient : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmClient(QWidget *parent = nullptr);

    // 0 prepares an empty editor for a new client; any other id loads that client.
    // False, after saying so, when the client is no longer stored.
    bool Open(qint64 id);
    // After OK: the client as stored, for the list's row.
    const TClientObject &Client() const { return client; }

    // Opens the editor on the client; true when it was saved.
    static bool Edit(QWidget *parent, qint64 id);
    // Opens mailto: addresses: the desktop's mail program, unless replaced.
    static std::function<bool(const QUrl &)> OpenUrl;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void ShowClient();
    TClientObject ClientFromControls() const;
    void FocusField(TClientField field);
    static void SetMark(QLabel *mark, bool valid);

    void edtEIKChange();
    void edtDDSChange();
    void edtCountryChange();
    void cbFillDDSClick();
    void edtFaceChange();
    void edtIBANChange();
    void imgMailClick();
    void btnPrintClick();
    void btnOKClick();
    void FillFromCompanyData();

    TClientObject client;

    QLabel *lblTitle = nullptr;
    QLineEdit *edtName = nullptr;
    QLineEdit *edtPlace = nullptr;
    TCatalogMemo *memAddress = nullptr;
    QLineEdit *edtEIK = nullptr;
    QLabel *lblEIKValid = nullptr;
    QLineEdit *edtDDS = nullptr;
    QCheckBox *cbFillDDS = nullptr;
    QLineEdit *edtCountry = nullptr;
    QLabel *lblCountryName = nullptr;
    // The country the VAT number's prefix last put into the field.
    QString countryFromVat;
    QCheckBox *cbEInvoice = nullptr;
    QLineEdit *edtFace = nullptr;
    QLineEdit *edtReceiver = nullptr;
    QLineEdit *edtPhone = nullptr;
    QLineEdit *edtMail = nullptr;
    QToolButton *imgMail = nullptr;
    TCatalogMemo *memAddressMail = nullptr;
    TCatalogMemo *memNotes = nullptr;
    QLineEdit *edtIBAN = nullptr;
    QLabel *lblIBANValid = nullptr;
    QComboBox *cbGroups = nullptr;
    QToolButton *imgGroups = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
