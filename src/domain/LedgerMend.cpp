/*
 * Writes the store movements of saved documents again, making a backup first. MendStoreLedger
 * backs up with a copy of the company file on SQLite and with a restore script otherwise, and
 * stops if the backup fails. It then walks invoices, protocols and receipts in one transaction,
 * comparing each document's movement keys before and after WriteDocumentMovements to count the
 * changes. After that it recomputes article quantities and average prices and stamps
 * options.ledger_version. UpgradeStoreLedger runs the mend only while the stored version is below
 * kLedgerVersion, and it logs failures instead of passing them on.
 */
#include "domain/LedgerMend.h"

#include "app/AppPaths.h"
#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "db/DB.h"
#include "db/Transaction.h"
#include "domain/CompanyFileCopy.h"
#include "domain/DocumentTypes.h"
#include "domain/StoreLedger.h"

#include <QSaveFile>

namespace {

constexpr int kLedgerVersion = 1;

// A missing options row or a NULL ledger_version counts as the current version. For example, an
// empty options table gives 1, so UpgradeStoreLedger returns without mending.
int LedgerVersion(TDB &db)
{
    TQuery &q = db.AuxQuery;
    q.Open(QStringLiteral("SELECT ledger_version FROM options"));
    const int version = q.Eof() || !q.FieldHasValue(QStringLiteral("ledger_version"))
                            ? kLedgerVersion
                            : int(q.FieldAsInteger(QStringLiteral("ledger_version")));
    q.Close();
    return version;
}

// The suffix added to the backup's name. Its seconds-precise time keeps the backups of separate
// runs apart.
QString BackupStamp(const QDateTime &now)
{
    return QStringLiteral("_преди_склад_") + now.toString(QStringLiteral("yyyy.MM.dd_hh.mm.ss"));
}

// A value as SQL text that reads back to the very same value.
QString SqlValue(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits read back to the same double, so restored prices and
        // quantities match bit for bit. Text gets its quotes doubled, so O'Neil becomes 'O''Neil'.
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toString();
    default:
        return QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }
}

// One list supplies both the SELECT and the INSERT column names, so each value lines up with its
// column.
const QStringList kStoreColumns = {QStringLiteral("id"),       QStringLiteral("article_id"), QStringLiteral("supplier_id"),
                                   QStringLiteral("operation"), QStringLiteral("quantity"),  QStringLiteral("added"),
                                   QStringLiteral("doc_id"),   QStringLiteral("doc_type"),   QStringLiteral("doc_number"),
                                   QStringLiteral("price_base"), QStringLiteral("price"),    QStringLiteral("discount"),
                                   QStringLiteral("gain"),     QStringLiteral("notes"),      QStringLiteral("unpaid")};

// On a server the document movements about to change go to a script in DataDir that puts them
// back, with the articles' figures.
QString WriteServerBackup(TDB &db, const QDateTime &now, QString &error)
{
    // The script deletes every movement with doc_id above 0 and then inserts the saved ones back.
    // Rows with doc_id 0 or below are neither deleted nor written, so running it restores exactly
    // the document movements.
    QString text = QStringLiteral("-- Складовите движения по документи преди поправката на склада.\n"
                                  "-- Изпълнението на този файл ги връща.\n"
                                  "DELETE FROM store WHERE doc_id > 0;\n");
    TQuery q(db);
    q.Open(QStringLiteral("SELECT %1 FROM store WHERE doc_id > 0 ORDER BY id").arg(kStoreColumns.join(QStringLiteral(", "))));
    for (; !q.Eof(); q.Next()) {
        QStringList values;
        for (const QString &column : kStoreColumns)
            values << SqlValue(q.FieldValue(column));
        text += QStringLiteral("INSERT INTO store (%1) VALUES (%2);\n")
                    .arg(kStoreColumns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    }
    q.Close();
    q.Open(QStringLiteral("SELECT id, current_quantity, price_agg FROM articles ORDER BY id"));
    for (; !q.Eof(); q.Next())
        text += QStringLiteral("UPDATE articles SET current_quantity = %1, price_agg = %2 WHERE id = %3;\n")
                    .arg(SqlValue(q.FieldValue(QStringLiteral("current_quantity"))),
                         SqlValue(q.FieldValue(QStringLiteral("price_agg"))))
                    .arg(q.FieldAsInteger(QStringLiteral("id")));
    q.Close();
    // Restoring the script also resets the version to 0, so the next connect runs the mend again.
    text += QStringLiteral("UPDATE options SET ledger_version = 0;\n");

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no partial script. An empty return with error set is the failure signal that
    // MendStoreLedger tests.
    const QString path = DataDir + db.Database().databaseName() + BackupStamp(now) + QStringLiteral(".sql");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return QString();
    }
    file.write(text.toUtf8());
    if (!file.commit()) {
        error = file.errorString();
        return QString();
    }
    return path;
}

