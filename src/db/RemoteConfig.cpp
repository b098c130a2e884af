/*
 * Reads and writes each company's server connection settings, kept in the settings file and the
 * secret store, and decides whether the program runs on local files or on a server.
 * RemoteDetailsFor and ConfigureDatabaseMode both read through ReadDetails, so a company counts as
 * remote exactly when its database key is non-empty. The password is filed under a key built from
 * the user, server, port and database, so the saving and the reading code meet only when all four
 * match.
 */
#include "db/RemoteConfig.h"

#include "app/CommaText.h"
#include "app/Companies.h"
#include "app/Errors.h"
#include "app/IniFile.h"
#include "app/SystemSettings.h"
#include "db/SecretStore.h"

namespace {

QString Key(const QString &eik, const char *name)
{
    return eik + QLatin1String(name);
}

// Example: user acc, server db1, port 3306 and database firm give "mysql:acc@db1:3306/firm".
// Changing any of the four moves the password to a new key.
QString SecretKey(const TRemoteDetails &d)
{
    return QStringLiteral("mysql:%1@%2:%3/%4").arg(d.user, d.server).arg(d.port).arg(d.database);
}

std::optional<TRemoteDetails> ReadDetails(const TIniFile &ini, const QString &eik)
{
    TRemoteDetails d;
    d.database = ini.ReadString(kMainSection, Key(eik, "_mysql_database"), QString()).trimmed();
    // An empty or blank database name means no remote details, whatever the other keys hold.
    if (d.database.isEmpty())
        return std::nullopt;
    d.server = ini.ReadString(kMainSection, Key(eik, "_mysql_server"), SysSettings.mysql_host).trimmed();
    d.port = int(ini.ReadInteger(kMainSection, Key(eik, "_mysql_port"), SysSettings.mysql_port));
    d.user = ini.ReadString(kMainSection, Key(eik, "_mysql_user"), QString()).trimmed();
    d.caFile = ini.ReadString(kMainSection, Key(eik, "_mysql_ssl_ca"), QString()).trimmed();
    const QStringList unverified =
        ParseCommaText(ini.ReadString(kMainSection, QStringLiteral("mysql_unverified_servers"), QString()));
    // The list is matched case-insensitively against the server name as read, after trimming.
    d.verifyCertificate = !unverified.contains(d.server, Qt::CaseInsensitive);
    d.password = ReadSecret(SecretKey(d)).value_or(QString());
    return d;
}

} // namespace

std::optional<TRemoteDetails> RemoteDetailsFor(const TMyCompany &company)
{
    return ReadDetails(ReadSettingsFile(), company.EIK);
}

void SaveRemoteDetails(const TMyCompany &company, const TRemoteDetails &details)
{
    WriteSettingTexts(kMainSection,
                      {Key(company.EIK, "_mysql_server"), Key(company.EIK, "_mysql_port"),
                       Key(company.EIK, "_mysql_database"), Key(company.EIK, "_mysql_user"),
                       Key(company.EIK, "_mysql_ssl_ca")},
                      {details.server, QString::number(details.port), details.database, details.user,
                       details.caFile});
    // The keys are already written when storing the secret fails, so this error leaves the
    // settings changed but the password not stored.
    if (!StoreSecret(SecretKey(details), details.password))
        throw EFileError(QStringLiteral("Паролата за базата на сървъра не можа да бъде записана."));
}

void ConfigureDatabaseMode()
{
    const TIniFile ini = ReadSettingsFile();
    const QString mainEik = Companies.isEmpty() ? SysSettings.main_company_eik : Companies[0].EIK;
    LocalDatabase = !ReadDetails(ini, mainEik).has_value();
    if (LocalDatabase)
        return;
    // The index is taken before the company list is rebuilt, and an index outside the new list
    // falls back to 0. For example, 3 with two companies gives 0.
    const int wanted = SysSettings.current_company_index;
    BuildCompanies(ini, SysSettings);
    for (const auto &[eik, name] : ini.ReadSectionValues(kCompaniesSection)) {
        if (ReadDetails(ini, eik) && AcceptListedCompany(eik, name))
            Companies.append({name, eik, eik + QStringLiteral(".vlm")});
    }
    for (qsizetype i = 1; i < Companies.size(); ++i)
        ReadCompanyKeys(ini, Companies[i]);
    CurrentCompanyIndex = wanted >= 0 && wanted < Companies.size() ? wanted : 0;
}
