#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class TDB;

// One office as a line of the service's file gives it: column names of the offices table with
// their values (integers, texts or NULL).
using TOfficeRow = QList<QPair<QString, QVariant>>;

// A line of the offices file read as the statement it is, "INSERT INTO offices [(columns)]
// VALUES (...)[, (...)][;]", with integer, NULL and quoted text values ('' for a quote). None
// for anything else: another table or column, a second statement, a function, a comment.
std::optional<QList<TOfficeRow>> ParseOfficesInsert(const QString &line);

// Every line of the file; blank lines are skipped. None, with the message, at the first line
// that is not an offices insert.
std::optional<QList<TOfficeRow>> ParseOfficesLines(const QStringList &lines, QString &message);

// The file's bytes: UTF-8, or Windows-1251 when they are not UTF-8, a byte-order mark and
// Windows line ends allowed; then every line as ParseOfficesLines reads them.
std::optional<QList<TOfficeRow>> ParseOfficesText(const QByteArray &bytes, QString &message);

// What the downloaded archive gave.
struct TOfficesArchive
{
    bool usable = false;  // one entry, "offices.txt", read and parsed
    QString message;      // why not, for the user; empty when the archive is silently ignored
    QList<TOfficeRow> rows;
};

// Opens the archive with the password: exactly one entry named "offices.txt" (a bare name), read
// as UTF-8, or Windows-1251 when it is not UTF-8, and parsed. workDir holds the extracted file
// for the time of the reading. An archive of another number of entries is ignored silently.
TOfficesArchive ReadOfficesArchive(const QString &zipPath, const QString &password, const QString &workDir);

// Replaces the offices table with the rows in one transaction, as bound inserts.
void ReplaceOffices(TDB &db, const QList<TOfficeRow> &rows);
