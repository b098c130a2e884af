#pragma once

#include "app/Errors.h"
#include "db/MySQLDB.h"
#include "db/RemoteConfig.h"
#include "db/SQLiteDB.h"

#include <QProcessEnvironment>

#include <memory>

// The company the kill-loop driver works on, handed from the test to the driver in its
// environment (never on the command line: the server password is part of it).
struct TKillLoopTarget
{
    QString sqliteFile;    // a local company; empty for a server company
    TRemoteDetails remote; // a server company
    QString archive;       // the data archive the driver restores now and then

    bool IsServer() const { return sqliteFile.isEmpty(); }

    void Export(QProcessEnvironment &environment) const
    {
        environment.insert(QStringLiteral("VELMORANTIS_KILL_FILE"), sqliteFile);
        environment.insert(QStringLiteral("VELMORANTIS_KILL_HOST"), remote.server);
        environment.insert(QStringLiteral("VELMORANTIS_KILL_PORT"), QString::number(remote.port));
        environment.insert(QStringLiteral("VELMORANTIS_KILL_USER"), remote.user);
        environment.insert(QStringLiteral("VELMORANTIS_KILL_PASSWORD"), remote.password);
        environment.insert(QStringLiteral("VELMORANTIS_KILL_DATABASE"), remote.database);
        environment.insert(QStringLiteral("VELMORANTIS_KILL_ARCHIVE"), archive);
    }

    static TKillLoopTarget Import(const QProcessEnvironment &environment)
    {
        TKillLoopTarget target;
        target.sqliteFile = environment.value(QStringLiteral("VELMORANTIS_KILL_FILE"));
        target.remote.server = environment.value(QStringLiteral("VELMORANTIS_KILL_HOST"));
        target.remote.port = environment.value(QStringLiteral("VELMORANTIS_KILL_PORT")).toInt();
        target.remote.user = environment.value(QStringLiteral("VELMORANTIS_KILL_USER"));
        target.remote.password = environment.value(QStringLiteral("VELMORANTIS_KILL_PASSWORD"));
        target.remote.database = environment.value(QStringLiteral("VELMORANTIS_KILL_DATABASE"));
        target.archive = environment.value(QStringLiteral("VELMORANTIS_KILL_ARCHIVE"));
        return target;
    }

    // Connected as the program connects at start-up: upgrade checks, indexes, profile.
    std::unique_ptr<TDB> Connect() const
    {
        std::unique_ptr<TDB> db;
        if (IsServer())
            db = std::make_unique<TMySQLDB>(remote);
        else
            db = std::make_unique<TSQLiteDB>(sqliteFile);
        if (!db->Connect())
            throw EDatabaseError(QStringLiteral("Connect failed"));
        return db;
    }
};