// A document's movements as comparable texts.
QStringList MovementKeys(TDB &db, TDocType type, qint64 docId)
{
    const QString codes = StoreCodesSql(type);
    TQuery &q = db.AuxQuery;
    // Each key holds the article, the quantity, the price after the discount and the gain, to 10
    // significant digits. For example, article 5 with quantity 2, price 10, discount 20 and gain 0
    // gives net 10 - 10*20/100 = 8 and the key "5/2/8/0".
    q.Open(QStringLiteral("SELECT article_id, quantity, price, discount, gain FROM store WHERE (doc_id = %1) AND "
                          "(doc_type IN (%2))")
               .arg(docId)
               .arg(codes));
    QStringList keys;
    for (; !q.Eof(); q.Next()) {
        const double price = q.FieldAsFloat(QStringLiteral("price"));
        const double net = price - price * q.FieldAsFloat(QStringLiteral("discount")) / 100;
        keys << QStringLiteral("%1/%2/%3/%4")
                    .arg(q.FieldAsInteger(QStringLiteral("article_id")))
                    .arg(q.FieldAsFloat(QStringLiteral("quantity")), 0, 'g', 10)
                    .arg(net, 0, 'g', 10)
                    .arg(q.FieldAsFloat(QStringLiteral("gain")), 0, 'g', 10);
    }
    q.Close();
    return keys;
}

// A multiset comparison: each key in after removes one equal key from before, or else counts as
// added. For example, before {A,A,B} and after {A,C} gives added 1 and two keys left in before, so
// the result is 2.
int Differing(QStringList before, const QStringList &after)
{
    int added = 0;
    for (const QString &key : after) {
        if (!before.removeOne(key))
            ++added;
    }
    return std::max(added, int(before.size()));
}

// The documents whose movements are written again: every one that has movements (annulled ones
// lose them), and every note with article rows, whose goods the old rules may never have moved.
QList<qint64> DocumentsToMend(TDB &db, TDocType type)
{
    const QString header = HeaderTable(type);
    QString notes;
    // Only invoices add this clause. It brings in non-annulled documents of doc_kind 1 or 2 that
    // have article rows, even when they have no movements yet.
    if (type == TDocType::Invoice)
        notes = QStringLiteral(" OR ((h.anul = 0) AND (h.doc_kind IN (1, 2)) AND EXISTS (SELECT 1 FROM invoice_rows r "
                               "WHERE (r.doc_id = h.id) AND (r.article_id > 0)))");
    const QString codes = StoreCodesSql(type);
    TQuery q(db);
    // The whole id list is read and the query closed before the caller starts writing movements.
    q.Open(QStringLiteral("SELECT h.id FROM %1 h WHERE EXISTS (SELECT 1 FROM store s WHERE (s.doc_id = h.id) AND "
                          "(s.doc_type IN (%2)))%3 ORDER BY h.id")
               .arg(header, codes, notes));
    QList<qint64> ids;
    for (; !q.Eof(); q.Next())
        ids << q.FieldAsInteger(QStringLiteral("id"));
    q.Close();
    return ids;
}

} // namespace

TOutcome MendStoreLedger(TDB &db, TLedgerMend *done, const QDateTime &now)
{
    TLedgerMend result;
    QString error;
    // An empty path means no backup was made, and the error text says why.
    result.BackupPath = db.IsSQLite() ? CopyCompanyFile(db, BackupStamp(now), error) : WriteServerBackup(db, now, error);
    if (result.BackupPath.isEmpty()) {
        Log.Write(QStringLiteral("Копието преди поправката на склада не е направено: ") + error);
        // The return comes before the transaction starts, so a failed backup leaves the data
        // untouched.
        return TOutcome::Failed(QStringLiteral("Не можа да бъде направено копие на данните (%1). Складът не е поправен "
                                               "и нищо не е променено. Проверете мястото на диска и правата за запис "
                                               "в папката с данни.")
                                    .arg(error));
    }

    {
        // The rewrites, the recomputations and the version stamp are committed together at the
        // Commit below.
        TTransaction transaction(db);
        for (TDocType type : {TDocType::Invoice, TDocType::Protocol, TDocType::Receipt}) {
            for (qint64 id : DocumentsToMend(db, type)) {
                // Keys are taken before the rewrite because WriteDocumentMovements replaces the
                // document's rows. Its return value is added to the count of movements written.
                const QStringList before = MovementKeys(db, type, id);
                result.Movements += WriteDocumentMovements(db, type, id, true);
                result.Changed += Differing(before, MovementKeys(db, type, id));
                ++result.Documents;
            }
        }
        // Quantities and average prices depend on every movement, so they are recomputed once,
        // after all documents.
        RecomputeAllCurrentQuantities(db);
        RecomputeAllAveragePrices(db);
        // Stamping inside the transaction means a company counts as mended only when its movements
        // were committed too.
        db.AuxQuery.Execute(QStringLiteral("UPDATE options SET ledger_version = %1").arg(kLedgerVersion));
        transaction.Commit();
    }
    Log.Write(QStringLiteral("Поправка на склада: движенията на %1 документа са записани отново (%2 движения, %3 от тях "
                             "променени); копие: %4")
                  .arg(result.Documents)
                  .arg(result.Movements)
                  .arg(result.Changed)
                  .arg(result.BackupPath));
    // The caller's result is filled only on success. The failure path returned earlier.
    if (done)
        *done = result;
    return TOutcome::Done();
}

void UpgradeStoreLedger(TDB &db)
{
    // An EVelError is logged rather than thrown. The version stays below kLedgerVersion, so the
    // next connect tries the mend again.
    try {
        if (LedgerVersion(db) >= kLedgerVersion)
            return;
        const TOutcome outcome = MendStoreLedger(db);
        if (!outcome.Ok)
            Log.Write(outcome.Message);
    } catch (const EVelError &e) {
        Log.Write(QStringLiteral("Поправката на склада не е направена: ") + e.Message());
    }
}
