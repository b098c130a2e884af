#pragma once

#include <QDate>
#include <QString>

class TDB;
struct TAutoBackupJob;

// The daily automatic archive of the open company: after the first document save of the day
// and when the store page opens. The archive is made, mailed and kept by a worker, so the
// window goes on meanwhile.
class TAutoBackup
{
public:
    // Starts the automatic backup when one is due today; true when it started.
    static bool Check(TDB &db, const QDate &today = QDate::currentDate());
    // Records today as the company's last automatic backup and starts the worker.
    static void Start(TDB &db, const QDate &today = QDate::currentDate());
    // The job for today: the archive's name and place, the address and what becomes of it.
    static TAutoBackupJob JobFor(const TDB &db, const QDate &today);

    // True while a worker runs; the program waits for it before it ends.
    static bool Running();
    static void Wait();
};
