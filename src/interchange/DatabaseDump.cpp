/*
 * Runs the MariaDB dump tool against a server database and writes the named tables into a file.
 * DumpServerTables makes a private temporary folder, writes the connection settings there as a
 * client option file through WriteOptionFile, builds the tool's arguments and hands them to Run.
 * Run starts the process, blocks until it ends, and turns a failed start, a crash or a non-zero
 * exit into EDatabaseError carrying the tool's stderr. Tool picks the executable, and OptionValue
 * quotes every text setting before it goes into the file.
 */
#include "interchange/DatabaseDump.h"

#include "app/Errors.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <sys/prctl.h>

namespace {

// The first name is searched on PATH and the second is only a fallback, so a system with mysqldump
// alone still works; when neither is found, the error names only the first.
QString Tool(const QString &name, const QString &older)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(older);
    if (path.isEmpty())
        throw EDatabaseError(QStringLiteral("Програмата %1 липсва. Инсталирайте клиента на MariaDB (пакет "
                                            "mariadb-client) и опитайте отново.")
                                 .arg(name));
    return path;
}

QString OptionValue(const QString &value)
{
    // A line break would end the option line and let the rest be read as a further option, so such
    // values are rejected instead of quoted.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        throw EDatabaseError(QStringLiteral("Настройките на сървъра съдържат нов ред и не могат да бъдат подадени "
                                            "на клиента на MariaDB."));
    QString quoted = value;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The connection settings as a [client] option file that only this user can read.
QString WriteOptionFile(const QTemporaryDir &dir, const TRemoteDetails &details)
{
    const QString path = dir.filePath(QStringLiteral("client.cnf"));
    QFile file(path);
    // NewOnly makes the open fail if the file already exists, and the mode is cut to owner read
    // and write before any setting is written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw EDatabaseError(QStringLiteral("Временният файл %1 не може да бъде създаден.").arg(path));
    QString text = QStringLiteral("[client]\nhost=%1\nport=%2\nuser=%3\npassword=%4\n"
                                  "default-character-set=utf8mb4\nprotocol=TCP\n")
                       .arg(OptionValue(details.server), QString::number(details.port), OptionValue(details.user),
                            OptionValue(details.password));
    // ssl-ca is written only when a CA file is set, and server-certificate verification is only
    // requested together with it.
    if (!details.caFile.isEmpty()) {
        text += QStringLiteral("ssl-ca=%1\n").arg(OptionValue(details.caFile));
        if (details.verifyCertificate)
            text += QStringLiteral("ssl-verify-server-cert\n");
    }
    // The file is closed before the path is returned, so the tool reads the complete contents.
    file.write(text.toUtf8());
    file.close();
    return path;
}

// The child-process modifier runs in the child after fork and before exec; PR_SET_PDEATHSIG is a
// Linux prctl that makes the kernel send SIGKILL to the tool when its parent goes away.
void Run(QProcess &process, const QString &program, const QStringList &arguments, const QString &what)
{
    // A tool left running after the program was killed would go on loading a dump into the
    // scratch database that the next restore makes again.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(program, arguments);
    // A timeout of -1 waits without limit; waitForStarted fails, for example, when the executable
    // cannot be run.
    if (!process.waitForStarted(-1))
        throw EDatabaseError(QStringLiteral("%1 не може да бъде стартирана.").arg(program));
    process.waitForFinished(-1);
    // A crash counts as a failure even when the exit code is 0; stderr is trimmed, and a generic
    // word stands in when the tool printed nothing.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = QString::fromUtf8(process.readAllStandardError()).trimmed();
        throw EDatabaseError(QStringLiteral("%1: %2").arg(what, said.isEmpty() ? QStringLiteral("грешка") : said));
    }
}


} // namespace

void DumpServerTables(const TRemoteDetails &details, const QStringList &tables, const QString &file)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        throw EDatabaseError(QStringLiteral("Не може да бъде създадена временна папка."));
    const QString options = WriteOptionFile(dir, details);
    // With --skip-extended-insert each row gets its own INSERT, and --single-transaction dumps
    // InnoDB tables from one consistent snapshot without locking them. "--" ends the options, so
    // the database name is read as a name even if it starts with "-".
    QStringList arguments{QStringLiteral("--defaults-extra-file=") + options,
                          QStringLiteral("--skip-comments"),
                          QStringLiteral("--skip-extended-insert"),
                          QStringLiteral("--single-transaction"),
                          QStringLiteral("--no-tablespaces"),
                          QStringLiteral("--skip-dump-date"),
                          QStringLiteral("--result-file=") + file,
                          QStringLiteral("--"),
                          details.database};
    // The table names follow the database name as further positional arguments; an empty list
    // leaves only the database, which the tool takes as every table.
    arguments += tables;
    QProcess process;
    Run(process, Tool(QStringLiteral("mariadb-dump"), QStringLiteral("mysqldump")), arguments,
        QStringLiteral("Грешка при извличане на данните от сървъра"));
    // The tool created the result file itself, so its mode is cut to owner-only only after the
    // tool has finished; the return value is not checked.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
