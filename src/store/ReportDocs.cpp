/*
 * The issued-documents page in three modes. Report builds full filters with defaults from the
 * company profile, Search looks up a given text in the current numbering, and Overdue lists unpaid
 * invoices past their due date. Execute runs TDocsReport for the mode and appends one table row
 * per report row, in the report's order. RowActivated, Print and export find report lines by that
 * same position. The client and author filters live in fields, apart from the widgets, and Filter
 * passes them in every mode. Footer totals are always shown in euro.
 */
#include "store/ReportDocs.h"

#include "app/Errors.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/ClientsPopup.h"
#include "documents/DateField.h"
#include "documents/PeriodButton.h"
#include "domain/Catalogs.h"
#include "domain/ClientObject.h"
#include "domain/Currency.h"
#include "domain/Formats.h"
#include "app/Messages.h"
#include "print/ListPrint.h"
#include "store/ReportFilter.h"
#include "store/SalesSummary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Shown in the client field whenever no client filter is set.
const QString kAllClients = QStringLiteral("ВСИЧКИ КЛИЕНТИ ...");
// The colour for invoice-type rows whose kind is not a plain invoice, used outside Search mode.
const QColor kNoteColor(48, 155, 193);

TReportListSetup Setup(TDocsReportMode mode)
{
    TReportListSetup setup;
    setup.objectName = QStringLiteral("frmReportDocs");
    switch (mode) {
    case TDocsReportMode::Report:
        setup.title = QStringLiteral("Справка - издадени документи");
        break;
    case TDocsReportMode::Search:
        setup.title = QStringLiteral("Резултати от търсенето");
        break;
    case TDocsReportMode::Overdue:
        setup.title = QStringLiteral("Просрочени неплатени фактури");
        break;
    }
    setup.columns = {QStringLiteral("Номер"),          QStringLiteral("Дата"), QStringLiteral("Клиент"),
                     QStringLiteral("Данъчна основа"), QStringLiteral("ДДС"),  QStringLiteral("Общо"),
                     QStringLiteral("Начин на плащане"), QStringLiteral("Вид на документ")};
    setup.columnWidths = {90, 80, 200, 110, 90, 110, 120, 150};
    // Search mode adds a phone column. The type column narrows to 140, and the phone column gets
    // 120.
    if (mode == TDocsReportMode::Search) {
        setup.columns << QStringLiteral("Телефон");
        setup.columnWidths.last() = 140;
        setup.columnWidths << 120;
    }
    // The zero-based positions of the tax base, VAT and total columns.
    setup.numberColumns = {3, 4, 5};
    setup.emptyMessage = QStringLiteral("Няма резултати отговарящи на вашите критерии!");
    return setup;
}

// The amount followed by a space and the currency symbol.
QString Money(double amount, TCurrency currency)
{
    return FormatMoney(amount) + QLatin1Char(' ') + CurrencySymbol(currency);
}

QCheckBox *NamedCheck(QWidget *parent, const char *name, const QString &caption, bool checked = false)
{
    auto *check = new QCheckBox(caption, parent);
    check->setObjectName(QLatin1String(name));
    check->setChecked(checked);
    return check;
}

QComboBox *NamedCombo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    return combo;
}

QToolButton *NamedTool(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

} // namespace

