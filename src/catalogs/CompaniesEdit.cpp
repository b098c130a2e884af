/*
 * Keeps the companies window's working list of extra companies and, on Apply, carries it into the
 * global Companies and the settings file. Load starts from Companies without its first entry; Add,
 * BeginEdit, LeaveEdit and Remove change only the entries, editRow and the removed flag. Apply
 * compares the entries with Companies by EIK to find the added and the gone ones. It creates the
 * added companies' databases first, then deletes the gone companies' local files, rewrites the
 * companies section, rebuilds Companies and moves CurrentCompanyIndex to where the open company
 * now sits.
 */
#include "catalogs/CompaniesEdit.h"

#include "app/AppPaths.h"
#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/MySQLDB.h"
#include "db/RemoteConfig.h"
#include "db/SQLiteDB.h"
#include "db/Schema.h"
#include "domain/UtilsEGN.h"
#include "domain/UtilsEIK.h"

#include <QFile>

#include <optional>

namespace {

const QString kAskName = QStringLiteral("Моля въведете име на фирма!");

// Starting at from lets callers skip the main company at index 0.
bool Listed(const QList<TMyCompany> &list, qsizetype from, const QString &eik)
{
    for (qsizetype i = from; i < list.size(); ++i) {
        if (list[i].EIK == eik)
            return true;
    }
    return false;
}

// A company's own server database when it has one configured (also one removed and added
// again), else one beside the main company's: its name followed by "_" and the EIK.
std::optional<TRemoteDetails> ServerDatabaseFor(const TMyCompany &company)
{
    // A company's own configured details win over the derived ones.
    if (auto own = RemoteDetailsFor(company))
        return own;
    // Without a main company, or when it has no server details, there is no server database.
    // Otherwise a main database named base and the EIK 123456789 give base_123456789.
    auto details = Companies.isEmpty() ? std::nullopt : RemoteDetailsFor(Companies[0]);
    if (details)
        details->database += QLatin1Char('_') + company.EIK;
    return details;
}

// The name typed in the window is the seller's name on the new company's documents.
void WriteProfileName(TDB &db, const TMyCompany &company)
{
    // The database is opened before the name option is written.
    db.Open();
    SetOptions(db, {QStringLiteral("name")}, {company.Name.trimmed()}, {TFieldType::ftString});
}

} // namespace

void TCompaniesEdit::Load(const QList<TMyCompany> &companies)
{
    // mid(1) drops the main company, and an empty Companies gives an empty list; loading also ends
    // edit mode and clears the removed flag.
    entries = companies.mid(1);
    editRow = -1;
    removed = false;
}

QString TCompaniesEdit::EntryText(const TMyCompany &company)
{
    return company.Name + QStringLiteral(" (") + company.EIK + QLatin1Char(')');
}

int TCompaniesEdit::IndexOfEIK(const QString &eik) const
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].EIK == eik)
            return i;
    }
    return -1;
}

TCompanyAddResult TCompaniesEdit::Add(const QString &name, const QString &eikText)
{
    // An empty name is refused at once, and in edit mode so is a blank one; for a new entry a
    // blank name is refused only after the EIK checks, so EIK messages come first.
    if (name.isEmpty() || (EditMode() && name.trimmed().isEmpty()))
        return {false, kAskName, TCompanyField::Name};
    if (EditMode()) {
        const int row = editRow;
        // Only the name changes, stored as typed and untrimmed, while the EIK argument is ignored.
        entries[row].Name = name;
        LeaveEdit();
        return {true, QString(), TCompanyField::None, row};
    }
    const QString eik = eikText.trimmed();
    // With the check on, an EIK is refused only when it passes neither the EIK nor the EGN check,
    // and the message is whatever those checks left in it.
    if (SysSettings.check_client_eik) {
        QString message;
        if (!CheckEIK(eik, message) && !CheckEGN(eik, message))
            return {false, message, TCompanyField::EIK};
    }
    // The EIK is also used for the file name (EIK plus ".vlm"), so it is checked against DbDir in
    // remote mode as well.
    if (!IsSafeCompanyFile(DbDir, eik))
        return {false,
                QStringLiteral("ЕИК (ЕГН) на фирмата е и име на файла с нейната база данни, затова може да съдържа "
                               "само цифри! Моля въведете го без интервали и други знаци."),
                TCompanyField::EIK};
    if (!Companies.isEmpty() && eik == Companies[0].EIK)
        return {false, QStringLiteral("Това е основната ви фирма и не може да бъде добавена!"), TCompanyField::EIK};
    // The duplicate's row goes back in Select so the window can select it.
    if (const int existing = IndexOfEIK(eik); existing >= 0)
        return {false, QStringLiteral("Има добавена фирма с този ЕИК (ЕГН)!"), TCompanyField::None, existing};
    if (name.trimmed().isEmpty())
        return {false, kAskName, TCompanyField::Name};
    // For example, EIK 123456789 gets the file 123456789.vlm.
    entries.append({name, eik, eik + QStringLiteral(".vlm")});
    return {true, QString(), TCompanyField::None, int(entries.size() - 1)};
}

