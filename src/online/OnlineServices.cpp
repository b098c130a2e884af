/*
 * Carries out the network and install steps of the online services, which callers run on a worker,
 * apart from InstallOffices, which writes to the database. A step that goes to the service first
 * checks that its host takes a connection, then sends a request built from the installation info.
 * Each step returns an outcome whose message is the text for the user. Files downloaded to disk
 * are removed by a local guard on every way out of the function, so no archive stays behind.
 */
#include "online/OnlineServices.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "interchange/ZipArchive.h"
#include "online/HttpClient.h"
#include "online/OfficesUpdate.h"

#include <QFile>

const QString kNoInternetText = QStringLiteral(
    "За да имате достъп до онлайн възможностите на програмата е необходима Интернет връзка, която в момента е "
    "прекъсната!");
const QString kVendorBlockedText = QStringLiteral(
    "Достъпът на програмата до обслужващия ВЕЛМОРАНТИС сървър е възпрепятстван. Вероятно вашата операционна "
    "система ограничава достъпа на софтуера до Интернет. Моля, свържете се със системния си администратор или "
    "настройте вашия “Firewall” да позволява връзка на програмата с Интернет.");
const QString kCurrentVersionText = QStringLiteral("Вашата версия на ВЕЛМОРАНТИС е актуална!");
const QString kOfficesUpdatedText = QStringLiteral("Банковите клонове бяха обновени до последната версия!");

namespace {

QString ReachText(TReach reach)
{
    // Only called when the host is not reachable; any state other than NoConnection gives the
    // blocked text.
    return reach == TReach::NoConnection ? kNoInternetText : kVendorBlockedText;
}

} // namespace

TReach CheckVendor(const QUrl &base, int timeoutMs)
{
    // Only a connection that succeeded counts as reachable; every outcome other than Ok and
    // NoConnection counts as Unreachable.
    switch (ConnectTo(base.toString(QUrl::FullyEncoded), timeoutMs)) {
    case THttpOutcome::Ok:
        return TReach::Reachable;
    case THttpOutcome::NoConnection:
        return TReach::NoConnection;
    default:
        return TReach::Unreachable;
    }
}

bool VendorReachable(const QUrl &base)
{
    return CheckVendor(base) == TReach::Reachable;
}

TVersionOutcome FetchVersion(const QUrl &base, const TInstallationInfo &info, const std::atomic_bool *cancel)
{
    TVersionOutcome outcome;
    const TReach reach = CheckVendor(base);
    // A host that cannot be reached is the one failure the user is told about here.
    if (reach != TReach::Reachable) {
        outcome.message = ReachText(reach);
        return outcome;
    }
    // No target file is given here, so the answer is read from answer.body.
    const THttpResult answer =
        HttpGet(ServiceRequestUrl(base, TServiceScript::Version, info), QString(), cancel, 1024);
    // A failed request is only logged: the outcome stays Unusable with an empty message, so the
    // user sees nothing.
    if (answer.outcome != THttpOutcome::Ok) {
        Log.Write(QStringLiteral("Проверка за нова версия: %1").arg(answer.error));
        return outcome;
    }
    // Trimmed so a trailing newline in the answer does not make it unparsable.
    outcome.offered = QString::fromUtf8(answer.body).trimmed();
    // For example, offered "5.10" against running "5.9" compares 10 with 9 and gives Newer. An
    // answer that is not a version gives Unusable, and no message is set.
    outcome.answer = CompareVersion(outcome.offered, info.userVersion);
    if (outcome.answer == TVersionAnswer::Newer)
        outcome.message = NewVersionText(outcome.offered);
    else if (outcome.answer == TVersionAnswer::Current)
        outcome.message = kCurrentVersionText;
    return outcome;
}

QString NewVersionText(const QString &offered)
{
    return QStringLiteral("Налична е нова версия %1 на ВЕЛМОРАНТИС. Инсталирайте я с мениджъра на пакети на "
                          "вашата система (например \"sudo apt update && sudo apt upgrade\") или я изградете от "
                          "изходния ѝ код, както сте инсталирали програмата. Данните ви остават непроменени.")
        .arg(offered);
}