TfrmReportDocs::TfrmReportDocs(TDB &db, TDocsReportMode mode, QWidget *parent)
    : TReportListPage(Setup(mode), parent), db(db), mode(mode), report(db), today(QDate::currentDate())
{    EnableExport([this] {
        // The list page's export source gets each row's currency and client identifiers from the
        // report line at the same position. The loop stops at the shorter of the two lists.
        TExportSource source = ListSource(TExportKind::DocumentsReport);
        const QList<TDocsReportRow> &lines = report.Rows();
        for (int i = 0; i < source.rows.size() && i < lines.size(); ++i) {
            source.rows[i].currency = lines[i].currency;
            source.rows[i].clientEIK = lines[i].clientEIK;
            source.rows[i].clientVAT = lines[i].clientVAT;
        }
        return source;
    });

    // Only Report mode builds the filter widgets. In the other modes those pointers stay null, so
    // SetDefaults, Filter, HeaderClicked and the client and author setters check the mode or the
    // pointer first.
    if (mode == TDocsReportMode::Report) {
        BuildFilters();
    } else {
        FilterButton()->hide();
        auto *note = new QLabel(mode == TDocsReportMode::Search
                                    ? QStringLiteral("Документи от текущата номерация, включително анулираните.")
                                    : QStringLiteral("Неплатени фактури и дебитни известия с изтекъл срок за плащане."),
                                this);
        note->setObjectName(QStringLiteral("lblHeader"));
        Filters()->addWidget(note, 0, 0);
    }
    // The totals come from TDocsReport's euro totals, so this caption is fixed to EUR whatever the
    // rows' currencies.
    auto *caption = new QLabel(QStringLiteral("Общо в евро (%1):").arg(CurrencySymbol(TCurrency::EUR)), this);
    caption->setObjectName(QStringLiteral("lblTotal"));
    caption->setToolTip(QStringLiteral("Левовите документи са превърнати в евро по фиксирания курс"));
    lblTotalSumAll = new QLabel(this);
    lblTotalSumAll->setObjectName(QStringLiteral("lblTotalSumAll"));
    lblTotalDDS = new QLabel(this);
    lblTotalDDS->setObjectName(QStringLiteral("lblTotalDDS"));
    lblTotalSumDDS = new QLabel(this);
    lblTotalSumDDS->setObjectName(QStringLiteral("lblTotalSumDDS"));
    Footer()->addWidget(caption);
    Footer()->addWidget(new QLabel(QStringLiteral("данъчна основа"), this));
    Footer()->addWidget(lblTotalSumAll);
    Footer()->addSpacing(12);
    Footer()->addWidget(new QLabel(QStringLiteral("ДДС"), this));
    Footer()->addWidget(lblTotalDDS);
    Footer()->addSpacing(12);
    Footer()->addWidget(new QLabel(QStringLiteral("общо"), this));
    Footer()->addWidget(lblTotalSumDDS);
}

