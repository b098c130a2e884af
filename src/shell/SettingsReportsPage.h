#pragma once

#include "shell/SettingsPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

// Settings page 8, "Справки и статистики": the filter the documents report opens with.
class TSettingsReportsPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsReportsPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

    // The client of the filter; 0 for every client.
    void SetClient(qint64 id);

private:
    void PickClient();

    QCheckBox *chkInvoices = nullptr;
    QCheckBox *chkInvoicesCredit = nullptr;
    QCheckBox *chkInvoicesDebit = nullptr;
    QCheckBox *chkProInvoices = nullptr;
    QCheckBox *chkReceipts = nullptr;
    QCheckBox *chkProtocols = nullptr;
    QComboBox *cbPeriod = nullptr;
    QLineEdit *edtClientName = nullptr;
    QToolButton *imgClient = nullptr;
    QToolButton *btnClientClear = nullptr;
    QCheckBox *cbPaymentBank = nullptr;
    QCheckBox *cbPaymentCash = nullptr;

    qint64 clientId = 0;
};
