/*
 * Reads exported workbooks back through external tools: a read-workbook program from the test
 * support directory prints JSON, and LibreOffice converts files to csv or xlsx. CsvLines then
 * splits a converted CSV. SofficeProgram is empty without soffice, so callers can check it before
 * converting.
 */
#include "Workbooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

QJsonObject ReadWorkbook(const QString &path, QString *error)
{
    QProcess reader;
    reader.start(QStringLiteral(VELMORANTIS_TEST_SUPPORT_DIR "/read-workbook"), {path});
    // Waits up to five minutes; a timeout, crash or nonzero exit returns an empty object, with
    // stderr and the process error string in error.
    if (!reader.waitForFinished(300000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(reader.readAllStandardError()) + reader.errorString();
        return {};
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(reader.readAllStandardOutput(), &parse);
    // error is written only on a parse failure.
    if (error && parse.error != QJsonParseError::NoError)
        *error = parse.errorString();
    return document.object();
}

QString SofficeProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QString SofficeConvert(const QString &path, const QString &type, const QString &outDir, QString *error)
{
    // Each call gets its own profile directory, which is deleted when this function returns.
    QTemporaryDir profile;
    // csv gets an explicit filter name with options; any other type is passed through unchanged.
    const QString filter = type == QLatin1String("csv") ? QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1")
                                                        : type;
    QProcess office;
    office.start(SofficeProgram(), {QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                                    QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                                    QStringLiteral("--outdir"), outDir, path});
    const bool finished = office.waitForFinished(300000);
    // Success is judged by the expected file existing, e.g. /tmp/report.xls converted to "xlsx"
    // gives outDir/report.xlsx.
    const QString converted = QDir(outDir).filePath(QFileInfo(path).completeBaseName() + QLatin1Char('.') + type);
    if (!finished || !QFile::exists(converted)) {
        if (error)
            *error = QString::fromUtf8(office.readAllStandardError() + office.readAllStandardOutput()) + office.errorString();
        return {};
    }
    return converted;
}

QStringList CsvLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Stripping \r makes CRLF and LF files give the same lines; trailing empty lines are dropped,
    // so "a,b\r\n\r\n" gives ["a,b"].
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString &line : lines)
        line.remove(QLatin1Char('\r'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
