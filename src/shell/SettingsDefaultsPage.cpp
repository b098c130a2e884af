/*
 * Edits the values new documents start with. The place and creator are kept per company, under
 * keys built from the company's EIK. The print titles, receipt type and two auto-fill flags go to
 * SysSettings. Payment method, protocol type and the zero-VAT reasons with their e-invoice
 * categories go through SetOptions into CompanyProfile. Each line of the reasons memo gets a table
 * row holding a category combo. The rows are rebuilt whenever the memo text changes, keeping the
 * categories already chosen, and NullValueCategoriesText turns the table back into the stored text
 * form.
 */
#include "shell/SettingsDefaultsPage.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/SystemSettings.h"
#include "catalogs/NamesList.h"
#include "catalogs/NamesListKind.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/DocumentCommands.h"
#include "documents/EditorWidgets.h"
#include "domain/Catalogs.h"
#include "domain/VatCategory.h"
#include "online/OnlineJobs.h"
#include "shell/OnlineActions.h"
#include "shell/CompanySettings.h"
#include "shell/SettingsMemo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

namespace {

// A list of a small catalog; the stored text stays shown when the catalog no longer holds it.
QComboBox *CatalogChoice(QWidget *parent, const char *name)
{
    // Editable combo, capped at 50 characters. NoInsert keeps typed text out of the list, so a
    // name that is not in the catalog stays only as text.
    auto *box = Named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setMaxLength(50);
    return box;
}

void FillCatalogChoice(QComboBox *box, const QStringList &items, const QString &current)
{
    // findText returns -1 for text that is not listed, leaving no item selected; setEditText still
    // shows the current text.
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(box->findText(current));
    box->setEditText(current);
}

// The icon that opens a names list; after OK the list and its choice follow that window's default.
QToolButton *NamesListIcon(QWidget *parent, const char *name, const TNamesListKind &kind, QComboBox *box,
                           const std::function<QStringList()> &load)
{
    // The lambda holds kind by reference, so the kind object passed in must outlive the icon.
    QToolButton *icon = Picture(parent, name, QStringLiteral("…"), kind.title);
    QObject::connect(icon, &QToolButton::clicked, parent, [parent, &kind, box, load] {
        // A names list closed without OK leaves the combo unchanged.
        if (!TfrmNamesList::Open(parent, kind))
            return;
        const TMyCompany *company = CurrentCompany();
        // kind.companyDefault is a pointer to member that picks which default field of the current
        // company to show; with no current company the text is empty.
        FillCatalogChoice(box, load(), company ? (*company).*kind.companyDefault : QString());
    });
    return icon;
}

} // namespace