TServiceOutcome DownloadOffices(const QUrl &base, const TInstallationInfo &info, const QString &zipPath,
                                const std::atomic_bool *cancel)
{
    TServiceOutcome outcome;
    const TReach reach = CheckVendor(base);
    if (reach != TReach::Reachable) {
        outcome.message = ReachText(reach);
        return outcome;
    }
    // Removed first so that InstallOffices, which looks only at whether the file exists and its
    // size, cannot pick up an archive left by an earlier run.
    QFile::remove(zipPath);
    const THttpResult answer =
        HttpGet(ServiceRequestUrl(base, TServiceScript::Offices, info), zipPath, cancel, 64LL << 20);
    // The message shown to the user carries the transfer's own error text after the general one.
    if (answer.outcome != THttpOutcome::Ok) {
        Log.Write(QStringLiteral("Обновяване на банковите клонове: %1").arg(answer.error));
        outcome.message = QStringLiteral("Банковите клонове не можаха да бъдат изтеглени. %1").arg(answer.error);
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

TServiceOutcome InstallOffices(TDB &db, const QString &zipPath, const QString &password, const QString &workDir)
{
    TServiceOutcome outcome;
    struct TRemove
    {
        QString path;
        ~TRemove() { QFile::remove(path); }
    } removeArchive{zipPath};
    // A missing or empty archive returns ok false with no message, so the update is dropped
    // silently.
    if (!QFile::exists(zipPath) || QFile(zipPath).size() == 0)
        return outcome;
    TOfficesArchive archive;
    try {
        archive = ReadOfficesArchive(zipPath, password, workDir);
    } catch (const EFileError &error) {
        outcome.message = error.Message() + QStringLiteral(" Банковите клонове не са променени.");
        return outcome;
    }
    if (!archive.usable) {
        outcome.message = archive.message;
        // An unusable archive with no message of its own is only logged, since the header treats
        // that case as ignored silently.
        if (archive.message.isEmpty())
            Log.Write(QStringLiteral("Архивът с банковите клонове не съдържа точно един файл и е пренебрегнат."));
        return outcome;
    }
    // The rows replace the offices only after the whole archive has been read without error.
    ReplaceOffices(db, archive.rows);
    Log.Write(QStringLiteral("Обновени банкови клонове: %1").arg(archive.rows.size()));
    outcome.ok = true;
    outcome.message = kOfficesUpdatedText;
    return outcome;
}

TServiceOutcome DownloadNapCompanies(const QUrl &base, const TInstallationInfo &info, const QString &dataDir,
                                     const std::atomic_bool *cancel)
{
    TServiceOutcome outcome;
    const QString zipPath = dataDir + QStringLiteral("nap_companies.zip");
    const QString entry = QStringLiteral("nap_companies.txt");
    const QString part = dataDir + QStringLiteral("nap_companies.txt.part");
    // After a successful rename the part file no longer exists, so removing it then does nothing.
    struct TRemove
    {
        QStringList paths;
        ~TRemove()
        {
            for (const QString &p : paths)
                QFile::remove(p);
        }
    } cleanUp{{zipPath, part}};
    QFile::remove(zipPath);
    const THttpResult answer =
        HttpGet(ServiceRequestUrl(base, TServiceScript::NapCompanies, info), zipPath, cancel, 2LL << 30);
    if (answer.outcome != THttpOutcome::Ok) {
        // A cancelled transfer gives an empty message, which RunNap neither logs nor shows.
        outcome.message = answer.outcome == THttpOutcome::Cancelled ? QString() : answer.error;
        return outcome;
    }
    try {
        // Only the data file, by its bare name: nothing else of the archive reaches DataDir.
        if (!ZipEntryNames(zipPath).contains(entry)) {
            outcome.message = QStringLiteral("Архивът не съдържа %1. Опитайте отново по-късно.").arg(entry);
            return outcome;
        }
        // Extracted to the part file first, so the current data file stays whole until the new one
        // has been written.
        ExtractZipEntry(zipPath, entry, part);
    } catch (const EFileError &error) {
        outcome.message = error.Message();
        return outcome;
    }
    QFile::remove(dataDir + entry);
    // A failed rename leaves no data file, and the message names the path to check.
    if (!QFile::rename(part, dataDir + entry)) {
        outcome.message = QStringLiteral("Файлът %1 не може да бъде записан. Проверете правата и свободното място на "
                                         "диска.")
                              .arg(dataDir + entry);
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}