TOutcome TCompaniesEdit::BeginEdit(int row)
{
    if (row < 0 || row >= entries.size())
        return TOutcome::Failed(QStringLiteral("Моля изберете фирма от списъка!"));
    editRow = row;
    return TOutcome::Done();
}

void TCompaniesEdit::LeaveEdit()
{
    editRow = -1;
}

TOutcome TCompaniesEdit::CheckRemove(int row) const
{
    if (row < 0 || row >= entries.size())
        return TOutcome::Failed(QStringLiteral("Моля изберете фирмата, която желаете да изтриете!"));
    // By EIK, not by place: entries removed before it move the open company up the list.
    if (CurrentCompanyIndex > 0 && CurrentCompany() && CurrentCompany()->EIK == entries[row].EIK)
        return TOutcome::Failed(QStringLiteral("В момента работите с тази фирма и не може да бъде премахната!"));
    return TOutcome::Done();
}

void TCompaniesEdit::Remove(int row)
{
    // editRow keeps pointing at the same entry: when row 3 is being edited and row 1 is removed,
    // it becomes 2.
    if (editRow == row)
        LeaveEdit();
    else if (editRow > row)
        --editRow;
    entries.removeAt(row);
    // The flag stays set even when the same EIK is added again, so Confirm still asks its
    // question.
    removed = true;
}

TOutcome TCompaniesEdit::Apply()
{
    QList<TMyCompany> added;
    for (const TMyCompany &entry : entries) {
        // Added means an entry whose EIK is not among the old extra companies, and gone means the
        // reverse.
        if (!Listed(Companies, 1, entry.EIK))
            added.append(entry);
    }
    QList<TMyCompany> gone;
    for (qsizetype i = 1; i < Companies.size(); ++i) {
        if (IndexOfEIK(Companies[i].EIK) < 0)
            gone.append(Companies[i]);
    }
    // Databases are created first, and a failed outcome returns before any file is deleted and
    // before the settings or Companies are touched.
    const TOutcome created = CreateDatabases(added);
    if (!created)
        return created;
    // Only local files are deleted; server databases are left as they are.
    if (LocalDatabase)
        DeleteFiles(gone);
    for (const TMyCompany &company : gone)
        Log.Write(QStringLiteral("Премахната фирма: ") + EntryText(company));
    WriteList();

    // The open company's EIK is taken before Companies is rebuilt, and it is empty when the main
    // company is open, so no index moves then.
    const QString openEIK = CurrentCompanyIndex > 0 && CurrentCompany() ? CurrentCompany()->EIK : QString();
    const TIniFile ini = ReadSettingsFile();
    // Only the main company is kept, and qMin makes an empty Companies stay empty.
    Companies.resize(qMin<qsizetype>(Companies.size(), 1));
    // The entry is taken by value, so ReadCompanyKeys fills in its settings without changing
    // entries.
    for (TMyCompany entry : entries) {
        ReadCompanyKeys(ini, entry);
        Companies.append(entry);
    }
    // The open company stays open when entries before it went.
    for (int i = 1; i < Companies.size() && !openEIK.isEmpty(); ++i) {
        // If the open company was at index 3 and the entry at index 1 was removed, it now sits at
        // 2, and the index, the setting and the settings file all become 2.
        if (Companies[i].EIK == openEIK && i != CurrentCompanyIndex) {
            CurrentCompanyIndex = i;
            SysSettings.current_company_index = i;
            WriteSettingInteger(kMainSection, QStringLiteral("current_company_index"), i);
        }
    }
    removed = false;
    return TOutcome::Done();
}

