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

// An EIK names a file in DbDir: it must not lead out of that folder.
bool IsSafeFileStem(const QString &stem);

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
