#include "shell/SettingsSupportPage.h"

#include "app/SystemSettings.h"
#include "app/Version.h"
#include "db/SecretStore.h"
#include "online/ServiceRequest.h"
#include "domain/UtilsEmail.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TSettingsSupportPage::TSettingsSupportPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgSupport"));

    auto *version = new QLabel(QStringLiteral("Работна версия: %1. Версия на база с данни: %2.")
                                   .arg(ProgramVersion(), DB_VERSION_TEXT),
                               this);
    version->setObjectName(QStringLiteral("lblVersion"));
    edtServiceUrl = new QLineEdit(this);
    edtServiceUrl->setObjectName(QStringLiteral("edtServiceUrl"));
    edtServiceUrl->setPlaceholderText(QStringLiteral("https://"));
    edtOfficesPassword = new QLineEdit(this);
    edtOfficesPassword->setObjectName(QStringLiteral("edtOfficesPassword"));
    edtOfficesPassword->setEchoMode(QLineEdit::Password);
    auto *update = new QLabel(QStringLiteral("Програмата проверява за нова версия, обновява банковите клонове и "
                                             "данните за фирмите от НАП чрез обслужващия сървър на този адрес; "
                                             "без адрес тя не се свързва с Интернет. Новата версия се инсталира с "
                                             "мениджъра на пакети на системата или от изходния код (\"Настройки\" -> "
                                             "\"Обновяване\" проверява за нея)."),
                              this);
    update->setObjectName(QStringLiteral("lblUpdate"));
    update->setWordWrap(true);
    // The regional and display settings belong to the desktop, which has its own tools for them.
    auto *desktop = new QLabel(QStringLiteral("Регионалните настройки (десетичен знак, формат на дата) и "
                                              "екранните настройки се променят от настройките на вашата "
                                              "работна среда."),
                               this);
    desktop->setObjectName(QStringLiteral("lblDesktop"));
    desktop->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Адрес на обслужващия сървър:"), edtServiceUrl);
    form->addRow(QStringLiteral("Парола на архива с банкови клонове:"), edtOfficesPassword);
    auto *supportLabel = new QLabel(QStringLiteral("E-mail адрес на поддръжката (за дневника и системната "
                                                   "информация, изпращани за анализ):"),
                                    this);
    supportLabel->setWordWrap(true);
    edtSupportMail = new QLineEdit(this);
    edtSupportMail->setObjectName(QStringLiteral("edtSupportMail"));
    edtSupportMail->setMaxLength(65);
    edtSupportMail->setPlaceholderText(QStringLiteral("празно: нищо не се изпраща"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(version);
    layout->addSpacing(12);
    layout->addLayout(form);
    layout->addSpacing(12);
    layout->addWidget(supportLabel);
    layout->addWidget(edtSupportMail);
    layout->addSpacing(12);
    layout->addWidget(update);
    layout->addSpacing(12);
    layout->addWidget(desktop);
    layout->addStretch(1);
}

QString TSettingsSupportPage::Explanation() const
{
    return QStringLiteral("Версията на програмата, обслужващият сървър и неговите услуги.");
}

void TSettingsSupportPage::Fill()
{
    edtServiceUrl->setText(ReadSettingsFile().ReadString(kMainSection, kServiceUrlKey, QString()));
    // The stored password is never shown; an empty field keeps it.
    const std::optional<QString> stored = ReadSecret(kOfficesPasswordSecret);
    edtOfficesPassword->clear();
    edtOfficesPassword->setPlaceholderText(stored && !stored->isEmpty() ? QStringLiteral("(запазена)")
                                                                        : QStringLiteral("(не е въведена)"));
    edtSupportMail->setText(SysSettings.support_mail);
}

std::optional<TSettingsFailure> TSettingsSupportPage::Write()
{
    const QString url = edtServiceUrl->text().trimmed();
    QString why;
    if (!url.isEmpty() && !ServiceBaseUrl(url, &why))
        return TSettingsFailure{why, edtServiceUrl};
    const QString address = edtSupportMail->text().trimmed();
    if (!address.isEmpty() && !CheckEmailAddress(address))
        return TSettingsFailure{QStringLiteral("Моля въведете валиден e-mail адрес!"), edtSupportMail};
    if (!edtOfficesPassword->text().isEmpty() && !StoreSecret(kOfficesPasswordSecret, edtOfficesPassword->text()))
        return TSettingsFailure{QStringLiteral("Паролата не можа да бъде запазена. Проверете правата за запис в "
                                               "папката с данни."),
                                edtOfficesPassword};
    WriteSettingText(kMainSection, kServiceUrlKey, url);
    if (address != SysSettings.support_mail) {
        SysSettings.support_mail = address;
        WriteSettingText(kMainSection, QStringLiteral("support_mail"), address);
    }
    return std::nullopt;
}
