#pragma once

#include "online/ServiceRequest.h"
#include "online/VersionCheck.h"

#include <QString>
#include <QUrl>

#include <atomic>

class TDB;

// The program's own texts for the user.
extern const QString kNoInternetText;
extern const QString kVendorBlockedText;
extern const QString kCurrentVersionText;
extern const QString kOfficesUpdatedText;

enum class TReach { Reachable, NoConnection, Unreachable };

// Whether the service's host takes a connection on its port within timeoutMs; a name that does
// not resolve means no Internet connection.
TReach CheckVendor(const QUrl &base, int timeoutMs = 5000);
bool VendorReachable(const QUrl &base);

// What a step that may go online ended with: message, when not empty, is for the user.
struct TServiceOutcome
{
    bool ok = false;
    QString message;
};

struct TVersionOutcome
{
    TVersionAnswer answer = TVersionAnswer::Unusable;
    QString offered; // the service's answer
    QString message; // the connection's failure, or the outcome for the user
};

// The version request on the calling thread (a worker). A failed request or an unusable answer
// gives Unusable with no message, but a host that cannot be reached says so.
TVersionOutcome FetchVersion(const QUrl &base, const TInstallationInfo &info, const std::atomic_bool *cancel = nullptr);

// The message for a newer version: where to get it, since the package manager or a build from
// source installs the program, never the program itself.
QString NewVersionText(const QString &offered);

// Downloads the offices archive into zipPath (a worker's part).
TServiceOutcome DownloadOffices(const QUrl &base, const TInstallationInfo &info, const QString &zipPath,
                                const std::atomic_bool *cancel = nullptr);

// Reads the downloaded archive and replaces the offices (the database's thread's part); the
// archive is deleted whatever happens. ok false with an empty message: ignored silently.
TServiceOutcome InstallOffices(TDB &db, const QString &zipPath, const QString &password, const QString &workDir);

// Downloads the public company data archive into dataDir and puts its "nap_companies.txt" in
// place whole; the archive is deleted whatever happens.
TServiceOutcome DownloadNapCompanies(const QUrl &base, const TInstallationInfo &info, const QString &dataDir,
                                     const std::atomic_bool *cancel = nullptr);
