/*
 * Reads clients from the program's own XML or from an XML Spreadsheet workbook into a list, then
 * stores them in the clients table inside one transaction. ReadFile parses the file and passes the
 * document to ReadUniversal or ReadSpreadsheet. These fill the list and record in Where where each
 * client stands in the file. Store checks every field length before it touches the database, then
 * matches each file client against the catalog as it stood before the import, by EIK or by name
 * and place, and updates, inserts or skips it. ImportClients chains reading and storing, carries
 * the file-side details into the final result and logs the counts. Any fault returns at once with
 * a message for the user.
 */
#include "interchange/ClientsImport.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "db/DB.h"
#include "db/FieldLimits.h"
#include "db/Transaction.h"
#include "domain/Countries.h"
#include "domain/UtilsEGN.h"
#include "domain/UtilsEIK.h"
#include "interchange/XMLDocument.h"
#include "interchange/XMLParser.h"
#include "interchange/XmlEscape.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

const QString kWrongFormat = QStringLiteral("Посоченият файл не отговаря на формата!");
const QString kNoClients = QStringLiteral("В посоченият файл няма информация за клиенти!");
const QString kNothingChanged = QStringLiteral("Клиентите в базата не са променени.");
// There are seven client columns; the cells list holds one more slot, index 7, for an optional
// country code.
const int kSpreadsheetColumns = 7;

// All counts and lists stay at zero or empty, so a failed result reports nothing as done.
TClientsImportResult Failed(TClientsImportFault fault, const QString &error)
{
    TClientsImportResult result;
    result.Fault = fault;
    result.Error = error;
    return result;
}

// The element of that name among the children of the top, or of the top's first child; a file
// without the declaration has it as its top.
const TXMLTag *FindTopElement(const TXMLDocument &document, const QString &name)
{
    const TXMLTag *root = document.Root();
    if (!root)
        return nullptr;
    if (root->Name == name)
        return root;
    if (const TXMLTag *tag = root->ChildByName(name))
        return tag;
    return root->ChildCount() > 0 ? root->Child(0)->ChildByName(name) : nullptr;
}

// A cell's text: its Data, or the texts inside Data when it holds formatted runs.
QString CellText(const TXMLTag &cell)
{
    const TXMLTag *data = cell.ChildByName(QStringLiteral("Data"));
    if (!data)
        data = cell.ChildByName(QStringLiteral("ss:Data"));
    if (!data)
        return QString();
    // A Data element with no children keeps its text as it is. Otherwise the text of every
    // descendant is joined.
    if (data->ChildCount() == 0)
        return UnescapeXml(data->Text);
    QString text;
    QList<const TXMLTag *> pending{data};
    while (!pending.isEmpty()) {
        const TXMLTag *tag = pending.takeFirst();
        text += UnescapeXml(tag->Text);
        // Children are prepended in reverse order, so the first child is taken next. This gives a
        // depth-first walk in document order: for Data "A" with children "b" and "c", the result
        // is "Abc".
        for (int i = tag->ChildCount() - 1; i >= 0; --i)
            pending.prepend(tag->Child(i));
    }
    return text;
}

// Trimmed, with its first blank taken out ("BG 123456789").
QString Identifier(const QString &text)
{
    QString id = text.trimmed();
    // Only the first blank goes, so "BG 123 456" becomes "BG123 456".
    const qsizetype blank = id.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        id.remove(blank, 1);
    return id;
}

// The EIK by which a file client finds a stored one. Empty for a client without a number of its
// own: the placeholders stand for many clients, as in the editor's duplicate check.
QString ClientMatchKey(const QString &eik)
{
    const QString text = eik.trimmed();
    if (text.isEmpty() || text == QLatin1String("000000000") || text == QLatin1String("999999999"))
        return QString();
    // The key is case folded, so "bg123" in the file finds a stored "BG123".
    return text.toCaseFolded();
}

bool IsIdentity(const QString &text)
{
    QString message;
    // The check message is discarded; only whether either check passes matters.
    return CheckEIK(text, message) || CheckEGN(text, message);
}

QString TooLong(const TClientObject &client)
{
    const QList<QPair<QString, const QString *>> columns = {
        {QStringLiteral("name"), &client.Name},       {QStringLiteral("place"), &client.Place},
        {QStringLiteral("address"), &client.Address}, {QStringLiteral("eik"), &client.EIK},
        {QStringLiteral("dds"), &client.VATNumber},   {QStringLiteral("face"), &client.Face},
        {QStringLiteral("phone"), &client.Phone},     {QStringLiteral("receiver"), &client.Receiver},
    };
    // Limits form the outer loop, so when several fields are too long, the one reported follows
    // the order of FieldLimits. Only limits that list a "clients.<column>" name apply.
    // AddressMail, Mail, Notes, IBAN and Country are not checked here.
    for (const TFieldLimit &limit : FieldLimits()) {
        for (const auto &[column, value] : columns) {
            if (limit.Columns.contains(QStringLiteral("clients.") + column)) {
                const QString message = TooLongMessage(limit.Field, *value);
                if (!message.isEmpty())
                    return message;
            }
        }
    }
    return QString();
}

