/*
 * Builds the MySQL test server description from the VELMORANTIS_TEST_MYSQL_* environment variables
 * and makes per-process database names.
 */
#include "TestServers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>

std::optional<TMySQLTestServer> MySQLTestServer()
{
    const QString port = qEnvironmentVariable("VELMORANTIS_TEST_MYSQL_PORT");
    if (port.isEmpty())
        return std::nullopt;
    TMySQLTestServer server;
    server.host = qEnvironmentVariable("VELMORANTIS_TEST_MYSQL_HOST", QStringLiteral("127.0.0.1"));
    server.port = port.toInt();
    server.user = qEnvironmentVariable("VELMORANTIS_TEST_MYSQL_USER");
    server.password = qEnvironmentVariable("VELMORANTIS_TEST_MYSQL_PASSWORD");
    // An unset or non-numeric value leaves tlsPort at 0.
    server.tlsPort = qEnvironmentVariableIntValue("VELMORANTIS_TEST_MYSQL_TLS_PORT");
    server.tlsCaFile = qEnvironmentVariable("VELMORANTIS_TEST_MYSQL_TLS_CA");
    return server;
}

QString UniqueTestDatabaseName(const QString &prefix)
{
    // The process id separates concurrent test processes, and a random number below 1000000000
    // separates calls within one process, e.g. "export_4211_583920117".
    return QStringLiteral("%1_%2_%3")
        .arg(prefix)
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->bounded(1000000000));
}
