/*
 * Keeps one table of text-field limits and derives three things from it: the editors' maximums,
 * the too-long messages and the server's column widths. FieldLimits builds the list once, and
 * MaxLength and TooLongMessage search it field by field. WidenNarrowColumns reads the current
 * varchar widths from information_schema. It then issues one ALTER TABLE per table for each listed
 * column narrower than its field's length. Columns are written "table.column" in lower case, and
 * helpers spread one column name over the document tables.
 */
#include "db/FieldLimits.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "db/DB.h"

#include <QHash>
#include <QMap>

namespace {

// Gives the column once for each of the four document tables. With paymentOnly, only invoices and
// proinvoices are kept. Example: InDocuments("iban", true) gives "invoices.iban" and
// "proinvoices.iban".
QStringList InDocuments(const QString &column, bool paymentOnly = false)
{
    QStringList columns;
    for (const char *table : {"invoices", "proinvoices", "receipts", "protocols"}) {
        if (paymentOnly && qstrcmp(table, "invoices") != 0 && qstrcmp(table, "proinvoices") != 0)
            continue;
        columns.append(QLatin1String(table) + QLatin1Char('.') + column);
    }
    return columns;
}

// A saved document adds a client it does not know to the catalog, so the client's columns take
// the document's texts too.
QStringList WithClient(const QString &documentColumn, const QString &clientColumn)
{
    // Example: WithClient("cl_eik", "eik") gives the four document columns "….cl_eik" plus
    // "clients.eik", five in all.
    return InDocuments(documentColumn) << QStringLiteral("clients.") + clientColumn;
}

} // namespace

const QList<TFieldLimit> &FieldLimits()
{
    using F = TTextField;
    // A function-local static, built once on the first call; every later call returns the same
    // list by reference. Each TTextField value appears exactly once, so the lookups below can stop
    // at their first match.
    static const QList<TFieldLimit> limits = {
        {F::DealPlace, 50, QStringLiteral("Място на сделката"), InDocuments(QStringLiteral("place"))},
        {F::ClientName, 80, QStringLiteral("Получател (клиент)"),
         WithClient(QStringLiteral("cl_name"), QStringLiteral("name"))},
        {F::ClientPlace, 35, QStringLiteral("Населено място"),
         WithClient(QStringLiteral("cl_place"), QStringLiteral("place"))},
        {F::ClientAddress, 150, QStringLiteral("Адрес"),
         WithClient(QStringLiteral("cl_address"), QStringLiteral("address"))},
        // Typing keeps 14 and 16 characters after clean-up; a client of the catalog may have more.
        {F::ClientEIK, 15, QStringLiteral("ЕИК (ЕГН)"), WithClient(QStringLiteral("cl_eik"), QStringLiteral("eik"))},
        {F::ClientVATNumber, 20, QStringLiteral("ИН по ДДС"),
         WithClient(QStringLiteral("cl_dds"), QStringLiteral("dds"))},
        {F::ClientFace, 30, QStringLiteral("М.О.Л."), WithClient(QStringLiteral("cl_face"), QStringLiteral("face"))},
        {F::ClientPhone, 40, QStringLiteral("Телефон"),
         WithClient(QStringLiteral("cl_phone"), QStringLiteral("phone"))},
        {F::Receiver, 50, QStringLiteral("Получател"),
         WithClient(QStringLiteral("receiver"), QStringLiteral("receiver"))},
        {F::Creator, 50, QStringLiteral("Съставител"), InDocuments(QStringLiteral("creator"))},
        {F::Reason, 50, QStringLiteral("Основание за промяна при известие"), InDocuments(QStringLiteral("reason"))},
        {F::ZeroVatReason, 120, QStringLiteral("Основание за нулева ставка или неначисляване на ДДС"),
         InDocuments(QStringLiteral("null_value"))},
        {F::PayUntil, 30, QStringLiteral("Плащане до"), InDocuments(QStringLiteral("pay_until_str"), true)},
        // The longest IBAN of any country (ISO 13616).
        {F::IBAN, 34, QStringLiteral("IBAN"), InDocuments(QStringLiteral("iban"), true)},
        {F::BIC, 8, QStringLiteral("BIC"), InDocuments(QStringLiteral("bic"), true)},
        // As long as a name in the bank list.
        {F::Bank, 100, QStringLiteral("Банка"), InDocuments(QStringLiteral("bank"), true)},
        // ",id," for each of the 35 rows a document can have.
        {F::GroupIds, 400, QStringLiteral("Търговски групи на редовете"), InDocuments(QStringLiteral("group_ids"))},
    };
    return limits;
}

