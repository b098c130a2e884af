#pragma once

#include "db/CompanyLock.h"
#include "db/DB.h"

#include <memory>

// A company's local database: one SQLite file in DbDir. The file is only ever opened, never
// created by a connect; new files come from CreateCompanyFile.
class TSQLiteDB : public TDB
{
public:
    // An empty path means the current company's file in DbDir, looked up at every connect.
    explicit TSQLiteDB(const QString &filePath = QString());

    bool Connect() override;
    void ReconnectTo(const TMyCompany &company) override;
    bool IsSQLite() const override { return true; }

    // Closes, takes the new file and connects again (upgrade and profile included).
    void SetConnectionString(const QString &filePath);
    QString FilePath() const;

    // Compacts every company's file, reopening the connection afterwards in every case.
    void Repair() override;
    bool TakeAlone() override;
    void ShareAgain() override;

protected:
    void OpenDatabase() override;

private:
    TCompanyLock &Lock();

    QString filePath;
    // Held while the company is connected; shared with the other running copies.
    std::unique_ptr<TCompanyLock> useLock;
};
