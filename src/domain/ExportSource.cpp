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