TSettingsDefaultsPage::TSettingsDefaultsPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgDefaults"));
    cbPlace = CatalogChoice(this, "cbPlace");
    cbCreator = CatalogChoice(this, "cbCreator");
    // The fixed item order is what PaymentMethodIndex and PaymentMethodAt map to and from.
    cbPaymentMethod = Named(new QComboBox(this), "cbPaymentMethod");
    cbPaymentMethod->addItems(
        {QStringLiteral("Платежно нареждане"), QStringLiteral("В брой"), QStringLiteral("На POS терминал")});
    cbProtocolType = Named(new QComboBox(this), "cbProtocolType");
    cbProtocolType->addItems({QStringLiteral("Приемо-предавателен"), QStringLiteral("Обикновен протокол"),
                              QStringLiteral("Поръчка"), QStringLiteral("Опис"), QStringLiteral("Оферта"),
                              QStringLiteral("Гаранционна карта")});
    cbCompanyTitle = Named(new QComboBox(this), "cbCompanyTitle");
    cbCompanyTitle->addItems({QStringLiteral("Доставчик"), QStringLiteral("Изпълнител")});
    cbReceiptType = Named(new QComboBox(this), "cbReceiptType");
    cbReceiptType->addItems(
        {QStringLiteral("Стокова разписка"), QStringLiteral("Складова разписка"), QStringLiteral("Гаранционна карта")});
    memNullValues = new TSettingsMemo(this, "memNullValues", 255, 4);
    // Two columns: reason text and category combo. Rows are created only by
    // ShowNullValueCategories.
    tblNullValueCategories = Named(new QTableWidget(0, 2, this), "tblNullValueCategories");
    tblNullValueCategories->setHorizontalHeaderLabels(
        {QStringLiteral("Основание"), QStringLiteral("Категория в електронната фактура")});
    tblNullValueCategories->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tblNullValueCategories->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    tblNullValueCategories->verticalHeader()->hide();
    tblNullValueCategories->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Caps the table at about nine text lines high.
    tblNullValueCategories->setMaximumHeight(tblNullValueCategories->fontMetrics().height() * 9);
    tblNullValueCategories->setToolTip(QStringLiteral("Как получателят на електронната фактура да осчетоводи документ с "
                                                      "това основание; попълва се според члена от ЗДДС"));
    // The rows follow the reasons as they are typed, keeping the categories already chosen.
    connect(memNullValues, &QPlainTextEdit::textChanged, this,
            [this] { ShowNullValueCategories(NullValueCategoriesText()); });
    cbAutoFillArticleCodeInDocument = Named(
        new QCheckBox(QStringLiteral("Авт. попълване на код на стока пред името при избор"), this),
        "cbAutoFillArticleCodeInDocument");
    cbAutoFillClientInfoFromNAP = Named(
        new QCheckBox(QStringLiteral("Авт. допълване на информацията при попълване на ЕИК"), this),
        "cbAutoFillClientInfoFromNAP");
    QToolButton *btnNapRefresh =
        Picture(this, "btnNapRefresh", QStringLiteral("⟳"), QStringLiteral("Обновяване на информация за фирми от НАП"));
    // The refresh button starts RunNapRefresh directly and changes none of this page's settings.
    connect(btnNapRefresh, &QToolButton::clicked, this, [] { RunNapRefresh(); });

    QFormLayout *form = AddForm();
    // Each icon reloads its own combo with the lambda given here after its names list is closed
    // with OK.
    form->addRow(QStringLiteral("Място на сделката:"), Boxed(this, {cbPlace, NamesListIcon(this, "btnPlaces", PlacesList(), cbPlace, [] { return LoadPlaces(*DB); })}));
    form->addRow(QStringLiteral("Съставител:"), Boxed(this, {cbCreator, NamesListIcon(this, "btnCreators", CreatorsList(), cbCreator,
                                                                     [] { return LoadCreators(*DB); })}));
    form->addRow(QStringLiteral("Начин на плащане:"), cbPaymentMethod);
    form->addRow(QStringLiteral("Протокол / Заглавие:"), cbProtocolType);
    form->addRow(QStringLiteral("Доставчик / Заглавие:"), cbCompanyTitle);
    form->addRow(QStringLiteral("Разписка / Заглавие:"), cbReceiptType);
    auto *nullValuesLabel = new QLabel(QStringLiteral("Основание за нулева ставка или неначисляване на ДДС:"), this);
    nullValuesLabel->setWordWrap(true);
    nullValuesLabel->setMaximumWidth(220);
    form->addRow(nullValuesLabel, memNullValues);
    form->addRow(QString(), tblNullValueCategories);
    form->addRow(cbAutoFillArticleCodeInDocument);
    form->addRow(Boxed(this, {cbAutoFillClientInfoFromNAP, btnNapRefresh}));
}

QString TSettingsDefaultsPage::Explanation() const
{
    return QStringLiteral("Стойностите, с които започва всеки нов документ: място на сделката, съставител, начин "
                          "на плащане и заглавията при печат. Банковата сметка е във фирмения профил.");
}

void TSettingsDefaultsPage::Fill()
{
    const TCompanyProfile &p = CompanyProfile;
    const TMyCompany *company = CurrentCompany();
    FillCatalogChoice(cbPlace, LoadPlaces(*DB), company ? company->DefaultPlace : QString());
    FillCatalogChoice(cbCreator, LoadCreators(*DB), company ? company->DefaultCreator : QString());
    cbPaymentMethod->setCurrentIndex(PaymentMethodIndex(p.payment_method));

    cbProtocolType->setCurrentIndex(ProtocolTypeIndex(p.protocol_type));
    // Only a stored 1 selects the second title; any other value shows the first.
    cbCompanyTitle->setCurrentIndex(SysSettings.print_company_title_index == 1 ? 1 : 0);
    // A stored receipt type outside 0..2 shows the first entry.
    cbReceiptType->setCurrentIndex(SysSettings.receipt_type >= 0 && SysSettings.receipt_type <= 2
                                       ? SysSettings.receipt_type
                                       : 0);
    {
        // Blocking textChanged keeps the table from being rebuilt out of the rows of an earlier
        // fill. The table is then built once, from the stored categories.
        const QSignalBlocker block(memNullValues);
        memNullValues->SetText(p.null_values);
    }
    ShowNullValueCategories(p.null_value_categories);
    cbAutoFillArticleCodeInDocument->setChecked(SysSettings.auto_fill_article_code_in_document != 0);
    cbAutoFillClientInfoFromNAP->setChecked(SysSettings.auto_fill_client_info_from_nap != 0);
}

