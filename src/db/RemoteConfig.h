#pragma once

#include <QString>

#include <optional>

struct TMyCompany;

// Where a company's database lives on a server. In system_options.ini, section main, per
// company: EIK + "_mysql_server", "_mysql_port" (defaults mysql_host, mysql_port),
// "_mysql_database", "_mysql_user", "_mysql_ssl_ca" (a CA file; default the system's CAs).
// The password is kept by the secret store. TLS is used whenever the server offers it; its
// certificate is checked unless the server is listed in mysql_unverified_servers.
struct TRemoteDetails
{
    QString server;
    int port = 3306;
    QString database;
    QString user;
    QString password;
    QString caFile;
    bool verifyCertificate = true;
};

// The company's remote details, or none when it has no database name configured.
std::optional<TRemoteDetails> RemoteDetailsFor(const TMyCompany &company);

// Writes the company's keys and stores the password in the secret store.
void SaveRemoteDetails(const TMyCompany &company, const TRemoteDetails &details);

// Remote mode is on exactly when the main company has remote details. In remote mode the
// companies are the main one and those of section "companies" that have remote details.
void ConfigureDatabaseMode();