void TfrmReportDocs::BuildFilters()
{
    // Widgets are created blank and unchecked; SetDefaults fills them from the company profile.
    QGridLayout *grid = Filters();
    auto *types = new QHBoxLayout;
    chkInvoices = NamedCheck(this, "chkInvoices", QStringLiteral("Фактури"));
    chkInvoicesCredit = NamedCheck(this, "chkInvoicesCredit", QStringLiteral("Кредит"));
    chkInvoicesDebit = NamedCheck(this, "chkInvoicesDebit", QStringLiteral("Дебит"));
    chkProInvoices = NamedCheck(this, "chkProInvoices", QStringLiteral("Проформа - фактури"));
    chkReceipts = NamedCheck(this, "chkReceipts", QStringLiteral("Стокови разписки"));
    chkProtocols = NamedCheck(this, "chkProtocols", QStringLiteral("Протоколи"));
    for (QCheckBox *check : {chkInvoices, chkInvoicesCredit, chkInvoicesDebit, chkProInvoices, chkReceipts, chkProtocols})
        types->addWidget(check);
    types->addStretch(1);
    grid->addLayout(types, 0, 0);

    auto *period = new QHBoxLayout;
    edtDateFrom = new TDateField(QStringLiteral("edtDateFrom"), this);
    edtDateTo = new TDateField(QStringLiteral("edtDateTo"), this);
    btnPeriods = new TPeriodButton(edtDateFrom, edtDateTo, this);
    period->addWidget(new QLabel(QStringLiteral("от дата"), this));
    period->addWidget(edtDateFrom);
    period->addWidget(new QLabel(QStringLiteral("до дата"), this));
    period->addWidget(edtDateTo);
    period->addWidget(btnPeriods);
    period->addWidget(NewPeriodResetButton(edtDateFrom, edtDateTo, this));
    period->addSpacing(16);
    period->addWidget(new QLabel(QStringLiteral("Клиент:"), this));
    edtClientName = new QLineEdit(kAllClients, this);
    edtClientName->setObjectName(QStringLiteral("edtClientName"));
    edtClientName->setReadOnly(true);
    edtClientName->setMinimumWidth(220);
    period->addWidget(edtClientName, 1);
    btnClient = NamedTool(this, "btnClient", QStringLiteral("…"), QStringLiteral("Избор на клиент"));
    btnClearClient = NamedTool(this, "btnClearClient", QStringLiteral("✕"), QStringLiteral("Премахни филтъра по клиенти"));
    period->addWidget(btnClient);
    period->addWidget(btnClearClient);
    grid->addLayout(period, 1, 0);

    auto *payment = new QHBoxLayout;
    cbPaymentBank = NamedCheck(this, "cbPaymentBank", QStringLiteral("Банка"));
    cbPaymentBankTypes = NamedCombo(this, "cbPaymentBankTypes",
                                    {QStringLiteral("всички"), QStringLiteral("пл. нареждане"), QStringLiteral("ePay"),
                                     QStringLiteral("на POS")});
    cbPaymentCash = NamedCheck(this, "cbPaymentCash", QStringLiteral("В брой"));
    payment->addWidget(cbPaymentBank);
    payment->addWidget(cbPaymentBankTypes);
    payment->addWidget(cbPaymentCash);
    payment->addSpacing(16);
    payment->addWidget(new QLabel(QStringLiteral("Група:"), this));
    cbGroups = NamedCombo(this, "cbGroups", {});
    cbGroups->setMinimumWidth(200);
    payment->addWidget(cbGroups);
    payment->addWidget(new QLabel(QStringLiteral("Плащане:"), this));
    cbPaid = NamedCombo(this, "cbPaid", {QStringLiteral("всички"), QStringLiteral("неплатени"), QStringLiteral("платени"),
                                         QStringLiteral("частично")});
    payment->addWidget(cbPaid);
    btnOther = new QPushButton(QStringLiteral("Други"), this);
    btnOther->setObjectName(QStringLiteral("btnOther"));
    payment->addWidget(btnOther);
    payment->addStretch(1);
    grid->addLayout(payment, 2, 0);

    auto *order = new QHBoxLayout;
    order->addWidget(new QLabel(QStringLiteral("Подреждане на резултатите по:"), this));
    cbOrderField = NamedCombo(this, "cbOrderField", TDocsReport::OrderFieldNames());
    cbOrderType = NewOrderTypeCombo(this, true);
    order->addWidget(cbOrderField);
    order->addWidget(cbOrderType);
    order->addStretch(1);
    grid->addLayout(order, 3, 0);

    // The bank-type choice is enabled only while the bank box is checked. SetDefaults sets the
    // same state directly, because setChecked emits no toggle when the value is unchanged.
    connect(cbPaymentBank, &QCheckBox::toggled, cbPaymentBankTypes, &QWidget::setEnabled);
    connect(btnClient, &QToolButton::clicked, this, [this] { Guarded([this] { PickClient(); }); });
    // Clearing sets id 0, which SetClient turns into the all-clients text.
    connect(btnClearClient, &QToolButton::clicked, this, [this] { SetClient(0); });
    connect(btnOther, &QPushButton::clicked, this, [this] { Guarded([this] { EditAuthor(); }); });
}

void TfrmReportDocs::SetDefaults()
{
    // Only Report mode has widgets to fill.
    if (mode != TDocsReportMode::Report)
        return;
    const auto &p = CompanyProfile;
    chkInvoices->setChecked(p.rep_invoices);
    chkInvoicesCredit->setChecked(p.rep_invoices_credit);
    chkInvoicesDebit->setChecked(p.rep_invoices_debit);
    chkProInvoices->setChecked(p.rep_proinvoices);
    chkReceipts->setChecked(p.rep_receipts);
    chkProtocols->setChecked(p.rep_protocols);
    btnPeriods->Apply(p.rep_period);
    SetClient(p.rep_client_id);
    cbPaymentBank->setChecked(p.rep_payment_bank);
    cbPaymentBankTypes->setCurrentIndex(0);
    cbPaymentBankTypes->setEnabled(p.rep_payment_bank);
    cbPaymentCash->setChecked(p.rep_payment_cash);
    const auto groups = LoadGroups(db, 0, QStringLiteral("ВСИЧКИ ТЪРГОВСКИ ГРУПИ"));
    // The groups box is cleared before it is refilled, so repeated calls do not duplicate entries.
    cbGroups->clear();
    for (const auto &item : groups.Items)
        cbGroups->addItem(item.Text, item.Object.ID);
    // Index 0 of the groups box is the all-groups entry, which Filter sends as group 0.
    cbPaid->setCurrentIndex(0);
    cbOrderField->setCurrentIndex(0);
    cbOrderType->setCurrentIndex(0);
}

