#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

// Dates the user sees or types are "dd.MM.yyyy", times "hh:mm:ss", whatever the locale says.
QString FormatDate(const QDate &date);
QString FormatTime(const QTime &time);
QString FormatDateTime(const QDateTime &when);

// Dates as the databases keep them, always bound as these texts.
QString DbDateText(const QDate &date);
QString DbDateTimeText(const QDateTime &when);

// Reading accepts one-digit days and months ("1.2.2024"); blanks around the text are ignored.
bool IsValidDate(const QString &text);
QDate ParseDate(const QString &text);
// A time typed as "hh:mm": the text with ":00" appended must read as a time.
bool IsValidTime(const QString &text);
QDateTime ParseDateTime(const QString &text);

QString TodayText();
// The Bulgarian name of the date's weekday ("понеделник"); empty for an invalid date.
QString WeekdayName(const QDate &date);
QString NowTimeText();

// Report period presets 0-13 (empty, this year, this month, today, the last days, months and
// year, the previous month) as from/to texts. An unknown index leaves both untouched.
void FillDateRange(int index, QString &from, QString &to, const QDate &today = QDate::currentDate());
// The captions of the presets, in their order.
QStringList ReportPeriodNames();
