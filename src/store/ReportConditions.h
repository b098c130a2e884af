#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class TQuery;

// The WHERE part of a report statement: conditions from fixed texts, and the values they name
// kept apart, bound after the statement is set.
class TReportConditions
{
public:
    void Add(const QString &condition) { conditions.append(condition); }
    void Add(const QString &condition, const QString &param, const QVariant &value);
    // A period on a timestamp column, half-open so an index on it serves: from the start of
    // `from` to the start of the day after `to`. An invalid date leaves that side open.
    void AddPeriod(const QString &column, const QDate &from, const QDate &to);
    // One of the columns contains the text, with LIKE's wildcards in it taken as themselves;
    // parameters `param` + 1, 2, ...
    void AddContains(const QStringList &columns, const QString &param, const QString &text);

    // " WHERE a AND b", or empty without conditions.
    QString Where() const;
    void Bind(TQuery &query) const;

private:
    QStringList conditions;
    QList<QPair<QString, QVariant>> params;
};

// "%" + text + "%" with "%", "_" and the escape character "!" escaped by "!".
QString ContainsPattern(const QString &text);
// The escape clause that goes with ContainsPattern.
inline const QString kLikeEscape = QStringLiteral(" ESCAPE '!'");

// A date field of a report page: empty is an open side; anything else must be a date.
struct TReportDate
{
    QDate Date;
    // The refusal for a text that is not a date; empty when the text is fine.
    QString Error;
};
TReportDate ReadReportDate(const QString &text);