void TfrmReportDocs::SetClient(qint64 id)
{
    const QString name = id != 0 ? ReadClientName(db, id) : QString();
    // A non-zero id whose name reads back empty is treated as no client, so an unknown id falls
    // back to the all-clients state.
    clientId = name.isEmpty() ? 0 : id;
    if (edtClientName)
        edtClientName->setText(clientId != 0 ? name : kAllClients);
}

void TfrmReportDocs::SetAuthorFilter(const QString &text)
{
    // The author is trimmed, so a text of only spaces clears the filter. The button turns green
    // and bold while a filter is set.
    author = text.trimmed();
    if (btnOther)
        btnOther->setStyleSheet(author.isEmpty() ? QString() : QStringLiteral("color: #008000; font-weight: bold;"));
}

void TfrmReportDocs::PickClient()
{
    TfrmClientsPopup popup(this);
    popup.SetSearchText(QString());
    if (popup.Run() == QDialog::Accepted)
        SetClient(popup.ClientID());
    // Emitted whether or not a client was picked.
    emit dataChanged();
}

void TfrmReportDocs::EditAuthor()
{
    TfrmReportFilter filter(db, author, this);
    // The author changes only when the filter dialog is accepted.
    if (filter.exec() == QDialog::Accepted)
        SetAuthorFilter(filter.Author());
}

TDocsReportFilter TfrmReportDocs::Filter() const
{
    TDocsReportFilter f;
    // The series, author and client go into the filter in every mode. The widget values below are
    // read only in Report mode.
    f.series = SysSettings.used_numbers;
    f.author = author;
    f.clientId = clientId;
    if (mode != TDocsReportMode::Report)
        return f;
    f.invoices = chkInvoices->isChecked();
    f.credit = chkInvoicesCredit->isChecked();
    f.debit = chkInvoicesDebit->isChecked();
    f.proinvoices = chkProInvoices->isChecked();
    f.receipts = chkReceipts->isChecked();
    f.protocols = chkProtocols->isChecked();
    f.dateFrom = edtDateFrom->Text().trimmed();
    f.dateTo = edtDateTo->Text().trimmed();
    f.paymentBank = cbPaymentBank->isChecked();
    f.bankType = cbPaymentBankTypes->currentIndex();
    f.paymentCash = cbPaymentCash->isChecked();
    // The first entry (index 0) sends group 0.
    f.groupId = cbGroups->currentIndex() > 0 ? cbGroups->currentData().toLongLong() : 0;
    f.paid = cbPaid->currentIndex();
    f.orderField = cbOrderField->currentIndex();
    f.descending = IsDescending(cbOrderType);
    return f;
}

bool TfrmReportDocs::Search(const QString &text, int kind)
{
    searchText = text;
    // Any kind other than 1 becomes 0.
    searchKind = kind == 1 ? 1 : 0;
    Run();
    // True when the search found at least one row.
    return Model()->rowCount() > 0;
}

void TfrmReportDocs::Refresh()
{
    // Refresh reruns only after a first run, except in Overdue mode, which always reruns because
    // it needs no input.
    if (ran || mode == TDocsReportMode::Overdue)
        Run();
}

bool TfrmReportDocs::Execute(QList<TCatalogRow> &rows)
{
    switch (mode) {
    case TDocsReportMode::Report: {
        const TDocsReportFilter filter = Filter();
        const TDocsReport::TCheck check = TDocsReport::Check(filter);
        // A failed check shows its message, puts focus on the bad date field if there is one, and
        // returns false with no rows.
        if (check != TDocsReport::TCheck::Ok) {
            ShowSysMessage(TDocsReport::CheckMessage(check));
            if (check == TDocsReport::TCheck::BadDateFrom)
                edtDateFrom->Edit()->setFocus();
            else if (check == TDocsReport::TCheck::BadDateTo)
                edtDateTo->Edit()->setFocus();
            return false;
        }
        report.Run(filter);
        break;
    }
    case TDocsReportMode::Search:
        report.Search(searchText, searchKind, SysSettings.used_numbers);
        break;
    case TDocsReportMode::Overdue:
        // `today` is fixed when the page is built, so a page left open keeps the date it was
        // opened on.
        report.ListInvoices(TSalesSummary::OverdueInvoices(db, today));
        break;
    }
    // Set only after a successful run, which lets Refresh rerun later.
    ran = true;
    rows.reserve(report.Count());
    for (const TDocsReportRow &row : report.Rows())
        rows.append(MakeRow(row));
    ShowTotals();
    return true;
}

