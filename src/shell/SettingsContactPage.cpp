/*
 * Edits the company's contact details held in CompanyProfile: postal address, phones and the
 * company and accountant e-mail addresses. Fill copies the profile into the fields and marks the
 * page filled. OfferPostalAddress may be called either before or after Fill: before, it holds the
 * address for Fill to use when the profile has no postal address; after, it fills only an empty
 * memo. Write checks both e-mail fields, then saves through SetOptions and updates CompanyProfile.
 */
#include "shell/SettingsContactPage.h"

#include "db/CompanyProfile.h"
#include "db/Query.h"
#include "documents/EditorWidgets.h"
#include "domain/UtilsEmail.h"
#include "shell/SettingsMemo.h"

#include <QFormLayout>
#include <QLineEdit>

TSettingsContactPage::TSettingsContactPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgContact"));
    memAddressMail = new TSettingsMemo(this, "memAddressMail", 150);
    edtPhone = NamedEdit(this, "edtPhone", 40);
    edtGSM = NamedEdit(this, "edtGSM", 40);
    edtMail = NamedEdit(this, "edtMail", 65);
    edtMailAccounter = NamedEdit(this, "edtMailAccounter", 65);

    QFormLayout *form = AddForm();
    form->addRow(QStringLiteral("Адрес за кореспонденция:"), memAddressMail);
    form->addRow(QStringLiteral("Основен телефон:"), edtPhone);
    form->addRow(QStringLiteral("Други телефони:"), edtGSM);
    form->addRow(QStringLiteral("Фирмен e-mail адрес:"), edtMail);
    form->addRow(QStringLiteral("Счетоводен e-mail:"), edtMailAccounter);
}

QString TSettingsContactPage::Explanation() const
{
    return QStringLiteral("Телефони и адреси, на които клиентите и счетоводителят ви намират. Фирменият e-mail "
                          "се използва при изпращане на документи, а счетоводният получава копие от тях.");
}

void TSettingsContactPage::Fill()
{
    const TCompanyProfile &p = CompanyProfile;
    // An empty stored postal address is replaced by the address offered before filling, if there
    // was one.
    memAddressMail->SetText(p.address_mail.isEmpty() ? offeredAddress : p.address_mail);
    edtPhone->setText(p.phone);
    edtGSM->setText(p.gsm);
    edtMail->setText(p.mail);
    edtMailAccounter->setText(p.mail_accounter);
    filled = true;
}

void TSettingsContactPage::OfferPostalAddress(const QString &address)
{
    // Before Fill the address is only held. After Fill it goes into the memo only while the memo
    // is empty, so text the user typed is never replaced.
    if (!filled)
        offeredAddress = address;
    else if (memAddressMail->Text().isEmpty())
        memAddressMail->SetText(address);
}

std::optional<TSettingsFailure> TSettingsContactPage::Write()
{
    // Empty addresses pass. The first invalid address returns a failure naming its field, and
    // nothing is saved.
    for (QLineEdit *field : {edtMail, edtMailAccounter}) {
        const QString address = field->text().trimmed();
        if (!address.isEmpty() && !CheckEmailAddress(address))
            return TSettingsFailure{QStringLiteral("Моля въведете валиден e-mail адрес!"), field};
    }
    TCompanyProfile &p = CompanyProfile;
    // Names, values and field types are parallel lists. The addresses are trimmed only for the
    // check; the raw field text is what gets stored.
    SetOptions({QStringLiteral("phone"), QStringLiteral("gsm"), QStringLiteral("mail"), QStringLiteral("mail_accounter"),
                QStringLiteral("address_mail")},
               {edtPhone->text(), edtGSM->text(), edtMail->text(), edtMailAccounter->text(), memAddressMail->Text()},
               {TFieldType::ftString, TFieldType::ftString, TFieldType::ftString, TFieldType::ftString,
                TFieldType::ftString});
    // The in-memory profile is updated after SetOptions, with the same texts.
    p.phone = edtPhone->text();
    p.gsm = edtGSM->text();
    p.mail = edtMail->text();
    p.mail_accounter = edtMailAccounter->text();
    p.address_mail = memAddressMail->Text();
    return std::nullopt;
}
