/*
 * Converts a leva company's stored money to euro once. ChangeOverToEuro reads the money columns of
 * every article and store ledger row into memory. It then saves a backup: the company file for
 * SQLite, otherwise a restore script in DataDir. Only after that does it rewrite those same rows
 * converted, together with the currency option, in one transaction. Because one set of row lists
 * feeds both the backup and the update, the backup holds exactly the values that are converted.
 */
#include "domain/EuroChangeover.h"

#include "app/AppPaths.h"
#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/Transaction.h"
#include "domain/CompanyFileCopy.h"
#include "domain/Currency.h"

#include <QSaveFile>
#include <QVariant>

namespace {

// A table and the money columns to convert in it; the column order is the order of each
// TMoneyRow's values.
struct TMoneyTable
{
    QString table;
    QStringList columns;
};

const TMoneyTable kArticles = {QStringLiteral("articles"),
                               {QStringLiteral("price"), QStringLiteral("price_base"), QStringLiteral("price_agg")}};
const TMoneyTable kStore = {QStringLiteral("store"),
                            {QStringLiteral("price_base"), QStringLiteral("price"), QStringLiteral("gain")}};

// One row's id and its money columns as stored; NULL stays NULL.
struct TMoneyRow
{
    qint64 id = 0;
    QVariantList values;
};

QList<TMoneyRow> ReadMoneyRows(TDB &db, const TMoneyTable &t)
{
    TQuery &q = db.Query;
    q.Open(QStringLiteral("SELECT id, %1 FROM %2 ORDER BY id").arg(t.columns.join(QStringLiteral(", ")), t.table));
    QList<TMoneyRow> rows;
    rows.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        TMoneyRow row;
        row.id = q.FieldAsInteger(QStringLiteral("id"));
        for (const QString &column : t.columns)
            row.values << (q.FieldHasValue(column) ? QVariant(q.FieldAsFloat(column)) : QVariant());
        rows.append(row);
    }
    q.Close();
    return rows;
}

QString StoredCurrency(TDB &db)
{
    TQuery &q = db.Query;
    q.Open(QStringLiteral("SELECT currency FROM options"));
    // A missing options row counts as leva, so such a company can still be changed over.
    const QString code = q.Eof() ? CurrencyCode(TCurrency::BGN) : q.FieldAsString(QStringLiteral("currency"));
    q.Close();
    return code;
}

// A value as SQL text that reads back to the very same double.
QString SqlNumber(const QVariant &value)
{
    // Seventeen significant digits round-trip any double, e.g. 0.1 is written as
    // 0.10000000000000001 and reads back as the same value.
    return value.isNull() ? QStringLiteral("NULL") : QString::number(value.toDouble(), 'g', 17);
}

QString RestoreStatements(const TMoneyTable &t, const QList<TMoneyRow> &rows)
{
    QString text;
    for (const TMoneyRow &row : rows) {
        QStringList sets;
        for (int i = 0; i < t.columns.size(); ++i)
            sets << t.columns[i] + QStringLiteral(" = ") + SqlNumber(row.values[i]);
        // Each row gives one statement such as UPDATE articles SET price = 12.5, price_base =
        // NULL, price_agg = 10 WHERE id = 7;
        text += QStringLiteral("UPDATE %1 SET %2 WHERE id = %3;\n").arg(t.table, sets.join(QStringLiteral(", "))).arg(row.id);
    }
    return text;
}

QString BackupStamp(const QDateTime &now)
{
    return QStringLiteral("_преди_евро_") + now.toString(QStringLiteral("yyyy.MM.dd_hh.mm.ss"));
}

