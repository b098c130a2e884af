/*
 * Shows and stores the English company data, the print currency and the euro fixing. Fill copies
 * CompanyProfile and SysSettings into the widgets, and Write copies them back. Write first sets
 * the company options through SetOptions and mirrors them into CompanyProfile so the running
 * program sees them at once. It then writes the fixing to the main section of the settings file.
 * The fixing row is shown only while the second print currency is chosen, and the link fills in
 * kLevaPerEuro without saving it.
 */
#include "shell/SettingsLanguagePage.h"

#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/Query.h"
#include "documents/EditorWidgets.h"
#include "domain/Currency.h"
#include "domain/Formats.h"
#include "shell/CompanySettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TSettingsLanguagePage::TSettingsLanguagePage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgLanguage"));
    cbLanguageOn = Named(new QCheckBox(QStringLiteral("Включване на допълнителна съвместимост за"), this),
                         "cbLanguageOn");
    cbLanguage = Named(new QComboBox(this), "cbLanguage");
    cbLanguage->addItem(QStringLiteral("английски език"));
    edtNameEn = NamedEdit(this, "edtNameEn", 150);
    edtAddressEn = NamedEdit(this, "edtAddressEn", 150);
    edtPlaceEn = NamedEdit(this, "edtPlaceEn", 100);
    edtFaceEn = NamedEdit(this, "edtFaceEn", 50);
    edtPhoneEn = NamedEdit(this, "edtPhoneEn", 100);
    cbPrintCurrency = Named(new QComboBox(this), "cbPrintCurrency");
    // BGN is added first and EUR second, so index 0 is BGN and index 1 is EUR; Fill, Write and
    // PrintCurrencyChosen all rely on this order.
    for (TCurrency currency : {TCurrency::BGN, TCurrency::EUR})
        cbPrintCurrency->addItem(QStringLiteral("%1 (%2)").arg(CurrencyCode(currency), CurrencyFullName(currency)));
    edtFixing = NamedEdit(this, "edtFixing", 20);
    lblLoadFixing = Named(new QLabel(QStringLiteral("<a href=\"#\">Зареждане на фиксиран курс на БНБ</a>"), this),
                          "lblLoadFixing");

    QFormLayout *form = AddForm();
    form->addRow(Boxed(this, {cbLanguageOn, cbLanguage}));
    form->addRow(QStringLiteral("Име на фирма:"), edtNameEn);
    form->addRow(QStringLiteral("Адрес:"), edtAddressEn);
    form->addRow(QStringLiteral("Град, пощенски код, държава:"), edtPlaceEn);
    form->addRow(QStringLiteral("Лице за контакт:"), edtFaceEn);
    form->addRow(QStringLiteral("Телефон:"), edtPhoneEn);
    form->addRow(QStringLiteral("Валута при печат:"), cbPrintCurrency);
    lblFixing = new QLabel(QStringLiteral("Курс на еврото:"), this);
    form->addRow(lblFixing, Boxed(this, {edtFixing, lblLoadFixing}));

    // Each change of print currency shows or hides the fixing label, field and link.
    connect(cbPrintCurrency, &QComboBox::currentIndexChanged, this, &TSettingsLanguagePage::PrintCurrencyChosen);
    // The link only puts the official rate into the field; nothing is stored until Write.
    connect(lblLoadFixing, &QLabel::linkActivated, this, [this] { edtFixing->setText(FixingText(kLevaPerEuro)); });
}

QString TSettingsLanguagePage::Explanation() const
{
    return QStringLiteral("Данните на фирмата на английски език за документите, отпечатани на английски. Документите "
                          "в лева могат да показват в английския печат и сумите в евро по фиксирания курс.");
}

QString TSettingsLanguagePage::FixingText(double fixing)
{
    // Fill, Write and the link all format the rate through this one call, so the field shows it
    // the same way in every case.
    return FormatRounded(fixing, 5, DecimalSeparator());
}

void TSettingsLanguagePage::Fill()
{
    const TCompanyProfile &p = CompanyProfile;
    cbLanguageOn->setChecked(p.english_on);
    edtNameEn->setText(p.name_en);
    edtAddressEn->setText(p.address_en);
    edtPlaceEn->setText(p.company_place_en);
    edtFaceEn->setText(p.face_en);
    edtPhoneEn->setText(p.phone_en);
    edtFixing->setText(FixingText(SysSettings.currency_fixing_eur));
    // Any stored value other than 1 shows BGN, for example 0, 2 or -1.
    cbPrintCurrency->setCurrentIndex(p.print_currency == 1 ? 1 : 0);
    // Called directly because setCurrentIndex emits currentIndexChanged only when the index
    // changes; on a first Fill that leaves index 0 current, no signal would hide the fixing row.
    PrintCurrencyChosen();
}

void TSettingsLanguagePage::PrintCurrencyChosen()
{
    SetVisible({lblFixing, edtFixing, lblLoadFixing}, cbPrintCurrency->currentIndex() == 1);
}

std::optional<TSettingsFailure> TSettingsLanguagePage::Write()
{
    TCompanyProfile &p = CompanyProfile;
    // The same rule as in Fill: index 1 stores 1, and every other index stores 0.
    const int printCurrency = cbPrintCurrency->currentIndex() == 1 ? 1 : 0;
    // The database options are written before the in-memory profile is updated; the names, values
    // and field types are matched by position across the three lists.
    SetOptions({QStringLiteral("english_on"), QStringLiteral("name_en"), QStringLiteral("address_en"),
                QStringLiteral("company_place_en"), QStringLiteral("face_en"), QStringLiteral("phone_en"),
                QStringLiteral("print_currency")},
               {cbLanguageOn->isChecked() ? 1 : 0, edtNameEn->text(), edtAddressEn->text(), edtPlaceEn->text(),
                edtFaceEn->text(), edtPhoneEn->text(), printCurrency},
               {TFieldType::ftInteger, TFieldType::ftString, TFieldType::ftString, TFieldType::ftString,
                TFieldType::ftString, TFieldType::ftString, TFieldType::ftInteger});
    p.english_on = cbLanguageOn->isChecked();
    p.name_en = edtNameEn->text();
    p.address_en = edtAddressEn->text();
    p.company_place_en = edtPlaceEn->text();
    p.face_en = edtFaceEn->text();
    p.phone_en = edtPhoneEn->text();
    p.print_currency = printCurrency;

    // A fixing that is not a number is not taken: the official rate is used instead.
    const std::optional<double> fixing = ReadFixing(edtFixing->text());
    if (!fixing)
        edtFixing->setText(FixingText(SysSettings.currency_fixing_eur));
    SysSettings.currency_fixing_eur = fixing.value_or(kLevaPerEuro);
    // The fixing goes to the settings file, apart from the company options. Write has no check
    // that can fail, so it always returns no failure.
    WriteSettingFloat(kMainSection, QStringLiteral("currency_fixing_eur"), SysSettings.currency_fixing_eur);
    return std::nullopt;
}
