/*
 * Formats and reads the dates and times the user sees in the fixed "dd.MM.yyyy" and "hh:mm:ss"
 * shapes, turns dates into the texts bound to database queries, and fills report period presets.
 * FormatDate builds four-digit-year dates by hand and leaves other dates to QDate::toString;
 * reading is looser than writing and accepts one-digit fields. FillDateRange and ReportPeriodNames
 * share one index order, so a caption's position in the list is the preset FillDateRange applies.
 */
#include "domain/Dates.h"

#include "db/Query.h"

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kTimeFormat = QStringLiteral("hh:mm:ss");
// The reading formats use single letters, so both "1.2.2024" and "01.02.2024" parse, while writing
// always pads to two digits.
const QString kDateReadFormat = QStringLiteral("d.M.yyyy");
const QString kTimeReadFormat = QStringLiteral("H:m:s");

} // namespace

QString FormatDate(const QDate &date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // Invalid dates and years outside 1000-9999 would not fit the ten fixed characters below, so
    // they go to the general formatter.
    if (!date.isValid() || year < 1000 || year > 9999)
        return date.toString(kDateFormat);
    // Lists format thousands of dates; the general formatter goes through the locale machinery.
    const char text[10] = {char('0' + day / 10), char('0' + day % 10), '.', char('0' + month / 10),
                           char('0' + month % 10), '.', char('0' + year / 1000), char('0' + year / 100 % 10),
                           char('0' + year / 10 % 10), char('0' + year % 10)};
    // Example: 5 March 2024 gives '0','5','.','0','3','.','2','0','2','4', that is "05.03.2024";
    // the array has no terminator, so its length 10 is passed.
    return QString::fromLatin1(text, 10);
}

QString FormatTime(const QTime &time)
{
    return time.toString(kTimeFormat);
}

QString FormatDateTime(const QDateTime &when)
{
    return FormatDate(when.date()) + QLatin1Char(' ') + FormatTime(when.time());
}

QString DbDateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString DbDateTimeText(const QDateTime &when)
{
    // Uses the query layer's own date-time text instead of a format kept in this file.
    return TQuery::DateTimeText(when);
}

QDate ParseDate(const QString &text)
{
    return QDate::fromString(text.trimmed(), kDateReadFormat);
}

bool IsValidDate(const QString &text)
{
    return ParseDate(text).isValid();
}

bool IsValidTime(const QString &text)
{
    // Example: "9:05" becomes "9:05:00" and reads with "H:m:s"; a text that already has seconds,
    // such as "9:05:10", becomes "9:05:10:00" and fails.
    return QTime::fromString(text.trimmed() + QStringLiteral(":00"), kTimeReadFormat).isValid();
}

QDateTime ParseDateTime(const QString &text)
{
    // simplified() trims and collapses inner runs of blanks, so "1.2.2024   9:5:0" still matches
    // the single space of the format.
    return QDateTime::fromString(text.simplified(), kDateReadFormat + QLatin1Char(' ') + kTimeReadFormat);
}

QString TodayText()
{
    return FormatDate(QDate::currentDate());
}

QString NowTimeText()
{
    return FormatTime(QTime::currentTime());
}

void FillDateRange(int index, QString &from, QString &to, const QDate &today)
{
    // Both ends start at today and each case moves only what it needs, so every preset but the
    // previous month ends today.
    QDate first = today;
    QDate last = today;
    switch (index) {
    case 0:
        from.clear();
        to.clear();
        // Preset 0 clears both fields, leaving the period open.
        return;
    case 1:
        first = QDate(today.year(), 1, 1);
        break;
    case 2:
        first = QDate(today.year(), today.month(), 1);
        break;
    case 3:
        break;
    case 4:
        first = today.addDays(-1);
        break;
    case 5:
        first = today.addDays(-2);
        break;
    case 6:
        first = today.addDays(-3);
        break;
    case 7:
        // The last-days presets count today itself, so seven days is today minus 6: for 10.03.2024
        // that is 04.03.2024 to 10.03.2024.
        first = today.addDays(-6);
        break;
    case 8:
        first = today.addDays(-9);
        break;
    case 9:
        // addMonths keeps the day where it can and clips to the month's last day otherwise:
        // 31.03.2024 minus one month gives 29.02.2024.
        first = today.addMonths(-1);
        break;
    case 10:
        first = today.addMonths(-3);
        break;
    case 11:
        first = today.addMonths(-6);
        break;
    case 12:
        first = today.addYears(-1);
        break;
    case 13:
        // The day before the 1st of this month is the previous month's last day: for 15.01.2024
        // that is 31.12.2023, and the first becomes 01.12.2023, across the year.
        last = QDate(today.year(), today.month(), 1).addDays(-1);
        first = QDate(last.year(), last.month(), 1);
        break;
    default:
        return;
    }
    from = FormatDate(first);
    to = FormatDate(last);
}

QStringList ReportPeriodNames()
{
    return {QStringLiteral("Празни полета"),      QStringLiteral("От тази година"),
            QStringLiteral("От този месец"),      QStringLiteral("От днес"),
            QStringLiteral("От днес и вчера"),    QStringLiteral("Последните 3 дни"),
            QStringLiteral("Последните 5 дни"),   QStringLiteral("Последните 7 дни"),
            QStringLiteral("Последните 10 дни"),  QStringLiteral("Последния месец"),
            QStringLiteral("Последните 3 месеца"), QStringLiteral("Последните 6 месеца"),
            QStringLiteral("Последната година"),  QStringLiteral("Предходния месец")};
}

QString WeekdayName(const QDate &date)
{
    static const char *const names[] = {"понеделник", "вторник", "сряда", "четвъртък", "петък", "събота", "неделя"};
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the -1; the validity check guards
    // the index.
    return date.isValid() ? QString::fromUtf8(names[date.dayOfWeek() - 1]) : QString();
}
