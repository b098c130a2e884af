#pragma once

#include "documents/NapLine.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One company of the public company data file.
struct TNapCompany
{
    QString Name;
    QString Place;
    QString Address;
    QString VATNumber;
};

// DataDir + "nap_companies.txt".
QString NapCompaniesPath();


// The company of the file (Windows-1251, one company a line: EIK, name, place, address, VAT
// number). An EIK of digits is answered from the file's index (online/NapIndex.h): the first
// line whose EIK is exactly the text. Without a current index, and for other texts, the first
// line that contains the text; the file is mapped and its bytes scanned, so a file of hundreds
// of megabytes costs no more memory than its pages. None when the file is missing or
// unreadable, the text is empty or cannot be written in Windows-1251, or no line matches.
std::optional<TNapCompany> FindNapCompany(const QString &path, const QString &text);

// Called when an EIK had to be scanned for because the file has no current index; the program
// sets it to build the index on a worker.
extern std::function<void(const QString &path)> NapIndexMissing;
