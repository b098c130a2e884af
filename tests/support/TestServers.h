#pragma once

#include <QString>

#include <optional>

// The throwaway MariaDB servers that tests/support/test-servers starts for ./test.
struct TMySQLTestServer
{
    QString host;
    int port = 0;
    QString user;
    QString password;
    int tlsPort = 0;    // the server that offers TLS
    QString tlsCaFile;  // the CA of its certificate
};

// The server from the environment, or none when the exports are absent (ctest run by hand).
std::optional<TMySQLTestServer> MySQLTestServer();

inline const QString kNoMySQLTestServer = QStringLiteral(
    "VELMORANTIS_TEST_MYSQL_* not set: run ./test, or eval \"$(tests/support/test-servers start)\" first");

// A database name no other test uses, with the given prefix.
QString UniqueTestDatabaseName(const QString &prefix);
