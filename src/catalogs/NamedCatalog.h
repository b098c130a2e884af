#pragma once

#include <QString>
#include <QStringList>

// What sets the commercial groups and the suppliers apart: a table of names that articles
// point to, with its name dialog and its page.
struct TNamedCatalog
{
    QString table;         // quoted where the server reserves the word
    QString nameColumn;
    QString articleColumn; // the articles' column that holds the id
    // The row that stands first without being stored (id 0); empty: none.
    QString firstRow;

    const char *dialogName;
    QString titleNew;
    QString titleEdit;
    QString fieldCaption;
    QString headerText;
    QString emptyMessage;
    QString logAdd;    // with the name for %1
    QString logChange;

    const char *pageName;
    QString pageTitle;
    const char *listName;
    QStringList columns;
    QString askAdd;
    QString refusal;
    QString logLoad;
};

const TNamedCatalog &GroupsCatalog();
const TNamedCatalog &SuppliersCatalog();

// The longest name the dialogs take.
constexpr int kCatalogNameLength = 65;
