#pragma once

#include <QString>

struct TCompanyProfile;
struct TMyCompany;

// What sets the places, creators and persons dialogs apart: one window and one logic serve the
// three short lists of names.
struct TNamesListKind
{
    const char *windowName; // objectName of the dialog
    QString title;
    QString table;
    QString column;
    const char *entryName; // the entry box
    QString entryCaption;
    // The longest line the entry box turns into an entry: what the table's column holds.
    int lineLimit = 0;
    const char *listName; // the active list
    QString listCaption;
    QString defaultCaption;
    // Where the default is kept. With companyDefault set: the running company's entry and the
    // settings key EIK + settingSuffix, and when that is empty the profile value is the default.
    // Without it: the profile column profileColumn.
    QString TMyCompany::*companyDefault = nullptr;
    QString settingSuffix;
    QString TCompanyProfile::*profileDefault = nullptr;
    QString profileColumn;
    QString helpPage;
};

const TNamesListKind &PlacesList();
const TNamesListKind &CreatorsList();
const TNamesListKind &FacesList();
