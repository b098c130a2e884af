#pragma once

#include "app/Companies.h"
#include "domain/Outcome.h"

#include <QList>
#include <QString>

enum class TCompanyField { None, Name, EIK };

// What the add arrow did: refused with a message and the field for the focus, or done; in both
// cases the entry to select (-1: keep the selection).
struct TCompanyAddResult
{
    bool Ok = true;
    QString Message;
    TCompanyField Focus = TCompanyField::None;
    int Select = -1;
};

// The companies window's list of the extra companies and what its buttons do to it. Nothing
// outside it changes before Apply.
class TCompaniesEdit
{
public:
    // Every company after the main one, in order.
    void Load(const QList<TMyCompany> &companies);

    const QList<TMyCompany> &Entries() const { return entries; }
    // "Name (EIK)", as the list shows an entry.
    static QString EntryText(const TMyCompany &company);
    bool EditMode() const { return editRow >= 0; }
    int EditRow() const { return editRow; }
    bool AnyRemoved() const { return removed; }

    // The add arrow: a new entry, or in edit mode the new name of the entry being edited.
    TCompanyAddResult Add(const QString &name, const QString &eik);
    // "Редакция": the entry's name and EIK go to the fields (read by the window) and edit mode starts.
    TOutcome BeginEdit(int row);
    void LeaveEdit();
    // Whether the entry may be removed; the window asks the user before Remove.
    TOutcome CheckRemove(int row) const;
    void Remove(int row);

    // "Потвърждаване": creates the databases of new companies (a file in DbDir, or a database on
    // the server in remote mode; an existing one is kept and used), deletes the files of removed
    // companies, puts the list into Companies after the main company and rewrites the section
    // "companies" of the settings file. A server that refuses to create a database stops it before
    // anything has changed. Other file and database errors are raised.
    TOutcome Apply();

private:
    int IndexOfEIK(const QString &eik) const;
    TOutcome CreateDatabases(const QList<TMyCompany> &added);
    void DeleteFiles(const QList<TMyCompany> &gone);
    void WriteList();

    QList<TMyCompany> entries;
    int editRow = -1;
    bool removed = false;
};
