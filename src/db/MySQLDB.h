#pragma once

#include "db/DB.h"
#include "db/RemoteConfig.h"

// A company's database on a MariaDB/MySQL server. The schema there is created by
// CreateRemoteCompanyDatabase; there are no upgrade steps, but every connect adds the indexes
// and column widths that later builds brought.
class TMySQLDB : public TDB
{
public:
    explicit TMySQLDB(const TRemoteDetails &details);

    // Connects, completes the indexes and column widths, and loads the profile; on failure tells
    // the user, logs and returns false.
    bool Connect() override;
    void ReconnectTo(const TMyCompany &company) override;
    bool IsMySQL() const override { return true; }
    bool IsConnectionLost(const QSqlError &error) const override;

    void Repair() override;
    // The server tells the connections of other copies by the database they use.
    bool TakeAlone() override;
    const TRemoteDetails &Details() const { return details; }

protected:
    void OpenDatabase() override;

private:
    QString ConnectOptions() const;

    TRemoteDetails details;
};
