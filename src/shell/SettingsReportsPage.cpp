/*
 * Edits the filter that the issued-documents report opens with: six document kinds, a period
 * index, one client or all clients, and bank and cash payment. Fill copies the filter from
 * CompanyProfile. SetClient turns a client ID into the name shown, and clientId holds that choice
 * until Write. Write builds a changed copy of the profile, stores its ten values through
 * SetOptions and only then replaces CompanyProfile.
 */
#include "shell/SettingsReportsPage.h"

#include "app/Errors.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/Query.h"
#include "documents/ClientsPopup.h"
#include "documents/EditorWidgets.h"
#include "domain/ClientObject.h"
#include "domain/Dates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shown in place of a name when the filter covers every client; only clientId 0 is stored, never
// this text.
const QString kAllClients = QStringLiteral("ВСИЧКИ КЛИЕНТИ ...");

} // namespace

TSettingsReportsPage::TSettingsReportsPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgReports"));

    auto *kinds = new QGroupBox(this);
    chkInvoices = Named(new QCheckBox(QStringLiteral("Фактури"), kinds), "chkInvoices");
    chkInvoicesCredit = Named(new QCheckBox(QStringLiteral("Кредит"), kinds), "chkInvoicesCredit");
    chkInvoicesDebit = Named(new QCheckBox(QStringLiteral("Дебит"), kinds), "chkInvoicesDebit");
    chkProInvoices = Named(new QCheckBox(QStringLiteral("Проформа - фактури"), kinds), "chkProInvoices");
    chkReceipts = Named(new QCheckBox(QStringLiteral("Стокови разписки"), kinds), "chkReceipts");
    chkProtocols = Named(new QCheckBox(QStringLiteral("Протоколи"), kinds), "chkProtocols");
    auto *kindsLayout = new QGridLayout(kinds);
    kindsLayout->addWidget(chkInvoices, 0, 0);
    kindsLayout->addWidget(chkInvoicesCredit, 0, 1);
    kindsLayout->addWidget(chkInvoicesDebit, 0, 2);
    kindsLayout->addWidget(chkProInvoices, 1, 0);
    kindsLayout->addWidget(chkReceipts, 1, 1);
    kindsLayout->addWidget(chkProtocols, 1, 2);

    cbPeriod = Named(new QComboBox(this), "cbPeriod");
    cbPeriod->addItems(ReportPeriodNames());
    edtClientName = Named(new QLineEdit(this), "edtClientName");
    // The client changes only through the picker button or the clear button, which keep clientId
    // and the shown name together.
    edtClientName->setReadOnly(true);
    imgClient = Picture(this, "imgClient", QStringLiteral("…"), QStringLiteral("Избор на клиент"));
    btnClientClear = Picture(this, "btnClientClear", QStringLiteral("✕"), QStringLiteral("Всички клиенти"));
    cbPaymentBank = Named(new QCheckBox(QStringLiteral("Банка"), this), "cbPaymentBank");
    cbPaymentCash = Named(new QCheckBox(QStringLiteral("В брой"), this), "cbPaymentCash");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Изберете период:"), cbPeriod);
    form->addRow(QStringLiteral("Клиент:"), Boxed(this, {edtClientName, imgClient, btnClientClear}));
    auto *payment = new QHBoxLayout;
    payment->addWidget(cbPaymentBank);
    payment->addWidget(cbPaymentCash);
    payment->addStretch(1);
    form->addRow(QStringLiteral("Плащане:"), payment);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(kinds);
    layout->addLayout(form);
    layout->addStretch(1);

    connect(imgClient, &QToolButton::clicked, this, &TSettingsReportsPage::PickClient);
    // Clearing means every client, as ID 0.
    connect(btnClientClear, &QToolButton::clicked, this, [this] { SetClient(0); });
}

QString TSettingsReportsPage::Explanation() const
{
    return QStringLiteral("С какъв филтър се отваря справката за издадените документи: видовете документи, "
                          "периодът, клиентът и начинът на плащане.");
}