int MaxLength(TTextField field)
{
    for (const TFieldLimit &limit : FieldLimits()) {
        if (limit.Field == field)
            return limit.Length;
    }
    // Every enum value is listed, so 0 comes back only for a value outside the enum.
    return 0;
}

QString TooLongMessage(TTextField field, const QString &text)
{
    for (const TFieldLimit &limit : FieldLimits()) {
        // The length compared is QString::size, in UTF-16 code units, so a character outside the
        // Basic Multilingual Plane counts as two. Example: a 16-character BIC against its limit of
        // 8 gives the message with 8 and 16.
        if (limit.Field == field && text.size() > limit.Length)
            return QStringLiteral("Полето „%1“ може да съдържа най-много %2 знака, а сега съдържа %3. "
                                  "Моля, съкратете текста.")
                .arg(limit.Caption)
                .arg(limit.Length)
                .arg(text.size());
    }
    // An empty string means the text fits.
    return QString();
}

void WidenNarrowColumns(TDB &db)
{
    // A local file keeps texts of any length, so only a server database is adjusted.
    if (!db.IsMySQL())
        return;
    // The keys are "table.column" in lower case, the same form as the Columns of FieldLimits, so a
    // plain lookup matches them.
    QHash<QString, qint64> widths;
    try {
        TQuery q(db);
        q.Open(QStringLiteral("SELECT LOWER(table_name) AS t, LOWER(column_name) AS c, character_maximum_length AS n "
                              "FROM information_schema.columns WHERE (table_schema = DATABASE()) "
                              "AND (data_type = 'varchar')"));
        for (; !q.Eof(); q.Next())
            widths.insert(q.FieldAsString(QStringLiteral("t")) + QLatin1Char('.') + q.FieldAsString(QStringLiteral("c")),
                          q.FieldAsInteger(QStringLiteral("n")));
        q.Close();
    } catch (const EDatabaseError &e) {
        // When the widths cannot be read, nothing is altered and the connection is left as it was.
        Log.Write(e.Message());
        return;
    }

    // QMap keeps the tables sorted, so the ALTER statements run in alphabetical table order, each
    // carrying all of that table's narrow columns.
    QMap<QString, QStringList> changes; // per table, one ALTER
    for (const TFieldLimit &limit : FieldLimits()) {
        for (const QString &column : limit.Columns) {
            const auto width = widths.constFind(column);
            // A column the server lacks, or one that is not varchar, is not in widths and is
            // skipped. A column already as wide or wider is never narrowed. Example: invoices.iban
            // at VARCHAR(30) gets "MODIFY COLUMN iban VARCHAR(34)"; at 40 it is left alone.
            if (width == widths.constEnd() || *width >= limit.Length)
                continue;
            changes[column.section(QLatin1Char('.'), 0, 0)].append(
                QStringLiteral("MODIFY COLUMN %1 VARCHAR(%2)").arg(column.section(QLatin1Char('.'), 1)).arg(limit.Length));
        }
    }
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        Log.Write(QStringLiteral("Разширяване на колони в таблица %1.").arg(it.key()));
        try {
            // A failing ALTER is logged, and the remaining tables are still tried.
            db.ExecuteSQL(QStringLiteral("ALTER TABLE %1 %2").arg(it.key(), it.value().join(QStringLiteral(", "))));
        } catch (const EDatabaseError &e) {
            Log.Write(e.Message());
        }
    }
}