QString Text(const QString &text)
{
    // A null QString is turned into an empty one, so the query is never handed a null string for
    // these columns.
    return text.isNull() ? QStringLiteral("") : text;
}

void BindClient(TQuery &q, const TClientObject &client)
{
    q.SetParam(QStringLiteral("name"), Text(client.Name));
    q.SetParam(QStringLiteral("place"), Text(client.Place));
    q.SetParam(QStringLiteral("address"), Text(client.Address));
    q.SetParam(QStringLiteral("address_mail"), Text(client.AddressMail));
    q.SetParam(QStringLiteral("dds"), Text(client.VATNumber));
    q.SetParam(QStringLiteral("eik"), Text(client.EIK));
    q.SetParam(QStringLiteral("face"), Text(client.Face));
    q.SetParam(QStringLiteral("receiver"), Text(client.Receiver));
    q.SetParam(QStringLiteral("mail"), Text(client.Mail));
    q.SetParam(QStringLiteral("phone"), Text(client.Phone));
    q.SetParam(QStringLiteral("notes"), Text(client.Notes));
    q.SetParam(QStringLiteral("iban"), Text(client.IBAN));
    // A code that names no country is not kept: the VAT number's prefix stands for it.
    const QString country = NormalizedCountryCode(client.Country);
    q.SetParam(QStringLiteral("country"), CountryOrDefault(IsCountryCode(country) ? country : QString(), client.VATNumber));
}

} // namespace

TClientsImportResult TClientsImport::ReadUniversal(const TXMLDocument &document, QList<TClientObject> &clients)
{
    const TXMLTag *list = FindTopElement(document, QStringLiteral("clients"));
    if (!list)
        return Failed(TClientsImportFault::WrongFormat, kWrongFormat);
    TClientsImportResult result;
    // Only direct children named "client" are read; other children are passed over without being
    // counted.
    for (int i = 0; i < list->ChildCount(); ++i) {
        const TXMLTag &tag = *list->Child(i);
        if (tag.Name != QLatin1String("client"))
            continue;
        const auto value = [&tag](const char *name) { return UnescapeXml(tag.AttributeValue(QLatin1String(name))); };
        TClientObject client;
        client.Name = value("name");
        client.Place = value("place");
        client.Address = value("address");
        client.AddressMail = value("address_mail");
        client.VATNumber = value("dds");
        client.EIK = value("eik");
        client.Face = value("face");
        client.Receiver = value("receiver");
        client.Mail = value("mail");
        client.Phone = value("phone");
        client.Notes = value("notes");
        client.IBAN = value("iban");
        client.Country = value("country");
        clients.append(client);
        // The label uses the list size after appending, so the first client appended to an empty
        // list is "клиент 1".
        result.Where << QStringLiteral("клиент %1").arg(clients.size());
    }
    if (clients.isEmpty())
        return Failed(TClientsImportFault::NoClients, kNoClients);
    result.Read = int(clients.size());
    return result;
}

bool TClientsImport::IsHeaderRow(const QStringList &cells)
{
    static const QList<QStringList> titles = {
        {"име", "име на клиента", "име на клиент", "наименование", "клиент", "клиенти", "фирма", "name"},
        {"град", "населено място", "нас място", "място", "place", "town", "city"},
        {"адрес", "address"},
        {"еик", "егн", "еик (егн)", "еик/егн", "еик / егн", "булстат", "eik"},
        {"ддс", "ин по ддс", "ддс номер", "ддс №", "ин", "dds", "vat"},
        {"получател", "receiver"},
        {"мол", "face"},
    };
    int named = 0;
    // Each cell is compared only with the titles of its own column, and at most seven cells are
    // checked. Case, dots and colons are dropped and blanks are collapsed, so "Име:" in column 0
    // matches "име". A row "Фирма", "София" has one match and is read as a client.
    for (int i = 0; i < titles.size() && i < cells.size(); ++i) {
        QString text = cells[i].toCaseFolded();
        text.remove(QLatin1Char('.')).remove(QLatin1Char(':'));
        if (titles[i].contains(text.simplified()))
            ++named;
    }
    // One title alone may be a client's real name ("Фирма"); two are a header.
    return named >= 2;
}

