#include "shell/SettingsSupportPage.h"

#include "app/SystemSettings.h"
#include "app/Version.h"
#include "domain/UtilsEmail.h"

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
    auto *update = new QLabel(QStringLiteral("Проверката за нова версия и обновяването на програмата ще бъдат "
                                             "достъпни с онлайн услугите на програмата."),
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
    return QStringLiteral("Версията на програмата и нейното обновяване.");
}

void TSettingsSupportPage::Fill()
{
    edtSupportMail->setText(SysSettings.support_mail);
}

std::optional<TSettingsFailure> TSettingsSupportPage::Write()
{
    const QString address = edtSupportMail->text().trimmed();
    if (!address.isEmpty() && !CheckEmailAddress(address))
        return TSettingsFailure{QStringLiteral("Моля въведете валиден e-mail адрес!"), edtSupportMail};
    if (address != SysSettings.support_mail) {
        SysSettings.support_mail = address;
        WriteSettingText(kMainSection, QStringLiteral("support_mail"), address);
    }
    return std::nullopt;
}
