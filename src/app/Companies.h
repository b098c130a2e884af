#pragma once

#include <QList>
#include <QString>

#include <functional>

class TIniFile;
struct TSystemSettings;

struct TMyCompany
{
    QString Name;
    QString EIK;
    QString FileName;
    qint64 LastAutoBackupDate = 0; // whole day number
    QString DefaultCreator;
    QString DefaultPlace;
};

inline const QString kMainCompanyFile = QStringLiteral("main.vlm");

extern QList<TMyCompany> Companies; // entry 0 is the main company
extern int CurrentCompanyIndex;
extern bool LocalDatabase;

// A name from data that names a file in a folder: it must not lead out of that folder.
bool IsSafeFileStem(const QString &stem);

// An extra company's EIK names its database file EIK + ".vlm" in dbDir: ASCII digits only, and
// the file must lie in that folder itself.
bool IsSafeCompanyFile(const QString &dbDir, const QString &eik);
// The same check for an entry of the settings file's company list; a refused one is logged.
bool AcceptListedCompany(const QString &eik, const QString &name);

// The open company, or nullptr when the index is out of the list.
const TMyCompany *CurrentCompany();

// The company's own keys in section "main": last automatic backup, default creator and place.
void ReadCompanyKeys(const TIniFile &ini, TMyCompany &company);

// Fills Companies from the settings: the main company, then section "companies" in file order,
// each with its own keys; CurrentCompanyIndex falls back to 0 when out of range.
void BuildCompanies(const TIniFile &ini, const TSystemSettings &settings);

// What a company switch asks of the windows and the database, which this layer does not know.
struct TCompanySwitchHooks
{
    std::function<void()> leaveWindows;                   // close editors and lists, show home
    std::function<void(const QString &title)> setTitles;  // application, status panel, main window
    std::function<void(const TMyCompany &company)> reconnect;
};

// Switches to Companies[index]; false when nothing changed (same index, bad index, missing file).
bool SwitchCompany(int index, const TCompanySwitchHooks &hooks);

// "Name - ВЕЛМОРАНТИС", or the program's name alone when the company has no name.
QString CompanyTitle(const TMyCompany *company);
