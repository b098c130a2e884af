/*
 * Holds the program's folder globals and builds folder paths in their common form.
 */
#include "app/AppPaths.h"

#include <QDir>
#include <QFileInfo>

QString AppDir;
QString LogDir;
QString DataDir;
QString DbDir;

QString NormalizeDir(const QString &dir)
{
    // Empty stays empty, so an unset folder does not become "/". For example, C:\data becomes
    // C:/data/.
    if (dir.isEmpty())
        return dir;
    QString out = dir;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!out.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
    return out;
}

QString DefaultLogDir()
{
    // Falls back to the home folder's .local/share; with no home folder the result is empty.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) {
        const QString home = QDir::homePath();
        if (home.isEmpty())
            return QString();
        base = home + QStringLiteral("/.local/share");
    }
    return NormalizeDir(base) + QStringLiteral("velmorantis/");
}

QString InstalledDataDir(const QString &appDir)
{
    if (appDir.isEmpty())
        return QString();
    const QString dir = QDir::cleanPath(NormalizeDir(appDir) + QStringLiteral(VELMORANTIS_DATA_FROM_BIN));
    // cleanPath resolves the relative part first, and the result is returned only when that folder
    // exists.
    return QFileInfo(dir).isDir() ? NormalizeDir(dir) : QString();
}