// On a server the rows about to change go to a script in DataDir that puts them back.
QString WriteServerBackup(TDB &db, const QList<TMoneyRow> &articles, const QList<TMoneyRow> &movements,
                          const QDateTime &now, QString &error)
{
    const QString path = DataDir + db.Database().databaseName() + BackupStamp(now) + QStringLiteral(".sql");
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no partial script.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return QString();
    }
    const QString text = QStringLiteral("-- Цени на артикулите и складовите движения в лева преди преминаването към евро.\n"
                                        "-- Изпълнението на този файл ги връща.\n")
                         + RestoreStatements(kArticles, articles) + RestoreStatements(kStore, movements)
                         + QStringLiteral("UPDATE options SET currency = 'BGN';\n");
    file.write(text.toUtf8());
    if (!file.commit()) {
        error = file.errorString();
        return QString();
    }
    return path;
}

void WriteConverted(TDB &db, const TMoneyTable &t, const QList<TMoneyRow> &rows)
{
    QStringList sets;
    for (const QString &column : t.columns)
        sets << column + QStringLiteral(" = :") + column;
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE id = :id").arg(t.table, sets.join(QStringLiteral(", ")));
    TQuery &q = db.AuxQuery;
    for (const TMoneyRow &row : rows) {
        q.SetSQL(sql);
        for (int i = 0; i < t.columns.size(); ++i) {
            const QVariant &value = row.values[i];
            // Each non-null amount is converted from BGN to EUR by ConvertAmount; the id parameter
            // picks the row.
            q.SetParam(t.columns[i], value.isNull() ? value
                                                    : QVariant(ConvertAmount(value.toDouble(), TCurrency::BGN,
                                                                             TCurrency::EUR)));
        }
        q.SetParam(QStringLiteral("id"), row.id);
        q.Execute();
    }
}

} // namespace

TOutcome ChangeOverToEuro(TDB &db, TEuroChangeover *done, const QDateTime &now)
{
    // Refuses a second changeover, which would convert prices already in euro again.
    if (CurrencyFromCode(StoredCurrency(db)) == TCurrency::EUR)
        return TOutcome::Failed(QStringLiteral("Фирмата вече работи в евро. Преминаването към евро се прави само веднъж."));
    Log.Write(QStringLiteral("Преминаване към евро"));

    TEuroChangeover result;
    const QList<TMoneyRow> articles = ReadMoneyRows(db, kArticles);
    const QList<TMoneyRow> movements = ReadMoneyRows(db, kStore);
    QString error;
    result.BackupPath = db.IsSQLite() ? CopyCompanyFile(db, BackupStamp(now), error)
                                      : WriteServerBackup(db, articles, movements, now, error);
    // An empty path means the backup failed and error says why; nothing has been written to the
    // database yet.
    if (result.BackupPath.isEmpty()) {
        Log.Write(QStringLiteral("Резервното копие преди преминаването към евро не е направено: ") + error);
        return TOutcome::Failed(QStringLiteral("Не можа да бъде направено резервно копие на данните (%1). Нищо не е "
                                               "променено: фирмата остава в лева. Проверете мястото на диска и "
                                               "правата за запис в папката с данни и опитайте отново.")
                                    .arg(error));
    }

    {
        // The transaction makes both tables and the currency option change together; the backup is
        // already on disk before it starts.
        TTransaction transaction(db);
        WriteConverted(db, kArticles, articles);
        WriteConverted(db, kStore, movements);
        SetOptions(db, {QStringLiteral("currency")}, {CurrencyCode(TCurrency::EUR)}, {TFieldType::ftString});
        transaction.Commit();
    }
    result.Articles = int(articles.size());
    result.Movements = int(movements.size());
    // The in-process currency is switched only after the commit returns.
    SetAmountCurrency(TCurrency::EUR);
    Log.Write(QStringLiteral("Преминаване към евро: превалутирани %1 артикула и %2 складови движения; резервно копие: %3")
                  .arg(result.Articles)
                  .arg(result.Movements)
                  .arg(result.BackupPath));
    // done is optional; it receives the counts and backup path only on success.
    if (done)
        *done = result;
    return TOutcome::Done();
}
