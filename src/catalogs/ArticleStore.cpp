/*
 * Moves an article between the articles table and the editor's text model. Load reads one row
 * through db.Query and formats its numbers as text. Save checks the model, reads every number,
 * then writes through db.AuxQuery inside one transaction: the article row and, for a new goods
 * article with a quantity, an opening store entry followed by the recomputed stock and average
 * price. In a euro company the retail price is never taken from the column or the field. It is
 * always derived from the sale price at the fixed rate.
 */
#include "catalogs/ArticleStore.h"

#include "app/JFCLogFile.h"
#include "db/DB.h"
#include "db/Transaction.h"
#include "domain/Currency.h"
#include "domain/Dates.h"
#include "domain/Formats.h"
#include "domain/StoreLedger.h"

namespace {

// Unreadable text stores as 0. Validate checks only the sale and delivery prices and the opening
// quantity, so this fallback applies to the retail price and the critical quantity.
double NumberOrZero(const QString &text)
{
    double value = 0;
    return TryReadNumber(text, value) ? value : 0;
}

} // namespace

TArticleModel TArticleStore::NewArticle(qint64 groupId)
{
    TArticleModel m;
    // A company measure_id of 0 means no default unit is set, and kDefaultMeasureId is used
    // instead.
    m.MeasureID = CompanyProfile.measure_id != 0 ? CompanyProfile.measure_id : kDefaultMeasureId;
    m.GroupID = groupId;
    // Every price starts as the formatted zero amount, so a new article passes the price checks
    // untouched. QuantityText stays empty, so no opening entry is made unless a quantity is typed.
    m.PriceText = FormatMoney(0);
    m.PriceBaseText = m.PriceText;
    m.PriceAggText = m.PriceText;
    m.PriceRetailText = m.PriceText;
    m.CriticalQuantityText = QStringLiteral("0");
    return m;
}

QString TArticleStore::LevaPriceText(const QString &euroPriceText)
{
    double euro = 0;
    if (!TryReadNumber(euroPriceText, euro))
        return QString();
    // For example, a euro text that reads as 10 becomes 10 converted at kLevaPerEuro, rounded to
    // two decimals and formatted as money.
    return FormatMoney(RoundTo(EuroToLeva(euro, kLevaPerEuro), 2));
}

std::optional<TArticleModel> TArticleStore::Load(qint64 id)
{
    TQuery &q = db.Query;
    q.SetSQL(QStringLiteral("SELECT code, barcode, name, measure_id, price, price_agg, price_base, price_retail, "
                            "current_quantity, critical_quantity, group_id, supplier_id, service, notes "
                            "FROM articles WHERE id = :id"));
    q.SetParam(QStringLiteral("id"), id);
    q.Open();
    // Eof straight after Open means no row exists. The query is closed before returning, so the
    // shared db.Query is left free.
    if (q.Eof()) {
        q.Close();
        return std::nullopt;
    }
    TArticleModel m;
    m.ID = id;
    m.Code = q.FieldAsString(QStringLiteral("code"));
    m.Barcode = q.FieldAsString(QStringLiteral("barcode"));
    m.Name = q.FieldAsString(QStringLiteral("name"));
    m.MeasureID = q.FieldAsInteger(QStringLiteral("measure_id"));
    m.GroupID = q.FieldAsInteger(QStringLiteral("group_id"));
    m.SupplierID = q.FieldAsInteger(QStringLiteral("supplier_id"));
    // Only the value 1 marks a service; any other value loads as goods.
    m.Service = q.FieldAsInteger(QStringLiteral("service")) == 1;
    m.Notes = q.FieldAsString(QStringLiteral("notes"));
    m.PriceText = FormatMoney(q.FieldAsFloat(QStringLiteral("price")));
    m.PriceBaseText = FormatMoney(q.FieldAsFloat(QStringLiteral("price_base")));
    m.PriceAggText = FormatMoney(q.FieldAsFloat(QStringLiteral("price_agg")));
    // In a euro company the stored price_retail is ignored and recomputed from the loaded sale
    // price.
    m.PriceRetailText = AmountCurrency() == TCurrency::EUR ? LevaPriceText(m.PriceText)
                                                           : FormatMoney(q.FieldAsFloat(QStringLiteral("price_retail")));
    m.CriticalQuantityText = FormatQuantity(q.FieldAsFloat(QStringLiteral("critical_quantity")));
    // A service has no stock, so its quantity text is left empty.
    m.QuantityText = m.Service ? QString() : FormatQuantity(q.FieldAsFloat(QStringLiteral("current_quantity")));
    q.Close();
    return m;
}

