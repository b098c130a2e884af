/*
 * Presents a TDocsList to Qt views as a flat table. Each call reads the list's entries directly
 * and keeps no copy. Every change goes through Reload, EntryChanged, DeleteEntry or DeleteAll,
 * which wrap the list's calls in the matching reset, change or removal notices so the views stay
 * in step with the entries.
 */
#include "documents/DocsModel.h"

#include "documents/DocsList.h"
#include "domain/Currency.h"
#include "domain/DocumentTypes.h"
#include "domain/Formats.h"

#include <QColor>

TDocsModel::TDocsModel(TDocsList &list, QObject *parent) : QAbstractTableModel(parent), list(list) {}

int TDocsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : list.Count();
}

int TDocsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant TDocsModel::data(const QModelIndex &index, int role) const
{
    // Also refuses a row past the list's end, which can be asked for while the entries change.
    if (!index.isValid() || index.row() >= list.Count())
        return QVariant();
    const TDocsEntry &entry = list.Entries()[index.row()];
    const TDocumentLiteObject &d = entry.Document;
    // Amounts carry their currency sign only when the list holds a euro document, matching the
    // euro footer. A leva-only list shows bare numbers.
    const auto amount = [&](double value) {
        return list.HasEuroDocuments() ? FormatFixed2(value) + QLatin1Char(' ') + CurrencySymbol(d.Currency)
                                       : FormatFixed2(value);
    };
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case colNumber:
            return d.Number;
        case colDate:
            return d.Date;
        case colClient:
            return entry.ClientName;
        case colSumAll:
            return amount(entry.SumAll);
        case colDDS:
            return amount(entry.DDS);
        case colSumDDS:
            return amount(entry.SumDDS);
        case colPaid:
            return TDocsList::PaidText(d.Paid);
        case colNote:
            return entry.PaymentNote;
        }
        break;
    case Qt::ForegroundRole:
        // Annulled wins over the note colour: an annulled credit note shows red.
        if (d.Annulled)
            return AnnulledColor();
        if (d.DocType == TDocType::Invoice && (d.DocKind == TDocKind::CreditNote || d.DocKind == TDocKind::DebitNote))
            return NoteColor();
        break;
    case Qt::TextAlignmentRole:
        // Only the three amount columns, colSumAll to colSumDDS, are right-aligned.
        if (index.column() >= colSumAll && index.column() <= colSumDDS)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        break;
    }
    return QVariant();
}

QVariant TDocsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList captions = {QStringLiteral("Номер"),          QStringLiteral("Дата"),
                                         QStringLiteral("Клиент"),         QStringLiteral("Данъчна основа"),
                                         QStringLiteral("ДДС"),            QStringLiteral("Общо"),
                                         QStringLiteral("Плащане"),        QStringLiteral("Пояснение")};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return captions.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TDocsModel::Reload()
{
    beginResetModel();
    try {
        list.Load();
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

void TDocsModel::EntryChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

bool TDocsModel::DeleteEntry(int row)
{
    // The database delete and the user's confirmation run before beginRemoveRows, so a refusal or
    // failure sends the view no notice at all.
    if (!list.DeleteDocument(row))
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    list.RemoveEntry(row);
    endRemoveRows();
    return true;
}

bool TDocsModel::DeleteAll()
{
    // As with DeleteEntry, the view is reset only after the tables are emptied. A refusal leaves
    // the rows shown.
    if (!list.DeleteAllDocuments())
        return false;
    beginResetModel();
    list.Clear();
    endResetModel();
    return true;
}
