#pragma once

#include "domain/DocumentTypes.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

class TDB;

// One bar of the documents count chart.
struct TDocumentsCountBar
{
    TDocType type = TDocType::Invoice;
    QString label;
    QColor color;
    qint64 count = 0;
};

// How many documents of each ticked type the numbering series holds, for one client or all,
// in a period; annulled documents count too.
class TDocumentsCount
{
public:
    // The bar's label ("Пр. фактури") and colour of a type.
    static QString BarLabel(TDocType type);
    static QColor BarColor(TDocType type);
    // The type's plural for the chart's title ("Проформа-фактури").
    static QString PluralName(TDocType type);
    // The title: the plain one without types, the type's own for one, the general one for more.
    static QString Title(const QList<TDocType> &types, const QString &clientText, const QString &from,
                         const QString &to);

    // Ticked types; the bars keep the order invoices, proformas, receipts, protocols.
    QList<TDocType> Types;
    int Series = 0;
    // 0: every client.
    qint64 ClientId = 0;
    // A null date leaves that end of the period open; both days belong to the period.
    QDate From;
    QDate To;

    QList<TDocumentsCountBar> Run(TDB &db) const;
};
