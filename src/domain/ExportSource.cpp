/*
 * Builds the source of one export. FromQuery keeps a query's SQL and bound parameters for the
 * kinds that IsQueryKind accepts. FromRows copies the cells of a list's rows for the other kinds.
 * Both stamp the source with the currency that AmountCurrency() gives.
 */
#include "domain/ExportSource.h"

#include "db/Query.h"

std::function<void(const TExportSource &source)> TExportSource::OpenWindow;

bool IsQueryKind(TExportKind kind)
{
    switch (kind) {
    case TExportKind::Documents:
    case TExportKind::Articles:
    case TExportKind::Clients:
    case TExportKind::Accounts:
    case TExportKind::PaymentDocuments:
        return true;
    default:
        return false;
    }
}

TExportSource TExportSource::FromQuery(TExportKind kind, const TQuery &query)
{
    TExportSource source;
    source.kind = kind;
    source.sql = query.GetSQL();
    source.params = query.Params();
    source.currency = AmountCurrency();
    return source;
}

TExportSource TExportSource::FromRows(TExportKind kind, const QList<QStringList> &rows)
{
    TExportSource source;
    source.kind = kind;
    source.currency = AmountCurrency();
    source.rows.reserve(rows.size());
    for (const QStringList &cells : rows) {
        TExportRow row;
        row.cells = cells;
        // List rows carry no currency of their own, so each row takes the one stamped on the
        // source.
        row.currency = source.currency;
        source.rows.append(std::move(row));
    }
    return source;
}
