#include "shell/Help.h"

#include "app/AppPaths.h"
#include "app/Messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

QString ExtractHelp(const QString &folder, const QString &page)
{
    QDir().mkpath(folder);
    QDirIterator it(QStringLiteral(":/help"));
    while (it.hasNext()) {
        const QString source = it.next();
        QFile in(source);
        QSaveFile out(folder + it.fileName());
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) {
            out.write(in.readAll());
            out.commit();
        }
    }
    // Only the pages shipped with the program can be asked for.
    const QString name = QFileInfo(page).fileName();
    const QString path = folder + name;
    return QFile::exists(QStringLiteral(":/help/") + name) && QFile::exists(path) ? path : QString();
}

QString OpenHelp(const QString &page)
{
    const QString path = ExtractHelp(LogDir + QStringLiteral("help/"), page);
    if (path.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        ShowSysMessage(QStringLiteral("Помощта не може да бъде отворена. Отворете файла %1 с интернет браузър.")
                           .arg(LogDir + QStringLiteral("help/index.html")));
        return QString();
    }
    return path;
}
