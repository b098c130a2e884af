/*
 * Builds and writes a freedesktop desktop entry that starts the program on one stored document.
 * CreateDesktopLink makes the folder, names the file with DesktopLinkFileName and writes
 * DesktopEntryText. The Exec line of that text joins one quoted argument per DesktopExecArgument,
 * and every string value passes EscapeValue last, so each key keeps a single line.
 */
#include "documents/DesktopLink.h"

#include "domain/DocumentTypes.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Values of a desktop entry keep one line; "\" is the escape character of the format.
QString EscapeValue(const QString &value)
{
    // Each character is handled once: a backslash becomes two, and newline, return and tab become
    // backslash followed by n, r or t. Everything else passes unchanged, other control characters
    // included.
    QString out;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else
            out += c;
    }
    return out;
}

} // namespace

QString DesktopExecArgument(const QString &argument)
{
    // Inside quotes the Exec rules escape " ` $ \ with a backslash; "%" is doubled as a field code.
    QString quoted = QStringLiteral("\"");
    // A percent sign is doubled independently of the backslash check, so 50% becomes 50%% and is
    // not read as a field code.
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // The quoted text is escaped a second time as a string value. The argument a"b\c gives
    // "a\"b\\c" from the loop and "a\\"b\\\\c" in the file. The reader removes the outer layer
    // before applying the Exec rules.
    return EscapeValue(quoted);
}

QString DesktopEntryText(const QString &name, const QString &program, const QStringList &arguments,
                         const QString &workingDir)
{
    QStringList exec = {DesktopExecArgument(program)};
    for (const QString &argument : arguments)
        exec << DesktopExecArgument(argument);
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Version=1.0\n");
    text += QStringLiteral("Name=") + EscapeValue(name) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + exec.join(QLatin1Char(' ')) + QLatin1Char('\n');
    text += QStringLiteral("Path=") + EscapeValue(workingDir) + QLatin1Char('\n');
    text += QStringLiteral("Icon=velmorantis\n"
                           "Terminal=false\n");
    return text;
}

QString DesktopLinkFileName(TDocType type, const QString &number)
{
    QString name = DocTypeName(type, true) + QStringLiteral(" № ") + number;
    // Slashes, backslashes and characters below 0x20 become '_', so number 12/3 yields one file
    // ending in 12_3.desktop rather than a subfolder path. The Name value inside the entry keeps
    // the number as given.
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    return name + QStringLiteral(".desktop");
}

QString CreateDesktopLink(const QString &folder, TDocType type, qint64 id, const QString &number, const QString &program,
                          const QString &workingDir)
{
    if (!QDir().mkpath(folder))
        return QString();
    const QString path = QDir(folder).filePath(DesktopLinkFileName(type, number));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an earlier link of the same name in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    const QString name = DocTypeName(type, true) + QStringLiteral(" № ") + number;
    file.write(DesktopEntryText(name, program, {DocTypeStem(type), QString::number(id)}, workingDir).toUtf8());
    if (!file.commit())
        return QString();
    // Desktops start only entries their owner may run.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                    | QFile::ReadOther);
    return path;
}

QString DesktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}