TCatalogRow TfrmReportDocs::MakeRow(const TDocsReportRow &r) const
{
    TCatalogRow row;
    row.id = r.id;
    row.kind = int(r.type);
    // Amounts are shown in the document's own currency. A negative payment method shows a blank
    // cell. An invoice shows its kind name, and any other document shows its type name.
    row.cells = QStringList{r.number,
                            r.date,
                            r.clientName,
                            Money(r.sumAll, r.currency),
                            Money(r.dds, r.currency),
                            Money(r.sumDDS, r.currency),
                            r.paymentMethod >= 0 ? TDocsReport::PaymentName(r.paymentMethod) : QStringLiteral(" "),
                            r.type == TDocType::Invoice ? TDocsReport::KindName(r.kind) : DocTypeName(r.type, true)};
    // Search rows get the phone cell to match their extra column. Otherwise, invoice-type rows
    // whose kind is not a plain invoice are coloured.
    if (mode == TDocsReportMode::Search)
        row.cells << r.clientPhone;
    else if (r.type == TDocType::Invoice && r.kind != TDocKind::Invoice)
        row.color = kNoteColor;
    return row;
}

void TfrmReportDocs::ShowTotals()
{
    // When there are no rows, the totals are left blank rather than showing zero.
    const bool any = report.Count() > 0;
    LinesLabel()->setText(QStringLiteral("Общо документи: %1").arg(report.Count()));
    lblTotalSumAll->setText(any ? Money(report.TotalSumAll(), TCurrency::EUR) : QString());
    lblTotalDDS->setText(any ? Money(report.TotalDDS(), TCurrency::EUR) : QString());
    lblTotalSumDDS->setText(any ? Money(report.TotalSumDDS(), TCurrency::EUR) : QString());
}

void TfrmReportDocs::HeaderClicked(int column)
{
    if (mode != TDocsReportMode::Report)
        return;
    // Columns that have no order field are ignored. Otherwise that field is selected, the
    // direction flips and the report runs again.
    const int field = TDocsReport::OrderFieldOfColumn(column);
    if (field < 0)
        return;
    cbOrderField->setCurrentIndex(field);
    FlipOrder(cbOrderType);
    Run();
}

void TfrmReportDocs::RowActivated(int row)
{
    // The row index is checked against the report's rows, which the table rows follow in order.
    if (row < 0 || row >= report.Count())
        return;
    const TDocsReportRow &r = report.Rows()[row];
    emit openDocument(r.type, r.id);
}

void TfrmReportDocs::Print()
{
    TListItems items;
    items.reserve(Model()->rowCount());
    for (const TDocsReportRow &r : report.Rows())
        items.append(MakeRow(r).cells.mid(0, 8));
    // The other modes have a fixed order: the search by number, the overdue list by date.
    QString field = TDocsReport::OrderFieldNames().value(mode == TDocsReportMode::Overdue ? 1 : 0);
    // The fixed order labels are ascending for Overdue and descending for Search. Report mode
    // takes both from its boxes instead.
    QString direction = mode == TDocsReportMode::Overdue ? QStringLiteral("възходящо") : QStringLiteral("низходящо");
    if (mode == TDocsReportMode::Report) {
        field = cbOrderField->currentText();
        direction = cbOrderType->currentText();
    }
    PrintDocumentsReport(items, field, direction,
                         Money(report.TotalSumAll(), TCurrency::EUR), Money(report.TotalDDS(), TCurrency::EUR),
                         Money(report.TotalSumDDS(), TCurrency::EUR));
}