std::optional<TSettingsFailure> TSettingsDefaultsPage::Write()
{
    // Place and creator are saved only when CurrentCompanyIndex points into Companies. The EIK
    // prefix gives each company its own pair of keys.
    if (CurrentCompanyIndex >= 0 && CurrentCompanyIndex < Companies.size()) {
        TMyCompany &company = Companies[CurrentCompanyIndex];
        company.DefaultPlace = cbPlace->currentText();
        company.DefaultCreator = cbCreator->currentText();
        WriteSettingTexts(kMainSection,
                          {company.EIK + QStringLiteral("_default_place"),
                           company.EIK + QStringLiteral("_default_creator")},
                          {company.DefaultPlace, company.DefaultCreator});
    }
    // The combo indexes are stored as they are, matching how Fill reads them back.
    SysSettings.print_company_title_index = cbCompanyTitle->currentIndex();
    SysSettings.receipt_type = cbReceiptType->currentIndex();
    SysSettings.auto_fill_article_code_in_document = cbAutoFillArticleCodeInDocument->isChecked() ? 1 : 0;
    // Checked against the old value before it is overwritten. For example, stored 0 and now
    // checked starts one NAP update, while stored 1 and still checked starts none.
    const bool napSwitchedOn = SysSettings.auto_fill_client_info_from_nap != 1 && cbAutoFillClientInfoFromNAP->isChecked();
    SysSettings.auto_fill_client_info_from_nap = cbAutoFillClientInfoFromNAP->isChecked() ? 1 : 0;
    if (napSwitchedOn)
        TOnlineJobs::Instance().StartNapUpdate(DataDir);
    WriteSettingTexts(kMainSection,
                      {QStringLiteral("print_company_title_index"), QStringLiteral("receipt_type"),
                       QStringLiteral("auto_fill_article_code_in_document"),
                       QStringLiteral("auto_fill_client_info_from_nap")},
                      {QString::number(SysSettings.print_company_title_index),
                       QString::number(SysSettings.receipt_type),
                       QString::number(SysSettings.auto_fill_article_code_in_document),
                       QString::number(SysSettings.auto_fill_client_info_from_nap)});

    TCompanyProfile &p = CompanyProfile;
    // The combo indexes are mapped to the payment enum and to the protocol code that is stored.
    const TPaymentMethod payment = PaymentMethodAt(cbPaymentMethod->currentIndex());
    const int protocol = ProtocolTypeCode(cbProtocolType->currentIndex());
    // The categories text is read once, so the saved option and CompanyProfile get the same value.
    const QString categories = NullValueCategoriesText();
    SetOptions({QStringLiteral("payment_method"), QStringLiteral("protocol_type"), QStringLiteral("null_values"),
                QStringLiteral("null_value_categories")},
               {int(payment), protocol, memNullValues->Text(), categories},
               {TFieldType::ftInteger, TFieldType::ftInteger, TFieldType::ftString, TFieldType::ftString});
    p.payment_method = payment;
    p.protocol_type = protocol;
    p.null_values = memNullValues->Text();
    p.null_value_categories = categories;
    return std::nullopt;
}

void TSettingsDefaultsPage::ShowNullValueCategories(const QString &stored)
{
    // Pairs each memo line with a category taken from the stored text.
    const QList<TZeroVatCategoryChoice> lines = ZeroVatCategoriesOfLines(memNullValues->Text(), stored);
    // setRowCount drops the surplus rows together with their combos, and keeps the existing rows
    // so their combos can be reused.
    tblNullValueCategories->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        tblNullValueCategories->setItem(row, 0, new QTableWidgetItem(lines[row].Reason));
        auto *box = qobject_cast<QComboBox *>(tblNullValueCategories->cellWidget(row, 1));
        // A combo is created only for a row that has none; an existing row's combo is only
        // reselected.
        if (!box) {
            box = new QComboBox(tblNullValueCategories);
            box->setObjectName(QStringLiteral("cbNullValueCategory%1").arg(row));
            for (TVatCategory category : ZeroVatCategories())
                box->addItem(VatCategoryTitle(category), VatCategoryCode(category));
            tblNullValueCategories->setCellWidget(row, 1, box);
        }
        // A code that is not among ZeroVatCategories gives -1, so no category is selected.
        box->setCurrentIndex(box->findData(VatCategoryCode(lines[row].Category)));
    }
    // The table is hidden when the memo has no reason lines.
    tblNullValueCategories->setVisible(!lines.isEmpty());
}

QString TSettingsDefaultsPage::NullValueCategoriesText() const
{
    QList<TZeroVatCategoryChoice> choices;
    for (int row = 0; row < tblNullValueCategories->rowCount(); ++row) {
        const QTableWidgetItem *reason = tblNullValueCategories->item(row, 0);
        const auto *box = qobject_cast<QComboBox *>(tblNullValueCategories->cellWidget(row, 1));
        // Rows with no combo, or whose code does not map to a category, are left out of the stored
        // text.
        const std::optional<TVatCategory> category = box ? VatCategoryFromCode(box->currentData().toString()) : std::nullopt;
        if (reason && category)
            choices.append({reason->text(), *category});
    }
    return WriteZeroVatCategoryChoices(choices);
}
