/*
 * Holds the global company list and the index of the open company, built from the settings file
 * and changed by SwitchCompany. Entry 0 is always the main company with its fixed file. Extra
 * companies from the companies section are added only for a local database, each in a file named
 * by its digits-only EIK. SwitchCompany checks the target's file and lets the windows close. It
 * then records the new index in memory, in the settings and in the titles, and reconnects through
 * hooks, going back to the previous company when the reconnect throws.
 */
#include "app/Companies.h"

#include "app/AppPaths.h"
#include "app/IniFile.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QList<TMyCompany> Companies;
int CurrentCompanyIndex = 0;
bool LocalDatabase = true;

bool IsSafeFileStem(const QString &stem)
{
    // Refusing a leading dot rules out . and .. as well as hidden names; refusing both kinds of
    // slash keeps the name to one path segment on any platform.
    return !stem.isEmpty() && !stem.startsWith(QLatin1Char('.')) && !stem.contains(QLatin1Char('/'))
           && !stem.contains(QLatin1Char('\\'));
}

bool IsSafeCompanyFile(const QString &dbDir, const QString &eik)
{
    if (eik.isEmpty() || dbDir.isEmpty())
        return false;
    for (QChar ch : eik) {
        // Only ASCII 0-9 pass, so 123456789 is accepted and 12a or -1 is refused.
        if (ch < u'0' || ch > u'9')
            return false;
    }
    const QDir folder(dbDir);
    // The resolved folder of the file must be dbDir itself, not a folder above or below it.
    return QFileInfo(folder.filePath(eik + QStringLiteral(".vlm"))).absoluteDir() == folder;
}

bool AcceptListedCompany(const QString &eik, const QString &name)
{
    if (IsSafeCompanyFile(DbDir, eik))
        return true;
    Log.Write(QStringLiteral("Фирмата \"%1\" с ЕИК \"%2\" от списъка с фирми в %3 е пропусната: ЕИК може да "
                             "съдържа само цифри.")
                  .arg(name, eik, kSettingsFileName));
    return false;
}

const TMyCompany *CurrentCompany()
{
    // Checked on every call, because CurrentCompanyIndex is a plain global that any code may set.
    if (CurrentCompanyIndex < 0 || CurrentCompanyIndex >= Companies.size())
        return nullptr;
    return &Companies[CurrentCompanyIndex];
}

void ReadCompanyKeys(const TIniFile &ini, TMyCompany &company)
{
    const QString &eik = company.EIK;
    // Keys are prefixed with the EIK in the main section; for example, EIK 123 reads
    // 123_last_autobackup_date, and a missing or non-numeric date gives 0.
    company.LastAutoBackupDate = ini.ReadInteger(kMainSection, eik + QStringLiteral("_last_autobackup_date"), 0);
    company.DefaultCreator = ini.ReadString(kMainSection, eik + QStringLiteral("_default_creator"), QString());
    company.DefaultPlace = ini.ReadString(kMainSection, eik + QStringLiteral("_default_place"), QString());
}

void BuildCompanies(const TIniFile &ini, const TSystemSettings &settings)
{
    Companies.clear();
    Companies.append({settings.main_company_name, settings.main_company_eik, kMainCompanyFile});
    // Without a local database the list holds the main company alone.
    if (LocalDatabase) {
        for (const auto &[eik, name] : ini.ReadSectionValues(kCompaniesSection)) {
            if (AcceptListedCompany(eik, name))
                Companies.append({name, eik, eik + QStringLiteral(".vlm")});
        }
    }
    for (TMyCompany &c : Companies)
        ReadCompanyKeys(ini, c);
    // A saved index that is out of range, such as 3 with two companies, falls back to the main
    // company.
    CurrentCompanyIndex = settings.current_company_index;
    if (CurrentCompanyIndex < 0 || CurrentCompanyIndex >= Companies.size())
        CurrentCompanyIndex = 0;
}

QString CompanyTitle(const TMyCompany *company)
{
    const QString program = QStringLiteral("ВЕЛМОРАНТИС");
    // A name made only of spaces also gives the bare program name.
    if (!company || company->Name.trimmed().isEmpty())
        return program;
    return company->Name + QStringLiteral(" - ") + program;
}

bool SwitchCompany(int index, const TCompanySwitchHooks &hooks)
{
    // Returns false before any side effect, including when the index is already the open one.
    if (index == CurrentCompanyIndex || index < 0 || index >= Companies.size())
        return false;
    const TMyCompany &target = Companies[index];
    if (LocalDatabase) {
        // DbDir and the file name are joined by plain concatenation, so DbDir must end with a
        // separator.
        if (!QFile::exists(DbDir + target.FileName)) {
            ShowSysMessage(QStringLiteral("Файлът на базата \"%1\" липсва в работната директория \"%2\"!")
                               .arg(target.FileName, DbDir));
            return false;
        }
        Log.Write(QStringLiteral("Смяна на базата: ") + DbDir + target.FileName);
    } else {
        Log.Write(QStringLiteral("Смяна на базата: ") + target.Name);
    }
    // The windows are left before the index changes, so they close while still bound to the old
    // company.
    if (hooks.leaveWindows)
        hooks.leaveWindows();
    const int previous = CurrentCompanyIndex;
    // select keeps the global, the in-memory settings, the settings file and the titles in step;
    // it runs for the switch and again for a rollback.
    const auto select = [&hooks](int chosen) {
        CurrentCompanyIndex = chosen;
        SysSettings.current_company_index = chosen;
        WriteSettingInteger(kMainSection, QStringLiteral("current_company_index"), chosen);
        if (hooks.setTitles)
            hooks.setTitles(CompanyTitle(&Companies[chosen]));
    };
    select(index);
    if (hooks.reconnect) {
        try {
            hooks.reconnect(target);
        } catch (...) {
            // Back to the company that was open, so nothing is written under the wrong name.
            select(previous);
            // A second failure is ignored so that the first error, and not this one, is rethrown
            // to the caller.
            try {
                hooks.reconnect(Companies[previous]);
            } catch (...) {
            }
            throw;
        }
    }
    return true;
}
