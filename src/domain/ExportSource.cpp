#include "domain/ExportSource.h"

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
