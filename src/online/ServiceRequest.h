#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The scripts of the vendor's update service.
enum class TServiceScript { Version, Offices, NapCompanies };

// What every request tells the service about the installation.
struct TInstallationInfo
{
    QString eik;     // of the main company
    QString name;
    QString address; // place + " " + address
    QString mail;
    QString phone;
    QString userVersion;
};

// From the main company's entry, the company profile and the program version.
TInstallationInfo CurrentInstallationInfo();

// "php/" + script + "?eik=..." with that script's keys in its order.
QString ServiceQuery(TServiceScript script, const TInstallationInfo &info);

// The settings key of the service's address and the secret key of the offices archive password.
inline const QString kServiceUrlKey = QStringLiteral("online_service_url");
inline const QString kOfficesPasswordSecret = QStringLiteral("online/offices_archive_password");

// The service's address as the user typed it: "https://host[:port][/path]"; plain "http://"
// only for this computer (a test or a local mirror). None, with the reason in message, for an
// empty or unusable text.
std::optional<QUrl> ServiceBaseUrl(const QString &text, QString *message = nullptr);

// The address from the settings file, or none when it is not set or not usable.
std::optional<QUrl> ConfiguredServiceUrl();

// The full address of a request.
QString ServiceRequestUrl(const QUrl &base, TServiceScript script, const TInstallationInfo &info);
