/*
 * Builds the WHERE part of report statements from condition texts. The values those conditions
 * name are kept apart, so Bind can set them after the statement text is in place. Conditions are
 * joined with AND, and parameters are bound in the order they were added.
 */
#include "store/ReportConditions.h"

#include "db/Query.h"
#include "domain/Dates.h"

void TReportConditions::Add(const QString &condition, const QString &param, const QVariant &value)
{
    conditions.append(condition);
    params.append({param, value});
}

void TReportConditions::AddPeriod(const QString &column, const QDate &from, const QDate &to)
{
    // The upper bound is the next day's start with a strict "<", so a period whose from and to are
    // the same day covers that whole day.
    if (from.isValid())
        Add(QStringLiteral("(%1 >= :date_from)").arg(column), QStringLiteral("date_from"), DbDateText(from));
    if (to.isValid())
        Add(QStringLiteral("(%1 < :date_to)").arg(column), QStringLiteral("date_to"), DbDateText(to.addDays(1)));
}

void TReportConditions::AddContains(const QStringList &columns, const QString &param, const QString &text)
{
    const QString pattern = ContainsPattern(text);
    QStringList alternatives;
    // Each column gets its own numbered parameter holding the same pattern. With param "s" and two
    // columns this gives :s1 and :s2, joined by OR inside one parenthesis, so the group acts as a
    // single AND condition.
    for (int i = 0; i < columns.size(); ++i) {
        const QString name = param + QString::number(i + 1);
        alternatives.append(QStringLiteral("(%1 LIKE :%2%3)").arg(columns[i], name, kLikeEscape));
        params.append({name, pattern});
    }
    conditions.append(QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
}

QString TReportConditions::Where() const
{
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

void TReportConditions::Bind(TQuery &query) const
{
    for (const auto &[name, value] : params)
        query.SetParam(name, value);
}

QString ContainsPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    // Each "%", "_" or "!" gets a "!" put before it. For example, "50%" becomes "%50!%%".
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'!')
            escaped += QLatin1Char('!');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

TReportDate ReadReportDate(const QString &text)
{
    TReportDate result;
    // A blank or all-space text returns an invalid Date and an empty Error, which means that side
    // of the period is open.
    if (text.trimmed().isEmpty())
        return result;
    if (!IsValidDate(text)) {
        result.Error = QStringLiteral("„%1“ не е дата! Моля въведете дата във вида дд.мм.гггг или оставете полето "
                                      "празно.")
                           .arg(text.trimmed());
        return result;
    }
    result.Date = ParseDate(text);
    return result;
}