TOutcome TCompaniesEdit::CreateDatabases(const QList<TMyCompany> &added)
{
    for (const TMyCompany &company : added) {
        if (LocalDatabase) {
            if (!IsSafeCompanyFile(DbDir, company.EIK))
                throw EFileError(QStringLiteral("Недопустимо име на файл на фирма: %1").arg(company.FileName));
            const QString path = DbDir + company.FileName;
            // An existing file is only logged and used; its profile name is not rewritten.
            if (QFile::exists(path)) {
                Log.Write(QStringLiteral("Добавена фирма със съществуваща база данни: ") + path);
                continue;
            }
            CreateCompanyFile(path);
            Log.Write(QStringLiteral("Създадена е нова база данни: ") + path);
            TSQLiteDB db(path);
            // The new file's seller name is the name typed in the window.
            WriteProfileName(db, company);
            continue;
        }
        const auto details = ServerDatabaseFor(company);
        if (!details)
            throw EDatabaseError(QStringLiteral("Основната фирма няма база данни на сървъра."));
        // Only a missing database is created and named; an existing one is used as it is, and its
        // details are saved in both cases.
        if (!RemoteDatabaseExists(*details)) {
            try {
                CreateRemoteCompanyDatabase(*details);
            } catch (const EServerRightError &e) {
                Log.Write(e.Message());
                return TOutcome::Failed(QStringLiteral("Фирмата \"%1\" не е добавена. ").arg(company.Name)
                                        + e.Message());
            }
            Log.Write(QStringLiteral("Създадена е нова база данни на сървъра: ") + details->database);
            TMySQLDB db(*details);
            WriteProfileName(db, company);
        }
        SaveRemoteDetails(company, *details);
    }
    return TOutcome::Done();
}

void TCompaniesEdit::DeleteFiles(const QList<TMyCompany> &gone)
{
    for (const TMyCompany &company : gone) {
        // A name from the settings file that leads elsewhere never reached the list; this is the
        // last gate before a file is deleted.
        if (!IsSafeCompanyFile(DbDir, company.EIK))
            continue;
        const QString path = DbDir + company.FileName;
        // A missing file is skipped. A file that cannot be removed throws, which stops Apply
        // before the settings and Companies are updated.
        if (!QFile::exists(path))
            continue;
        if (!QFile::remove(path))
            throw EFileError(QStringLiteral("Файлът %1 не може да бъде изтрит. Проверете дали не е отворен от "
                                            "друга програма и опитайте отново.")
                                 .arg(path));
        Log.Write(QStringLiteral("Изтрита е базата данни: ") + path);
    }
}

void TCompaniesEdit::WriteList()
{
    QStringList keys;
    QStringList values;
    // In remote mode the window shows only the companies with a server database; the other lines
    // of the section stay as they are.
    if (!LocalDatabase) {
        for (const auto &[eik, name] : ReadSettingsFile().ReadSectionValues(kCompaniesSection)) {
            // Lines kept in remote mode are those whose EIK is neither an old extra company nor a
            // current entry, and each EIK is kept once.
            if (!Listed(Companies, 1, eik) && IndexOfEIK(eik) < 0 && !keys.contains(eik)) {
                keys.append(eik);
                values.append(name);
            }
        }
    }
    // The current entries follow in list order, then the whole section is replaced.
    for (const TMyCompany &entry : entries) {
        keys.append(entry.EIK);
        values.append(entry.Name);
    }
    ReplaceSettingsSection(kCompaniesSection, keys, values);
}
