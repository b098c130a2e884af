#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// AppDir and LogDir, the log's rotation and name, and the first lines of the log.
void InitPathsAndLog(const QString &appDir, const QDateTime &now = QDateTime::currentDateTime());

// Moves company files and the settings file left in the program folder by an older installation.
// Returns the names of the files moved.
QStringList MigrateDataFiles(const QString &appDir, const QString &dbDir, const QString &dataDir);

// In local mode: the current company's file must exist, else the user is told and false returned.
bool CheckDatabaseFile();

// The first start on a machine: no settings file anywhere and no main company file.
bool IsFirstStart();

// Records the main company's name and EIK, creating the settings file.
void InstallMainCompany(const QString &name, const QString &eik);

inline const QStringList kDocumentStems = {QStringLiteral("invoice"), QStringLiteral("proinvoice"),
                                           QStringLiteral("receipt"), QStringLiteral("protocol")};

struct TStartDocument
{
    QString stem;
    qint64 id = 0;
};

// The document named on the command line (program name excluded): a stem and a whole number.
std::optional<TStartDocument> StartDocumentFromArguments(const QStringList &arguments);
