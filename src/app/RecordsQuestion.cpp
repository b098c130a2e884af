/*
 * Builds the deletion question: a single name is quoted alone; otherwise the count leads, followed
 * by at most five simplified, quoted names.
 */
#include "app/RecordsQuestion.h"

QString DeleteRecordsQuestion(const QStringList &names)
{
    constexpr int kNamed = 5;
    QStringList quoted;
    for (const QString &name : names.mid(0, kNamed))
        quoted << QStringLiteral("„%1“").arg(name.simplified());
    if (names.size() == 1)
        return QStringLiteral("Изтриване на %1?").arg(quoted.first());
    QString list = quoted.join(QStringLiteral(", "));
    // Seven names: five are quoted, then " и още 2".
    if (names.size() > kNamed)
        list += QStringLiteral(" и още %1").arg(names.size() - kNamed);
    return QStringLiteral("Изтриване на %1 записа: %2?").arg(names.size()).arg(list);
}
