/*
 * Checks a company's database after a killed run and collects each problem as one line of text.
 * Faults clears the list and runs the storage checks: CHECK TABLE on each table and a wait for
 * stray restore connections on a MySQL server, or integrity_check on a SQLite file. Then, for each
 * of the four document kinds, it checks headers, rows, sums, stock movements and numbering, and
 * finally orphan movements and article quantities. Every query goes through Select, which turns a
 * failing query into a fault of its own, so one call reports everything it finds instead of
 * stopping at the first.
 */
#pragma once

#include "app/SystemSettings.h"
#include "db/DB.h"
#include "db/MySQLDB.h"
#include "db/Schema.h"
#include "domain/DocumentOperations.h"
#include "domain/DocumentSums.h"
#include "domain/StoreLedger.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <cmath>

// What a company must be after any crash: a sound database file or tables, and every document
// whole. Returns the faults found, one line each; none when the company is whole.
class TKillLoopCheck
{
public:
    // Only a reference is kept, so db must outlive the checker.
    explicit TKillLoopCheck(TDB &db) : db(db) {}

    QStringList Faults()
    {
        faults.clear();
        if (db.IsMySQL()) {
            CheckLeftBehind();
            CheckTables();
        }
        else
            CheckFile();
        for (TDocType type : {TDocType::Invoice, TDocType::Proforma, TDocType::Receipt, TDocType::Protocol})
            CheckDocuments(type);
        CheckMovementOwners();
        CheckQuantities();
        return faults;
    }

private:
    // Reads every row as a list of column values. A failed query adds its SQL and error text to
    // faults and yields no rows, so the caller's loop simply finds nothing.
    QList<QVariantList> Select(const QString &sql)
    {
        QSqlQuery q(db.Database());
        QList<QVariantList> rows;
        if (!q.exec(sql)) {
            faults << sql + QStringLiteral(": ") + q.lastError().text();
            return rows;
        }
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            rows << row;
        }
        return rows;
    }

    void CheckFile()
    {
        // A sound SQLite file answers with exactly one row reading ok; anything else is reported
        // with all rows joined by |.
        const auto rows = Select(QStringLiteral("PRAGMA integrity_check"));
        if (rows.size() != 1 || rows[0].value(0).toString() != QLatin1String("ok")) {
            QStringList lines;
            for (const auto &row : rows)
                lines << row.value(0).toString();
            faults << QStringLiteral("integrity_check: ") + lines.join(u'|');
        }
    }

    // A dump being loaded for a restore must end with the program: left running, it would go on
    // writing into the next restore's scratch database.
    void CheckLeftBehind()
    {
        const auto *server = dynamic_cast<const TMySQLDB *>(&db);
        // Keeping the first 56 characters leaves room for the 8 of _restore within MySQL's
        // 64-character limit on database names.
        const QString scratch = server->Details().database.left(56) + QStringLiteral("_restore");
        QList<QVariantList> rows;
        // The server notices a closed connection a moment later.
        for (int attempt = 0; attempt < 30; ++attempt) {
            rows = Select(QStringLiteral("SELECT id, command, info FROM information_schema.processlist WHERE db = '%1'")
                              .arg(scratch));
            if (rows.isEmpty())
                return;
            // The check polls up to 30 times, 100 ms apart, about three seconds in all, before it
            // reports the count and the first statement cut to 80 characters.
            QThread::msleep(100);
        }
        faults << QStringLiteral("%1 connection(s) still work on %2 after the program died: %3")
                      .arg(rows.size())
                      .arg(scratch, rows[0].value(2).toString().left(80));
    }

    void CheckTables()
    {
        // Table, Op, Msg_type, Msg_text; a sound table ends with status OK and has no error.
        for (const QString &table : CompanyTables()) {
            // Warning and info rows alone are not faults.
            for (const auto &row : Select(QStringLiteral("CHECK TABLE `%1`").arg(table))) {
                const QString type = row.value(2).toString(), text = row.value(3).toString();
                if (type == QLatin1String("error") || (type == QLatin1String("status") && text != QLatin1String("OK")))
                    faults << QStringLiteral("CHECK TABLE %1: %2 %3").arg(table, type, text);
            }
        }
    }

    // Movements as "article quantity" texts, sorted, to compare a document's with its rows.
    static QStringList Sorted(QStringList lines)
    {
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    static QString Movement(qint64 article, double quantity)
    {
        // Rounds to thousandths before formatting so that float noise between computed and stored
        // quantities does not change the text: 2.0004 prints as 2 and 1.2346 as 1.235.
        return QStringLiteral("%1 %2").arg(article).arg(std::round(quantity * 1000) / 1000);
    }

    void CheckDocuments(TDocType type)
    {
        const QString header = HeaderTable(type);
        const bool invoice = type == TDocType::Invoice;
        // Only invoices have a kind and a returns flag; for other types the literals 0 and 1 stand
        // in, which keeps h[2] and h[6] at the same positions for every type.
        const QString kind = invoice ? QStringLiteral("doc_kind") : QStringLiteral("0");
        const QString returns = invoice ? QStringLiteral("returns_goods") : QStringLiteral("1");
        for (const auto &h : Select(QStringLiteral("SELECT id, anul, %1, sum_all, dds_percent, doc_number, %2 FROM %3")
                                        .arg(kind, returns, header))) {
            const qint64 id = h[0].toLongLong();
            const QString name = QStringLiteral("%1 %2 (№ %3)").arg(header).arg(id).arg(h[5].toString());
            const bool annulled = h[1].toInt() != 0;
            const TDocKind docKind = TDocKind(h[2].toInt());
            const QList<TArticleObject> rows = ReadDocumentRows(db, type, id);
            if (rows.isEmpty()) {
                faults << name + QStringLiteral(": a header without rows");
                continue;
            }
            // The tax base rebuilt from the rows must match sum_all to within 0.005.
            const TDocumentSums sums = SumsOfRows(rows, h[4].toInt());
            if (std::fabs(sums.TaxBase - h[3].toDouble()) > 0.005)
                faults << name + QStringLiteral(": sum_all %1, its rows make %2").arg(h[3].toDouble()).arg(sums.TaxBase);

            const int code = StoreCode(type, docKind);
            QStringList expected;
            // Annulled documents, and types that do not move stock, must have no movements, so
            // their expected list stays empty; rows with an ID of 0 or below never add a movement.
            if (!annulled && DocumentMovesStock(type)) {
                for (const TArticleObject &row : rows) {
                    if (row.ID > 0)
                        expected << Movement(row.ID, RowMovement(code, h[6].toInt() != 0, row, 0, TCurrency::EUR,
                                                                 TCurrency::EUR).Quantity);
                }
            }
            QStringList stored;
            for (const auto &s : Select(QStringLiteral("SELECT article_id, quantity FROM store WHERE doc_id = %1 AND "
                                                       "doc_type = %2")
                                            .arg(id)
                                            .arg(code)))
                stored << Movement(s[0].toLongLong(), s[1].toDouble());
            // Comparing sorted lists ignores order but still counts duplicates, so a movement
            // written twice or missing shows both lists.
            if (Sorted(expected) != Sorted(stored))
                faults << name + QStringLiteral(": movements [%1], its rows want [%2]")
                                     .arg(Sorted(stored).join(u','), Sorted(expected).join(u','));
        }
        // Rows whose header is gone are reported once per document id.
        for (const auto &r : Select(QStringLiteral("SELECT DISTINCT doc_id FROM %1 WHERE doc_id NOT IN (SELECT id FROM %2)")
                                        .arg(RowTable(type), header)))
            faults << QStringLiteral("%1: rows of the missing document %2").arg(RowTable(type)).arg(r[0].toLongLong());
        // Each series and number pair may appear only once in a header table; a repeated pair is
        // reported with its count.
        for (const auto &d : Select(QStringLiteral("SELECT numbers_id, doc_number, COUNT(*) FROM %1 GROUP BY numbers_id, "
                                                   "doc_number HAVING COUNT(*) > 1")
                                        .arg(header)))
            faults << QStringLiteral("%1: number %2 of series %3 used %4 times")
                          .arg(header, d[1].toString(), d[0].toString(), d[2].toString());
    }

    // Movements of documents (doc_id above 0) whose document is gone.
    void CheckMovementOwners()
    {
        // Maps each store code to the header table that owns its documents; codes 0, 4 and 5 all
        // point to invoices.
        const QList<QPair<int, TDocType>> codes = {{0, TDocType::Invoice}, {1, TDocType::Proforma}, {2, TDocType::Receipt},
                                                  {3, TDocType::Protocol}, {4, TDocType::Invoice}, {5, TDocType::Invoice}};
        for (const auto &[code, type] : codes) {
            for (const auto &m : Select(QStringLiteral("SELECT id, doc_id FROM store WHERE doc_type = %1 AND doc_id > 0 AND "
                                                       "doc_id NOT IN (SELECT id FROM %2)")
                                            .arg(code)
                                            .arg(HeaderTable(type))))
                faults << QStringLiteral("store %1: a movement of the missing document %2 (code %3)")
                              .arg(m[0].toLongLong())
                              .arg(m[1].toLongLong())
                              .arg(code);
        }
    }

    // Only completed movements (bit 1 of unpaid clear) count for the stock.
    void CheckQuantities()
    {
        // An article's current_quantity must equal the sum of its counted movements to within
        // 1e-6; with no such movements, COALESCE makes the sum 0.
        for (const auto &a : Select(QStringLiteral(
                 "SELECT a.id, a.current_quantity, (SELECT COALESCE(SUM(s.quantity), 0) FROM store s WHERE "
                 "s.article_id = a.id AND (s.unpaid & 2) = 0) FROM articles a"))) {
            if (std::fabs(a[1].toDouble() - a[2].toDouble()) > 1e-6)
                faults << QStringLiteral("article %1: current quantity %2, its movements sum to %3")
                              .arg(a[0].toLongLong())
                              .arg(a[1].toDouble())
                              .arg(a[2].toDouble());
        }
    }

    TDB &db;
    // Collects the faults of one Faults call; Select and every check append to it.
    QStringList faults;
};
