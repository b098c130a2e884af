#pragma once

#include <QString>

// Every running copy of the program that has a local company open holds a shared lock on a
// hidden file beside the company's database; a restore must hold it alone, so that it never
// puts a file in place of one that another copy goes on writing to. The locks belong to the
// open file, not to the process: two connections of one process exclude each other too, and a
// copy that ends, however it ends, lets go of its lock.
class TCompanyLock
{
public:
    explicit TCompanyLock(const QString &databaseFile);
    ~TCompanyLock();
    TCompanyLock(const TCompanyLock &) = delete;
    TCompanyLock &operator=(const TCompanyLock &) = delete;

    // Shares the company with the other copies (also after Exclusive); false while another
    // copy holds it alone.
    bool Share();
    // Holds the company alone; false while another copy has it open.
    bool Exclusive();

    QString DatabaseFile() const { return databaseFile; }
    static QString LockFileOf(const QString &databaseFile);

private:
    bool Set(short type);

    QString databaseFile;
    int fd = -1;
};
