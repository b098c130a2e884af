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
    // which documents refer to); otherwise the file's client is left out.
    bool Replace = true;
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
    int Skipped = 0;     // file clients left out because their EIK is stored
    int Deleted = 0;     // stored clients removed first
    int RowsIgnored = 0; // spreadsheet rows that do not reach the seventh column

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
                                      const TClientsImportOptions &options);
};

// The whole import of one file into the company's clients.
TClientsImportResult ImportClients(TDB &db, const QString &path, const TClientsImportOptions &options);