std::optional<TArticleCheck> TArticleStore::Save(TArticleModel &m)
{
    // A failed check returns before the transaction is opened, so nothing is written.
    if (auto failed = TArticleValidator::Validate(m))
        return failed;
    // Every number is read before the first write.
    const double price = NumberOrZero(m.PriceText);
    const double priceBase = NumberOrZero(m.PriceBaseText);
    // In a euro company the retail price is recomputed from the sale text, whatever the retail
    // field holds.
    const double priceRetail = NumberOrZero(AmountCurrency() == TCurrency::EUR ? LevaPriceText(m.PriceText)
                                                                                : m.PriceRetailText);
    const double criticalQuantity = NumberOrZero(m.CriticalQuantityText);
    // Both the opening decision and isNew are taken now, because m.ID is only set once the write
    // has committed.
    const bool opening = m.HasOpeningQuantity();
    const double quantity = opening ? NumberOrZero(m.QuantityText) : 0;
    const bool isNew = m.IsNew();

    // Every write below happens inside this transaction and becomes permanent only at Commit.
    TTransaction transaction(db);
    TQuery &q = db.AuxQuery;
    q.SetSQL(isNew ? QStringLiteral("INSERT INTO articles (code, barcode, name, measure_id, group_id, supplier_id, price, "
                                    "price_base, price_retail, notes, service, critical_quantity) VALUES (:code, "
                                    ":barcode, :name, :measure_id, :group_id, :supplier_id, :price, :price_base, "
                                    ":price_retail, :notes, :service, :critical_quantity)")
                   : QStringLiteral("UPDATE articles SET code = :code, barcode = :barcode, name = :name, measure_id = "
                                    ":measure_id, group_id = :group_id, supplier_id = :supplier_id, price = :price, "
                                    "price_base = :price_base, price_retail = :price_retail, notes = :notes, "
                                    "service = :service, critical_quantity = :critical_quantity WHERE id = :id"));
    q.SetParam(QStringLiteral("code"), m.Code);
    q.SetParam(QStringLiteral("barcode"), m.Barcode);
    q.SetParam(QStringLiteral("name"), m.Name);
    q.SetParam(QStringLiteral("measure_id"), m.MeasureID);
    q.SetParam(QStringLiteral("group_id"), m.GroupID);
    q.SetParam(QStringLiteral("supplier_id"), m.SupplierID);
    q.SetParam(QStringLiteral("price"), price);
    q.SetParam(QStringLiteral("price_base"), priceBase);
    q.SetParam(QStringLiteral("price_retail"), priceRetail);
    q.SetParam(QStringLiteral("notes"), m.Notes);
    q.SetParam(QStringLiteral("service"), m.Service ? 1 : 0);
    q.SetParam(QStringLiteral("critical_quantity"), criticalQuantity);
    // Only the UPDATE statement has an :id parameter.
    if (!isNew)
        q.SetParam(QStringLiteral("id"), m.ID);
    q.Execute();
    // The new id is read from the same query straight after its INSERT.
    const qint64 id = isNew ? q.LastInsertId() : m.ID;

    if (opening) {
        q.SetSQL(QStringLiteral("INSERT INTO store (article_id, supplier_id, operation, quantity, added, doc_id, "
                                "doc_type, doc_number, price_base, price, discount, gain, notes, unpaid) VALUES "
                                "(:article_id, :supplier_id, 1, :quantity, :added, 0, 0, 0, :opening_base, "
                                ":opening_price, 0, 0, '', 0)"));
        // Opening stock is a delivery at the article's delivery price: the average price counts it.
        q.SetParam(QStringLiteral("opening_base"), priceBase);
        q.SetParam(QStringLiteral("opening_price"), priceBase);
        q.SetParam(QStringLiteral("article_id"), id);
        q.SetParam(QStringLiteral("supplier_id"), m.SupplierID);
        q.SetParam(QStringLiteral("quantity"), quantity);
        q.SetParam(QStringLiteral("added"), DbDateTimeText(QDateTime::currentDateTime()));
        q.Execute();
        // Both recomputations run after the opening entry is inserted and inside the same
        // transaction, so the stored stock and average price already count it.
        RecomputeCurrentQuantity(db, id);
        RecomputeAveragePrice(db, id);
    }
    transaction.Commit();

    // The id is written back only after Commit, so a save that fails leaves the model as a new
    // article.
    m.ID = id;
    Log.Write((isNew ? QStringLiteral("Добавяне на артикул %1") : QStringLiteral("Промяна на артикул %1")).arg(m.Name));
    return std::nullopt;
}

QString TArticleStore::MeasureAbbreviation(qint64 measureId)
{
    TQuery &q = db.Query;
    q.SetSQL(QStringLiteral("SELECT abbrev_bg FROM measures_base WHERE measure_id = :measure_id"));
    q.SetParam(QStringLiteral("measure_id"), measureId);
    q.Open();
    const QString abbreviation = q.FieldAsString(QStringLiteral("abbrev_bg"));
    q.Close();
    return abbreviation;
}
