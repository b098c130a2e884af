#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What the program printed and returned; code -1 when it did not end by itself.
struct TRun
{
    int code = -1;
    QString out;
    QString err;
};

// The built program run as a script runs it: in a home of its own (root), without a display, with
// input on its standard input.
inline TRun RunProgram(const QString &root, const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("HOME"), root);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral(".config"));
    environment.insert(QStringLiteral("VELMORANTIS_NO_KEYRING"), QStringLiteral("1"));
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(QStringLiteral(VELMORANTIS_BINARY), arguments);
    p.write(input);
    p.closeWriteChannel();
    TRun run;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return run;
    run.code = p.exitCode();
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}
