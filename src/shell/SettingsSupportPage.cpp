/*
 * Builds the support page: the version line, the support e-mail field and two notes. Below them
 * sits a panel with the service address and the offices archive password, which a checkable tool
 * button folds away and opens. Fill takes the address from the settings file and the e-mail from
 * SysSettings; for the password it only learns whether one is stored. It opens the panel when
 * either service value is set. Write checks the address and the e-mail before it stores anything.
 * It then saves a newly typed password to the secret store and writes the address and, if changed,
 * the e-mail.
 */
#include "shell/SettingsSupportPage.h"

#include "app/SystemSettings.h"
#include "app/Version.h"
#include "db/SecretStore.h"
#include "online/ServiceRequest.h"
#include "domain/UtilsEmail.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A grey, word-wrapped note for the line under a form field; name becomes its object name.
QLabel *Hint(QWidget *parent, const char *name, const QString &text)
{
    auto *hint = new QLabel(text, parent);
    hint->setObjectName(QLatin1String(name));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #505050;"));
    return hint;
}

} // namespace

TSettingsSupportPage::TSettingsSupportPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgSupport"));

    auto *version = new QLabel(QStringLiteral("Работна версия: %1. Версия на база с данни: %2.")
                                   .arg(ProgramVersion(), DB_VERSION_TEXT),
                               this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto *supportLabel = new QLabel(QStringLiteral("E-mail адрес на поддръжката (за дневника и системната "
                                                   "информация, изпращани за анализ):"),
                                    this);
    supportLabel->setWordWrap(true);
    edtSupportMail = new QLineEdit(this);
    edtSupportMail->setObjectName(QStringLiteral("edtSupportMail"));
    edtSupportMail->setMaxLength(65);
    edtSupportMail->setPlaceholderText(QStringLiteral("празно: нищо не се изпраща"));
    auto *update = new QLabel(QStringLiteral("Новата версия се инсталира с мениджъра на пакети на системата или от "
                                             "изходния код (\"Настройки\" -> \"Обновяване\" проверява за нея)."),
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

    // Few offices have a service of their own: its two fields stay folded away until one is used.
    btnService = new QToolButton(this);
    btnService->setObjectName(QStringLiteral("btnService"));
    btnService->setText(QStringLiteral("Обслужващ сървър (само ако ви е даден адрес)"));
    btnService->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnService->setAutoRaise(true);
    btnService->setCheckable(true);
    pnlService = new QWidget(this);
    pnlService->setObjectName(QStringLiteral("pnlService"));
    edtServiceUrl = new QLineEdit(pnlService);
    edtServiceUrl->setObjectName(QStringLiteral("edtServiceUrl"));
    edtServiceUrl->setPlaceholderText(QStringLiteral("https://"));
    edtOfficesPassword = new QLineEdit(pnlService);
    edtOfficesPassword->setObjectName(QStringLiteral("edtOfficesPassword"));
    edtOfficesPassword->setEchoMode(QLineEdit::Password);
    auto *form = new QFormLayout(pnlService);
    form->setContentsMargins(20, 0, 0, 0);
    form->addRow(QStringLiteral("Адрес на обслужващия сървър:"), edtServiceUrl);
    // An empty label puts the note in the field column, right under the field it explains.
    form->addRow(QString(), Hint(pnlService, "lblServiceUrlHint",
                                 QStringLiteral("Оттук програмата проверява за нова версия и обновява банковите клонове "
                                                "и данните на фирмите от НАП; без адрес не се свързва с Интернет.")));
    form->addRow(QStringLiteral("Парола на архива с банкови клонове:"), edtOfficesPassword);
    form->addRow(QString(), Hint(pnlService, "lblOfficesPasswordHint",
                                 QStringLiteral("Дава я обслужващият сървър заедно с адреса; с нея се отваря "
                                                "изтегленият архив с банковите клонове.")));
    connect(btnService, &QToolButton::toggled, this, &TSettingsSupportPage::ShowService);
    // The panel starts folded; Fill opens it when a service value is set.
    ShowService(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(version);
    layout->addSpacing(12);
    layout->addWidget(supportLabel);
    layout->addWidget(edtSupportMail);
    layout->addSpacing(12);
    layout->addWidget(update);
    layout->addSpacing(12);
    layout->addWidget(desktop);
    layout->addSpacing(12);
    layout->addWidget(btnService, 0, Qt::AlignLeft);
    layout->addWidget(pnlService);
    layout->addStretch(1);
}

void TSettingsSupportPage::ShowService(bool shown)
{
    // Blocks toggled while setChecked runs, since toggled is connected to this method and would
    // call it again from inside itself.
    const QSignalBlocker blocker(btnService);
    btnService->setChecked(shown);
    btnService->setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
    pnlService->setVisible(shown);
}

QString TSettingsSupportPage::Explanation() const
{
    return QStringLiteral("Версията на програмата, обслужващият сървър и неговите услуги.");
}

void TSettingsSupportPage::Fill()
{
    // The address is read from the settings file, not from SysSettings; a missing key gives an
    // empty field.
    edtServiceUrl->setText(ReadSettingsFile().ReadString(kMainSection, kServiceUrlKey, QString()));
    // The stored password is never shown; an empty field keeps it.
    const std::optional<QString> stored = ReadSecret(kOfficesPasswordSecret);
    // Only the placeholder tells whether a password is stored; a stored empty value counts as
    // none.
    edtOfficesPassword->clear();
    edtOfficesPassword->setPlaceholderText(stored && !stored->isEmpty() ? QStringLiteral("(запазена)")
                                                                        : QStringLiteral("(не е въведена)"));
    edtSupportMail->setText(SysSettings.support_mail);
    // For example, an empty address with a stored password still opens the panel, so the stored
    // password can be seen to exist.
    ShowService(!edtServiceUrl->text().isEmpty() || (stored && !stored->isEmpty()));
}

std::optional<TSettingsFailure> TSettingsSupportPage::Write()
{
    // Trimmed before both the check and the save, so surrounding spaces never reach the settings
    // file.
    const QString url = edtServiceUrl->text().trimmed();
    QString why;
    // An empty address passes and is then written as empty; otherwise ServiceBaseUrl fills why
    // with the reason, which is returned with the field to point the user at.
    if (!url.isEmpty() && !ServiceBaseUrl(url, &why))
        return TSettingsFailure{why, edtServiceUrl};
    const QString address = edtSupportMail->text().trimmed();
    if (!address.isEmpty() && !CheckEmailAddress(address))
        return TSettingsFailure{QStringLiteral("Моля въведете валиден e-mail адрес!"), edtSupportMail};
    // The password is stored only when one was typed, and only after both checks, so a rejected
    // address or e-mail stores nothing.
    if (!edtOfficesPassword->text().isEmpty() && !StoreSecret(kOfficesPasswordSecret, edtOfficesPassword->text()))
        return TSettingsFailure{QStringLiteral("Паролата не можа да бъде запазена. Проверете правата за запис в "
                                               "папката с данни."),
                                edtOfficesPassword};
    // The address is written every time; the e-mail only when it differs from SysSettings, which
    // is updated along with the file.
    WriteSettingText(kMainSection, kServiceUrlKey, url);
    if (address != SysSettings.support_mail) {
        SysSettings.support_mail = address;
        WriteSettingText(kMainSection, QStringLiteral("support_mail"), address);
    }
    return std::nullopt;
}
