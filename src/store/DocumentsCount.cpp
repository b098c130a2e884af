/*
 * Counts the documents of each ticked type in one numbering series, optionally limited to one
 * client and a date period, and supplies the bar labels, colours and chart titles. Run goes
 * through the fixed list of types and builds its WHERE clause from only the fields that are set.
 * It binds the same conditions and reads one COUNT per type through the database's shared query,
 * which it opens and closes for each type in turn.
 */
#include "store/DocumentsCount.h"

#include "db/DB.h"
#include "domain/Dates.h"

QString TDocumentsCount::BarLabel(TDocType type)
{
    // Protocol breaks out to the return after the switch, so any value outside the listed cases
    // also gets the protocol label.
    switch (type) {
    case TDocType::Invoice:
        return QStringLiteral("Фактури");
    case TDocType::Proforma:
        return QStringLiteral("Пр. фактури");
    case TDocType::Receipt:
        return QStringLiteral("Сток. разписки");
    case TDocType::Protocol:
        break;
    }
    return QStringLiteral("Протоколи");
}

QColor TDocumentsCount::BarColor(TDocType type)
{
    switch (type) {
    case TDocType::Invoice:
        return QColor(255, 0, 0);
    case TDocType::Proforma:
        return QColor(0, 0, 255);
    case TDocType::Receipt:
        return QColor(0, 128, 0);
    case TDocType::Protocol:
        break;
    }
    return QColor(166, 202, 240);
}

QString TDocumentsCount::PluralName(TDocType type)
{
    switch (type) {
    case TDocType::Invoice:
        return QStringLiteral("Фактури");
    case TDocType::Proforma:
        return QStringLiteral("Проформа-фактури");
    case TDocType::Receipt:
        return QStringLiteral("Стокови разписки");
    case TDocType::Protocol:
        break;
    }
    return QStringLiteral("Протоколи");
}

QString TDocumentsCount::Title(const QList<TDocType> &types, const QString &clientText, const QString &from,
                               const QString &to)
{
    // No types gives the plain heading. One type puts its plural in the heading; for example,
    // Invoice gives "Издадени Фактури от ...". Two or more types use the general wording.
    if (types.isEmpty())
        return QStringLiteral("БРОЙ ИЗДАДЕНИ ДОКУМЕНТИ");
    if (types.size() == 1)
        return QStringLiteral("Издадени %1 от %2 за периода от %3 до %4")
            .arg(PluralName(types.first()), clientText, from, to);
    return QStringLiteral("Издадени документи от %1 за периода от %2 до %3").arg(clientText, from, to);
}

QList<TDocumentsCountBar> TDocumentsCount::Run(TDB &db) const
{
    QList<TDocumentsCountBar> bars;
    // Walking kDocTypes rather than Types keeps the order of kDocTypes, whatever order the types
    // were ticked in.
    for (TDocType type : kDocTypes) {
        if (!Types.contains(type))
            continue;
        // The series condition is always present, so the joined WHERE clause is never empty.
        QStringList where{QStringLiteral("(numbers_id = :series)")};
        if (ClientId > 0)
            where << QStringLiteral("(cl_id = :client)");
        if (From.isValid())
            where << QStringLiteral("(doc_date >= :date_from)");
        // The whole last day: everything before the next one.
        if (To.isValid())
            where << QStringLiteral("(doc_date < :next_day)");
        TQuery &q = db.Query;
        // HeaderTable picks the table of the type, so the same conditions are run against each
        // type's header table.
        q.SetSQL(QStringLiteral("SELECT COUNT(id) AS docs_count FROM ") + HeaderTable(type) + QStringLiteral(" WHERE ")
                 + where.join(QStringLiteral(" AND ")));
        q.SetParam(QStringLiteral("series"), Series);
        if (ClientId > 0)
            q.SetParam(QStringLiteral("client"), ClientId);
        if (From.isValid())
            q.SetParam(QStringLiteral("date_from"), DbDateText(From));
        if (To.isValid())
            q.SetParam(QStringLiteral("next_day"), DbDateText(To.addDays(1)));
        q.Open();
        // Nothing filters out annulled documents, so they are included in the count.
        bars.append({type, BarLabel(type), BarColor(type), q.FieldAsInteger(QStringLiteral("docs_count"))});
        q.Close();
    }
    return bars;
}
