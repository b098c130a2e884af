/*
 * Checks and stores a company logo picture. QImageReader decides the format from the file's
 * contents. CheckLogoPicture rejects unknown formats and pictures over the size limits.
 * LogoFileName derives the data-folder name from the EIK and the real format. StoreLogo copies the
 * picture there and replaces or removes the previous logo named in the options.
 */
#include "shell/LogoChoice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// The picture's format read from its contents, not from its name; empty for anything else.
QString PictureExtension(const QString &path)
{
    const QByteArray format = QImageReader::imageFormat(path);
    // A JPEG, reported as "jpeg", becomes "jpg". BMP and PNG keep their format name, and every
    // other format gives an empty text.
    if (format == "jpeg")
        return QStringLiteral("jpg");
    if (format == "bmp" || format == "png")
        return QString::fromLatin1(format);
    return QString();
}

// A name from the options row is used only as a plain file of the data folder.
bool IsPlainName(const QString &name)
{
    // Example: "logo.png" passes, while "", "sub/logo.png", "..", "." and "a\\b.png" fail, so
    // StoreLogo only ever removes files directly in dataDir.
    return !name.isEmpty() && QFileInfo(name).fileName() == name && name != QLatin1String("..")
           && name != QLatin1String(".") && !name.contains(QLatin1Char('\\'));
}

bool SameFile(const QString &a, const QString &b)
{
    // Cleaned absolute paths are compared, so "./data/logo.png" and "data/logo.png" count as the
    // same file.
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace

QString CheckLogoPicture(const QString &path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    // An invalid size means the reader could not get the picture's dimensions, which is treated
    // like an unknown format.
    if (PictureExtension(path).isEmpty() || !size.isValid())
        return QStringLiteral("Избраният файл не е изображение във формат JPG, BMP или PNG. Моля, изберете "
                              "друг файл.");
    if (size.width() > kLogoMaxWidth || size.height() > kLogoMaxHeight)
        return QStringLiteral("Избраното изображение за лого е с по-голям размер от максимално допустимата ширина "
                              "(%1px) и височина (%2px). Моля, преоразмерете изображението или изберете друг "
                              "файлов формат.")
            .arg(kLogoMaxWidth)
            .arg(kLogoMaxHeight);
    return QString();
}

QString LogoFileName(const QString &picturePath, const QString &eik)
{
    const QString extension = PictureExtension(picturePath);
    if (extension.isEmpty())
        return QString();
    bool plain = !eik.isEmpty();
    // Every character must be an ASCII letter or digit. Example: "121212123" gives
    // "logo_121212123.png", while "BG 12" or an empty EIK gives "logo.png".
    for (const QChar c : eik)
        plain = plain && c.isLetterOrNumber() && c.unicode() < 128;
    return (plain ? QStringLiteral("logo_") + eik : QStringLiteral("logo")) + QLatin1Char('.') + extension;
}

bool StoreLogo(const QString &chosenPath, const QString &previousName, const QString &dataDir,
               const QString &eik, QString &storedName)
{
    const bool hadLogo = IsPlainName(previousName);
    // Choosing the file already stored keeps its name and touches nothing; otherwise the copy
    // below would remove it as the previous logo.
    if (hadLogo && !chosenPath.isEmpty() && SameFile(chosenPath, dataDir + previousName)) {
        storedName = previousName;
        return true;
    }
    QString name;
    if (!chosenPath.isEmpty()) {
        name = LogoFileName(chosenPath, eik);
        if (name.isEmpty())
            return false;
        // A copy under a temporary name first: a failed copy leaves the previous logo in place.
        const QString partial = dataDir + name + QStringLiteral(".part");
        QDir().mkpath(dataDir);
        // A leftover .part file is removed first, since QFile::copy does not overwrite an existing
        // target.
        QFile::remove(partial);
        if (!QFile::copy(chosenPath, partial)) {
            QFile::remove(partial);
            return false;
        }
        // The previous logo goes only after the copy succeeded. The target name is cleared because
        // QFile::rename does not overwrite either.
        if (hadLogo)
            QFile::remove(dataDir + previousName);
        QFile::remove(dataDir + name);
        if (!QFile::rename(partial, dataDir + name)) {
            QFile::remove(partial);
            return false;
        }
    } else if (hadLogo) {
        QFile::remove(dataDir + previousName);
    }
    // With no chosen picture, storedName becomes empty, which is what logo_file keeps for "no
    // logo".
    storedName = name;
    return true;
}