TClientsImportResult TClientsImport::ReadSpreadsheet(const TXMLDocument &document, QList<TClientObject> &clients)
{
    const TXMLTag *workbook = FindTopElement(document, QStringLiteral("Workbook"));
    const TXMLTag *sheet = workbook ? workbook->ChildByName(QStringLiteral("Worksheet")) : nullptr;
    const TXMLTag *table = sheet ? sheet->ChildByName(QStringLiteral("Table")) : nullptr;
    // A missing Workbook, Worksheet or Table at any level gives the same wrong-format fault.
    if (!table)
        return Failed(TClientsImportFault::WrongFormat, kWrongFormat);
    TClientsImportResult result;
    int rowNumber = 0;
    for (int r = 0; r < table->ChildCount(); ++r) {
        const TXMLTag &row = *table->Child(r);
        if (row.Name != QLatin1String("Row"))
            continue;
        // Empty rows are left out too, the next one carrying its number.
        bool rowNumbered = false;
        const int rowIndex = row.AttributeValue(QStringLiteral("ss:Index")).toInt(&rowNumbered);
        // An ss:Index counts only when it lies beyond the current number. A row with index 5 after
        // row 2 becomes row 5, while an index of 1 there is ignored and the row becomes 3.
        rowNumber = rowNumbered && rowIndex > rowNumber ? rowIndex : rowNumber + 1;
        const QString where = QStringLiteral("ред %1").arg(rowNumber);
        // Excel leaves empty cells out and gives the next one its column number; the empty
        // cells at the end of a row it leaves out without a trace.
        QStringList cells(kSpreadsheetColumns + 1);
        int column = 0;
        for (int c = 0; c < row.ChildCount(); ++c) {
            const TXMLTag &cell = *row.Child(c);
            if (cell.Name != QLatin1String("Cell"))
                continue;
            bool numbered = false;
            const int index = cell.AttributeValue(QStringLiteral("ss:Index")).toInt(&numbered);
            // Columns past the last read count as one: a number near the int limits cannot overflow.
            if (numbered && index > column + 1)
                column = qMin(index - 1, kSpreadsheetColumns + 1);
            // Column 8 marks "past the end": cells beyond the eighth column are read but dropped.
            if (column < kSpreadsheetColumns + 1)
                cells[column] = CellText(cell);
            column = qMin(column + 1, kSpreadsheetColumns + 1);
        }
        // A row whose cells are all blank is recorded as ignored, with no client name.
        if (cells.join(QString()).trimmed().isEmpty()) {
            ++result.RowsIgnored;
            result.IgnoredRows.append({where, QString(), QStringLiteral("празен ред")});
            continue;
        }
        if (IsHeaderRow(cells)) {
            ++result.RowsIgnored;
            result.IgnoredRows.append({where, QString(), QStringLiteral("заглавен ред")});
            continue;
        }
        TClientObject client;
        client.Name = cells[0];
        // The place is cut to 35 characters here, so TooLong never rejects it. The single address
        // column fills both the address and the mailing address.
        client.Place = cells[1].left(35);
        client.Address = cells[2];
        client.AddressMail = cells[2];
        client.EIK = Identifier(cells[3]);
        client.VATNumber = Identifier(cells[4]);
        client.Receiver = cells[5];
        client.Face = cells[6];
        // An eighth column, when there is one, holds the country's code.
        client.Country = cells[7].trimmed();
        // A VAT number typed into the EIK column.
        if (!client.EIK.isEmpty() && client.VATNumber.isEmpty() && !IsIdentity(client.EIK)) {
            client.VATNumber = client.EIK;
            client.EIK.clear();
        }
        clients.append(client);
        result.Where << where;
    }
    if (clients.isEmpty()) {
        // The ignored rows are kept on failure, so the user can see why no client was found, for
        // example when there is only a header row.
        TClientsImportResult failed = Failed(TClientsImportFault::NoClients, kNoClients);
        failed.RowsIgnored = result.RowsIgnored;
        failed.IgnoredRows = result.IgnoredRows;
        return failed;
    }
    result.Read = int(clients.size());
    return result;
}

