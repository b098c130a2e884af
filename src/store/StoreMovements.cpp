/*
 * Loads the store rows of one article and turns them into what the movements table shows: the text
 * for each column, colors and font style, and the stock total. It also works out who owns a
 * movement from its document id and type. Manual and orphaned rows are deleted inside a
 * transaction that also recomputes the article's stored quantity.
 */
#include "store/StoreMovements.h"

#include "db/DB.h"
#include "db/Transaction.h"
#include "domain/Dates.h"
#include "domain/Formats.h"
#include "domain/Numbering.h"
#include "domain/StoreLedger.h"

#include <cmath>

namespace {

const QColor kGreen(10, 100, 0);
const QColor kDarkRed(200, 0, 0);
const QColor kRed(255, 0, 0);

} // namespace

const QStringList &TStoreMovements::Columns()
{
    // The column headers, in the same order as the texts that Texts returns.
    static const QStringList columns = {
        QStringLiteral("Дата"),  QStringLiteral("+/-"),   QStringLiteral("К-во"),
        QStringLiteral("Ед. цена"), QStringLiteral("Сума"), QStringLiteral("ТО %"),
        QStringLiteral("Тотал"), QStringLiteral("Документ"), QStringLiteral("Бележки")};
    return columns;
}

QList<TStoreMovement> TStoreMovements::Load(TDB &db, qint64 articleId)
{
    TQuery q(db);
    // Newest rows come first; rows added at the same moment follow their id, highest first.
    q.Open(QStringLiteral("SELECT id, operation, added, quantity, discount, price, notes, doc_id, doc_type, "
                          "doc_number, unpaid, supplier_id FROM store WHERE article_id = %1 "
                          "ORDER BY added DESC, id DESC")
               .arg(articleId));
    QList<TStoreMovement> rows;
    rows.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        TStoreMovement row;
        TQuantityObject &m = row.Movement;
        m.ID = q.FieldAsInteger(QStringLiteral("id"));
        m.ArticleID = articleId;
        const QDateTime added = q.FieldAsDateTime(QStringLiteral("added"));
        m.DateText = FormatDate(added.date());
        m.TimeText = FormatTime(added.time());
        // Any operation other than 1 is read as a write-off.
        m.Direction = q.FieldAsInteger(QStringLiteral("operation")) == 1 ? 1 : 0;
        m.Quantity = q.FieldAsFloat(QStringLiteral("quantity"));
        m.Discount = q.FieldAsFloat(QStringLiteral("discount"));
        m.Price = q.FieldAsFloat(QStringLiteral("price"));
        m.Notes = q.FieldAsString(QStringLiteral("notes"));
        m.DocumentID = q.FieldAsInteger(QStringLiteral("doc_id"));
        m.DocumentType = int(q.FieldAsInteger(QStringLiteral("doc_type")));
        // unpaid holds two flags: bit 1 for not paid and bit 2 for not completed, so a value of 3
        // sets both.
        const qint64 unpaid = q.FieldAsInteger(QStringLiteral("unpaid"));
        m.NotPaid = (unpaid & 1) != 0;
        m.NotCompleted = (unpaid & 2) != 0;
        m.SupplierID = q.FieldAsInteger(QStringLiteral("supplier_id"));
        // Only document rows get a padded document number; other rows show "-" in Texts.
        if (m.DocumentID > 0)
            row.DocNumber = PadDocNumber(QString::number(q.FieldAsInteger(QStringLiteral("doc_number"))));
        rows.append(row);
    }
    return rows;
}

double TStoreMovements::Stock(const QList<TStoreMovement> &rows)
{
    double stock = 0;
    for (const TStoreMovement &row : rows) {
        // Uncompleted rows are left out. The quantity is added with its stored sign, while Texts
        // shows its absolute value with the sign taken from Direction.
        if (!row.Movement.NotCompleted)
            stock += row.Movement.Quantity;
    }
    return stock;
}

QStringList TStoreMovements::Texts(const TStoreMovement &row)
{
    const TQuantityObject &m = row.Movement;
    const double quantity = std::fabs(m.Quantity);
    // For example, 4 at 2.50 gives a sum of 10.00, and with a discount of 10 % the total is 10.00
    // − 1.00 = 9.00.
    const double sum = m.Price * quantity;
    return {m.DateText + QLatin1Char(' ') + m.TimeText,
            m.Direction == 1 ? QStringLiteral("+") : QStringLiteral("-"),
            FormatQuantity(quantity),
            FormatFixed2(m.Price),
            FormatFixed2(sum),
            QString::number(m.Discount, 'g', QLocale::FloatingPointShortest) + QStringLiteral(" %"),
            FormatFixed2(sum - m.Discount * sum / 100),
            m.DocumentID > 0 ? row.DocNumber : QStringLiteral("-"),
            m.Notes};
}

TMovementStyle TStoreMovements::Style(const TQuantityObject &m)
{
    TMovementStyle style;
    // Entries are green, and write-offs are red when not completed and dark red otherwise. Bold
    // marks a row that is not completed or not paid; italic marks one that is not paid but
    // completed.
    style.Color = m.Direction == 1 ? kGreen : m.NotCompleted ? kRed : kDarkRed;
    style.Bold = m.NotCompleted || m.NotPaid;
    style.Italic = !m.NotCompleted && m.NotPaid;
    return style;
}

QColor TStoreMovements::StockColor(double stock)
{
    // Zero and negative stock are shown in dark red.
    return stock > 0 ? kGreen : kDarkRed;
}

bool TStoreMovements::IsDocumentMovement(const TQuantityObject &movement)
{
    return movement.DocumentID > 0;
}

std::optional<TDocType> TStoreMovements::DocumentType(const TQuantityObject &movement)
{
    // Store credit and debit notes open as invoices; any other type goes through DocTypeFromInt,
    // which may find none.
    if (movement.DocumentType == kStoreCreditNote || movement.DocumentType == kStoreDebitNote)
        return TDocType::Invoice;
    return DocTypeFromInt(movement.DocumentType);
}

TMovementOwner TStoreMovements::Owner(TDB &db, const TQuantityObject &movement)
{
    if (!IsDocumentMovement(movement))
        return TMovementOwner::Manual;
    const std::optional<TDocType> type = DocumentType(movement);
    // A document type with no match is treated like a missing header row.
    if (!type)
        return TMovementOwner::VanishedDocument;
    TQuery q(db);
    q.Open(QStringLiteral("SELECT id FROM %1 WHERE id = %2").arg(HeaderTable(*type)).arg(movement.DocumentID));
    return q.Eof() ? TMovementOwner::VanishedDocument : TMovementOwner::Document;
}

void TStoreMovements::RemoveOrphan(TDB &db, const TQuantityObject &movement)
{
    TTransaction transaction(db);
    db.AuxQuery.Execute(QStringLiteral("DELETE FROM store WHERE id = %1").arg(movement.ID));
    // Only the stored quantity is recomputed here, while Delete also recomputes the average price.
    RecomputeCurrentQuantity(db, movement.ArticleID);
    transaction.Commit();
}

TOutcome TStoreMovements::Delete(TDB &db, const TQuantityObject &movement)
{
    // Document rows are refused here too, whatever the caller has checked.
    if (IsDocumentMovement(movement))
        return TOutcome::Failed(kDocumentMovementDelete);
    TTransaction transaction(db);
    db.AuxQuery.Execute(QStringLiteral("DELETE FROM store WHERE id = %1").arg(movement.ID));
    RecomputeCurrentQuantity(db, movement.ArticleID);
    RecomputeAveragePrice(db, movement.ArticleID);
    transaction.Commit();
    return TOutcome::Done();
}
