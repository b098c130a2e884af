#pragma once

#include <QString>
#include <QStringList>

// The question before records are deleted, naming them: "Изтриване на „А“?", or for several
// "Изтриване на 3 записа: „А“, „Б“, „В“?", the first five named.
QString DeleteRecordsQuestion(const QStringList &names);