TClientsImportResult TClientsImport::ReadFile(const QString &path, TClientsFileKind kind, QList<TClientObject> &clients)
{
    // A blank path, or one that names a folder or nothing at all, is reported as a missing file
    // before any parsing.
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return Failed(TClientsImportFault::FileMissing, QStringLiteral("Моля изберете съществуващ файл!"));
    TXMLDocument document;
    TXMLParser parser(document);
    bool parsed = false;
    // The parser can fail by throwing EFileError or by returning false. Both become Unreadable,
    // and each message ends by saying nothing was changed.
    try {
        parsed = parser.LoadFromFile(path);
    } catch (const EFileError &e) {
        return Failed(TClientsImportFault::Unreadable, e.Message() + QLatin1Char(' ') + kNothingChanged);
    }
    if (!parsed)
        return Failed(TClientsImportFault::Unreadable,
                      QStringLiteral("Посоченият файл не може да бъде прочетен: %1\nПроверете дали файлът е цял или "
                                     "изберете друг. %2")
                          .arg(parser.ErrorText(), kNothingChanged));
    // Any kind other than SpreadsheetXml is read as the program's own format.
    return kind == TClientsFileKind::SpreadsheetXml ? ReadSpreadsheet(document, clients)
                                                    : ReadUniversal(document, clients);
}

TClientsImportResult TClientsImport::Store(TDB &db, const QList<TClientObject> &clients,
                                           const TClientsImportOptions &options, const QStringList &where)
{
    const auto placeOf = [&where](qsizetype i) {
        // Where may be shorter than the list or empty (its default); missing places fall back to a
        // 1-based "клиент N".
        return i < where.size() ? where[i] : QStringLiteral("клиент %1").arg(i + 1);
    };
    // All lengths are checked before the transaction opens, so one over-long client stops the
    // whole import before any change. The message numbers the client by its 1-based position in
    // the list.
    for (int i = 0; i < clients.size(); ++i) {
        const QString message = TooLong(clients[i]);
        if (!message.isEmpty())
            return Failed(TClientsImportFault::TooLong,
                          QStringLiteral("Клиент %1 във файла (\"%2\"): %3 %4")
                              .arg(i + 1)
                              .arg(clients[i].Name, message, kNothingChanged));
    }

    TClientsImportResult result;
    result.Read = int(clients.size());
    // Workbook imports log each client's name as it is processed; the program's own format does
    // not.
    const bool logEach = options.Kind == TClientsFileKind::SpreadsheetXml;
    struct TStored
    {
        qint64 id = 0;
        QString name;
    };
    try {
        TTransaction transaction(db);
        TQuery q(db);
        // EIK (case folded) to the first stored client that has it, as the catalog stood before.
        QHash<QString, TStored> stored;
        // Name and place of the stored clients without an EIK of their own.
        QSet<QString> namedOnly;
        const auto namePlace = [](const QString &name, const QString &place) {
            // The zero character separates name from place, so name "AB" with place "C" never
            // equals name "A" with place "BC". The comparison is exact and case sensitive.
            return name + QChar(0) + place;
        };
        // After the count, the rows are deleted. The match tables then stay empty, so every named
        // file client is inserted.
        if (options.DeleteAll) {
            q.Open(QStringLiteral("SELECT COUNT(*) AS n FROM clients"));
            result.Deleted = int(q.FieldAsInteger(QStringLiteral("n")));
            q.Execute(QStringLiteral("DELETE FROM clients"));
        } else {
            // Rows come in id order, so for an EIK shared by several stored clients, the one with
            // the lowest id is the one matched.
            q.Open(QStringLiteral("SELECT id, name, place, eik FROM clients ORDER BY id"));
            for (; !q.Eof(); q.Next()) {
                const QString eik = ClientMatchKey(q.FieldAsString(QStringLiteral("eik")));
                if (eik.isEmpty())
                    namedOnly.insert(namePlace(q.FieldAsString(QStringLiteral("name")),
                                               q.FieldAsString(QStringLiteral("place"))));
                else if (!stored.contains(eik))
                    stored.insert(eik, {q.FieldAsInteger(QStringLiteral("id")), q.FieldAsString(QStringLiteral("name"))});
            }
            q.Close();
        }
        // Ids of stored clients already updated in this run; a second file client with the same
        // EIK is inserted instead.
        QSet<qint64> replaced;
        const auto skip = [&result, &placeOf](qsizetype i, const TClientObject &client, const QString &reason) {
            ++result.Skipped;
            result.SkippedClients.append({placeOf(i), client.Name, reason});
        };
        for (qsizetype i = 0; i < clients.size(); ++i) {
            const TClientObject &client = clients[i];
            if (logEach)
                Log.Write(QStringLiteral("Импортиране на клиент: ") + client.Name);
            // A client with a blank name is skipped before any matching or duplicate check.
            if (client.Name.trimmed().isEmpty()) {
                skip(i, client, QStringLiteral("клиентът няма име"));
                continue;
            }
            const QString key = ClientMatchKey(client.EIK);
            // The name-and-place check applies only to clients without a key. File clients are
            // never added to namedOnly or stored, so repeats within the file itself are all
            // inserted.
            if (key.isEmpty() && options.CheckDuplicates && namedOnly.contains(namePlace(client.Name, client.Place))) {
                skip(i, client, QStringLiteral("клиент без ЕИК със същото име и населено място вече е записан"));
                continue;
            }
            const auto match = key.isEmpty() ? stored.constEnd() : stored.constFind(key);
            if (match != stored.constEnd()) {
                if (!options.Replace) {
                    skip(i, client, QStringLiteral("ЕИК %1 вече е записан при клиента \"%2\", а презаписът е изключен")
                                        .arg(client.EIK, match->name));
                    continue;
                }
                // A stored client takes the data of the first file client with its EIK; later
                // ones with the same EIK are added beside it.
                if (!replaced.contains(match->id)) {
                    replaced.insert(match->id);
                    q.SetSQL(QStringLiteral("UPDATE clients SET name = :name, place = :place, address = :address, "
                                            "address_mail = :address_mail, dds = :dds, eik = :eik, face = :face, "
                                            "receiver = :receiver, mail = :mail, phone = :phone, notes = :notes, "
                                            "iban = :iban, country = :country WHERE id = :id"));
                    BindClient(q, client);
                    q.SetParam(QStringLiteral("id"), match->id);
                    q.Execute();
                    ++result.Replaced;
                    continue;
                }
            }
            // Reached when there is no key, when there is no stored match, or when the match was
            // already replaced by an earlier file client. New rows get group_id 0.
            q.SetSQL(QStringLiteral("INSERT INTO clients (name, place, address, address_mail, dds, eik, face, receiver, "
                                    "mail, phone, notes, group_id, iban, country) VALUES (:name, :place, :address, "
                                    ":address_mail, :dds, :eik, :face, :receiver, :mail, :phone, :notes, :group_id, "
                                    ":iban, :country)"));
            BindClient(q, client);
            q.SetParam(QStringLiteral("group_id"), 0);
            q.Execute();
            ++result.Added;
        }
        // The commit comes only after every client has been handled. A database error at any point
        // returns a fresh failed result, so the counts gathered so far are dropped.
        transaction.Commit();
    } catch (const EDatabaseError &e) {
        Log.Write(e.Message());
        return Failed(TClientsImportFault::Database,
                      QStringLiteral("Базата данни не прие клиентите от файла: %1 %2").arg(e.Message(), kNothingChanged));
    }
    return result;
}

