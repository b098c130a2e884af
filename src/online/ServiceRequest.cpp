/*
 * Builds the service's request addresses. It collects what every request reports about the
 * installation, encodes it into the query that the chosen script expects, and checks the service's
 * base address, which is read from the settings file.
 */
#include "online/ServiceRequest.h"

#include "app/Companies.h"
#include "app/SystemSettings.h"
#include "app/Version.h"
#include "db/CompanyProfile.h"
#include "online/UrlEncode.h"

#include <QHostAddress>

namespace {

// An EIK of letters and digits goes as typed; anything else could break the query.
QString EikValue(const QString &eik)
{
    // Each character must be an ASCII digit or letter. Otherwise the whole EIK goes through
    // UrlEncode, so "BG 123" becomes "BG+%31%32%33", while "123456789" stays as typed.
    for (const QChar c : eik) {
        if (!(c.isDigit() && c.unicode() < 128) && !(c.unicode() < 128 && c.isLetter()))
            return UrlEncode(eik);
    }
    return eik;
}

} // namespace

TInstallationInfo CurrentInstallationInfo()
{
    TInstallationInfo info;
    // The first company's EIK when the company list is loaded, the system settings' EIK otherwise.
    info.eik = Companies.isEmpty() ? SysSettings.main_company_eik : Companies[0].EIK;
    info.name = CompanyProfile.name;
    // With both parts empty the address is one blank, which UrlEncode sends as "+".
    info.address = CompanyProfile.company_place + QLatin1Char(' ') + CompanyProfile.address;
    info.mail = CompanyProfile.mail;
    info.phone = CompanyProfile.phone;
    info.userVersion = ProgramVersion();
    return info;
}

QString ServiceQuery(TServiceScript script, const TInstallationInfo &info)
{
    QString name;
    // Only the offices script wants mail before address; the other scripts take address, then
    // mail.
    bool mailBeforeAddress = false;
    switch (script) {
    case TServiceScript::Version:
        name = QStringLiteral("get_version.php");
        break;
    case TServiceScript::Offices:
        name = QStringLiteral("update_offices.php");
        mailBeforeAddress = true;
        break;
    case TServiceScript::NapCompanies:
        name = QStringLiteral("update_nap_companies.php");
        break;
    }
    const QString address = QStringLiteral("&address=") + UrlEncode(info.address);
    const QString mail = QStringLiteral("&mail=") + UrlEncode(info.mail);
    // For Version, for example:
    // "php/get_version.php?eik=…&name=…&address=…&mail=…&phone=…&user_version=…".
    return QStringLiteral("php/") + name + QStringLiteral("?eik=") + EikValue(info.eik) + QStringLiteral("&name=")
           + UrlEncode(info.name) + (mailBeforeAddress ? mail + address : address + mail) + QStringLiteral("&phone=")
           + UrlEncode(info.phone) + QStringLiteral("&user_version=") + UrlEncode(info.userVersion);
}

std::optional<QUrl> ServiceBaseUrl(const QString &text, QString *message)
{
    // Reports the reason only when the caller asked for it.
    auto fail = [&](const QString &why) -> std::optional<QUrl> {
        if (message)
            *message = why;
        return std::nullopt;
    };
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return fail(QStringLiteral("Адресът на обслужващия сървър не е въведен. Въведете го в Настройки -> "
                                   "\"Поддръжка и обновяване\"."));
    const QUrl url(trimmed, QUrl::StrictMode);
    // A text without a scheme, such as "server.bg", parses as a path with no host and is rejected
    // here. So is any address with a query, a fragment or a user name.
    if (!url.isValid() || url.host().isEmpty() || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return fail(QStringLiteral("Адресът на обслужващия сървър \"%1\" не е изправен. Въведете го във вида "
                                   "https://сървър.bg.")
                        .arg(trimmed));
    const QString scheme = url.scheme().toLower();
    const QHostAddress host(url.host());
    const bool loopback = url.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback());
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && loopback))
        return fail(QStringLiteral("Адресът на обслужващия сървър трябва да започва с https://, за да е защитена "
                                   "връзката."));
    return url;
}

std::optional<QUrl> ConfiguredServiceUrl()
{
    const TIniFile ini = ReadSettingsFile();
    // The settings file is read again on each call, and the reason for a missing address is
    // dropped.
    return ServiceBaseUrl(ini.ReadString(kMainSection, kServiceUrlKey, QString()));
}

QString ServiceRequestUrl(const QUrl &base, TServiceScript script, const TInstallationInfo &info)
{
    QString text = base.toString(QUrl::FullyEncoded);
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    return text + ServiceQuery(script, info);
}