void TSettingsReportsPage::Fill()
{
    const TCompanyProfile &p = CompanyProfile;
    chkInvoices->setChecked(p.rep_invoices);
    chkInvoicesCredit->setChecked(p.rep_invoices_credit);
    chkInvoicesDebit->setChecked(p.rep_invoices_debit);
    chkProInvoices->setChecked(p.rep_proinvoices);
    chkReceipts->setChecked(p.rep_receipts);
    chkProtocols->setChecked(p.rep_protocols);
    // A stored index outside the list is clamped: 9 with five periods selects 4, and a negative
    // value selects 0.
    cbPeriod->setCurrentIndex(qBound(0, p.rep_period, cbPeriod->count() - 1));
    SetClient(p.rep_client_id);
    cbPaymentBank->setChecked(p.rep_payment_bank);
    cbPaymentCash->setChecked(p.rep_payment_cash);
}

void TSettingsReportsPage::SetClient(qint64 id)
{
    // Only a positive ID is looked up, so 0 or a negative ID reads as every client without
    // touching the database.
    const QString name = id > 0 ? ReadClientName(*DB, id) : QString();
    // A client deleted since it was stored reads as every client.
    clientId = name.isEmpty() ? 0 : id;
    // For example, a deleted client 57 reads back an empty name, so clientId becomes 0 and the
    // "all clients" text is shown.
    edtClientName->setText(clientId ? name : kAllClients);
}

void TSettingsReportsPage::PickClient()
{
    // The popup exists only inside this block; only the chosen ID leaves it.
    qint64 chosen = 0;
    {
        TfrmClientsPopup popup(this);
        popup.SetSearchText(QString());
        // Cancelling leaves the current client as it was.
        if (popup.Run() != QDialog::Accepted)
            return;
        chosen = popup.ClientID();
    }
    // The name lookup reads the database, so it runs through Guarded.
    Guarded([&] { SetClient(chosen); });
}

std::optional<TSettingsFailure> TSettingsReportsPage::Write()
{
    // A copy, so CompanyProfile is left as it was until SetOptions has returned.
    TCompanyProfile p = CompanyProfile;
    p.rep_invoices = chkInvoices->isChecked();
    p.rep_invoices_credit = chkInvoicesCredit->isChecked();
    p.rep_invoices_debit = chkInvoicesDebit->isChecked();
    p.rep_proinvoices = chkProInvoices->isChecked();
    p.rep_receipts = chkReceipts->isChecked();
    p.rep_protocols = chkProtocols->isChecked();
    // The period is stored as its row index, the same value Fill clamps on reading.
    p.rep_period = cbPeriod->currentIndex();
    p.rep_client_id = clientId;
    p.rep_payment_bank = cbPaymentBank->isChecked();
    p.rep_payment_cash = cbPaymentCash->isChecked();
    // Ten values: the six kinds and two payment flags as booleans; the period and the client as
    // integers.
    const TFieldType flag = TFieldType::ftBoolean;
    const TFieldType number = TFieldType::ftInteger;
    SetOptions({QStringLiteral("rep_invoices"), QStringLiteral("rep_invoices_credit"),
                QStringLiteral("rep_invoices_debit"), QStringLiteral("rep_proinvoices"), QStringLiteral("rep_receipts"),
                QStringLiteral("rep_protocols"), QStringLiteral("rep_period"), QStringLiteral("rep_client_id"),
                QStringLiteral("rep_payment_bank"), QStringLiteral("rep_payment_cash")},
               {p.rep_invoices, p.rep_invoices_credit, p.rep_invoices_debit, p.rep_proinvoices, p.rep_receipts,
                p.rep_protocols, p.rep_period, p.rep_client_id, p.rep_payment_bank, p.rep_payment_cash},
               {flag, flag, flag, flag, flag, flag, number, number, flag, flag});
    // The running program takes the values only once they are stored.
    CompanyProfile = p;
    // No value on this page can be refused, so Write never fails.
    return std::nullopt;
}