TClientsImportResult ImportClients(TDB &db, const QString &path, const TClientsImportOptions &options)
{
    QList<TClientObject> clients;
    // A read failure is returned as it is, including any ignored rows, and the database is never
    // opened for writing.
    TClientsImportResult read = TClientsImport::ReadFile(path, options.Kind, clients);
    if (!read.Ok())
        return read;
    TClientsImportResult result = TClientsImport::Store(db, clients, options, read.Where);
    // Store knows nothing of the file's rows, so the ignored rows and the places are copied over
    // from the read result.
    result.RowsIgnored = read.RowsIgnored;
    result.IgnoredRows = read.IgnoredRows;
    result.Where = read.Where;
    if (result.Ok())
        Log.Write(QStringLiteral("Внасяне на клиенти от файл %1: нови %2, заменени %3, пропуснати %4, изтрити преди "
                                 "това %5.")
                      .arg(QFileInfo(path).fileName())
                      .arg(result.Added)
                      .arg(result.Replaced)
                      .arg(result.Skipped)
                      .arg(result.Deleted));
    return result;
}

QString ClientsImportSummary(const TClientsImportResult &result)
{
    QStringList lines;
    lines << QStringLiteral("Добавени клиенти: %1, заменени: %2, пропуснати: %3.")
                 .arg(result.Added)
                 .arg(result.Replaced)
                 .arg(result.Skipped);
    // The deleted count is shown only when something was deleted. Ignored rows are shown without a
    // name, since they hold no client.
    if (result.Deleted > 0)
        lines << QStringLiteral("Изтрити преди внасянето: %1.").arg(result.Deleted);
    for (const TClientsImportSkip &skip : result.SkippedClients)
        lines << QStringLiteral("Пропуснат %1 (\"%2\"): %3.").arg(skip.Where, skip.Name, skip.Reason);
    for (const TClientsImportSkip &row : result.IgnoredRows)
        lines << QStringLiteral("Не е внесен %1: %2.").arg(row.Where, row.Reason);
    return lines.join(QLatin1Char('\n'));
}
