#pragma once

#include "domain/ClientObject.h"

#include <QList>
#include <QString>

class TDB;
class TXMLDocument;

// The two kinds of clients file: the program's own XML (root "clients", elements "client") and
// a workbook saved as "XML Spreadsheet".
enum class TClientsFileKind { UniversalXml = 0, SpreadsheetXml = 1 };

struct TClientsImportOptions
{
    TClientsFileKind Kind = TClientsFileKind::UniversalXml;
    // Every stored client goes, in the same transaction as the import and only once the file
    // has been read and recognised.
    bool DeleteAll = false;
    // A stored client whose EIK comes again in the file takes the file's data (keeping its id,
    // which documents refer to); otherwise the file's client is left out. A client without an
    // EIK of its own (empty, or a placeholder) matches no one.
    bool Replace = true;
    // A client without an EIK whose name and place a stored client has exactly is left out
    // and named, as the editor refuses a repeated EIK (check_duplicate_clients).
    bool CheckDuplicates = false;
};

// A client or a row of the file that was not stored, and why.
struct TClientsImportSkip
{
    QString Where;  // "ред 4" in a workbook, "клиент 2" in the program's own file
    QString Name;
    QString Reason;
};

enum class TClientsImportFault { None, FileMissing, Unreadable, WrongFormat, NoClients, TooLong, Database };

// What an import did; on any fault the stored clients are as they were.
struct TClientsImportResult
{
    TClientsImportFault Fault = TClientsImportFault::None;
    QString Error; // the message for the user
    int Read = 0;        // clients found in the file
    int Added = 0;       // new rows
    int Replaced = 0;    // stored clients that took the data of a file client
    int Skipped = 0;     // file clients left out, each named in SkippedClients
    int Deleted = 0;     // stored clients removed first
    int RowsIgnored = 0; // spreadsheet rows that hold no client: a header row, an empty row
    QList<TClientsImportSkip> SkippedClients;
    QList<TClientsImportSkip> IgnoredRows;
    // Where each client read stands in the file, in the order of the clients.
    QStringList Where;

    bool Ok() const { return Fault == TClientsImportFault::None; }
};

inline const QString kClientsImportDone =
    QStringLiteral("Внасянето на информацията за вашите клиенти завърши успешно!");

// Reading a clients file and storing its clients. The windows and the command line call
// ImportClients; the steps are public for tests.
class TClientsImport
{
public:
    // Reads and recognises the file; the database is not touched.
    static TClientsImportResult ReadFile(const QString &path, TClientsFileKind kind, QList<TClientObject> &clients);
    static TClientsImportResult ReadUniversal(const TXMLDocument &document, QList<TClientObject> &clients);
    static TClientsImportResult ReadSpreadsheet(const TXMLDocument &document, QList<TClientObject> &clients);
    // Stores the clients in one transaction: all of them or, on a fault, none.
    static TClientsImportResult Store(TDB &db, const QList<TClientObject> &clients,
                                      const TClientsImportOptions &options, const QStringList &where = {});
    // True for a workbook row that names the columns instead of holding a client.
    static bool IsHeaderRow(const QStringList &cells);
};

// What an import did, for the window and the command line: the counts, then each client left
// out with its reason and each row that held no client.
QString ClientsImportSummary(const TClientsImportResult &result);

// The whole import of one file into the company's clients.
TClientsImportResult ImportClients(TDB &db, const QString &path, const TClientsImportOptions &options);
