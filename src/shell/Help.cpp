/*
 * Finds and opens help pages. HelpPage uses the installed help folder when both it and the :/help
 * resource hold the page. Otherwise ExtractHelp copies every resource page into the user's help
 * folder under LogDir and returns the page from there. OpenHelp hands the file to the desktop;
 * when that fails, it names the index file to open by hand.
 */
#include "shell/Help.h"

#include "app/AppPaths.h"
#include "app/Messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

QString ExtractHelp(const QString &folder, const QString &page)
{
    // The folder must end with a slash, since names are appended to it directly.
    QDir().mkpath(folder);
    QDirIterator it(QStringLiteral(":/help"));
    while (it.hasNext()) {
        const QString source = it.next();
        QFile in(source);
        // Every call rewrites all the resource pages. QSaveFile replaces a file only on commit, so
        // a failed write leaves the old copy.
        QSaveFile out(folder + it.fileName());
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) {
            out.write(in.readAll());
            out.commit();
        }
    }
    // Only the pages shipped with the program can be asked for.
    const QString name = QFileInfo(page).fileName();
    const QString path = folder + name;
    return QFileInfo(QStringLiteral(":/help/") + name).isFile() && QFileInfo(path).isFile() ? path : QString();
}

QString HelpPage(const QString &installedFolder, const QString &userFolder, const QString &page)
{
    const QString name = QFileInfo(page).fileName();
    if (!installedFolder.isEmpty() && QFileInfo(QStringLiteral(":/help/") + name).isFile()
        && QFileInfo(installedFolder + name).isFile())
        return installedFolder + name;
    return ExtractHelp(userFolder, page);
}

QString OpenHelp(const QString &page)
{
    const QString installed = InstalledDataDir(AppDir);
    const QString installedHelp = installed.isEmpty() ? QString() : installed + QStringLiteral("help/");
    // A missing installed folder gives an empty installedHelp, so HelpPage skips straight to
    // extraction.
    const QString path = HelpPage(installedHelp, LogDir + QStringLiteral("help/"), page);
    if (path.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        const QString index = path.isEmpty() ? LogDir + QStringLiteral("help/index.html")
                                             : QFileInfo(path).absolutePath() + QStringLiteral("/index.html");
        ShowSysMessage(QStringLiteral("Помощта не може да бъде отворена. Отворете файла %1 с интернет браузър.").arg(index));
        return QString();
    }
    return path;
}
