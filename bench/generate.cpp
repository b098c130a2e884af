/*
 * Command-line tool that writes benchmark data, each part only when its option is given, in this
 * order and with the same seed: a company into a new SQLite file, a company into a MySQL database
 * on the test server, and a public company data file. Sizes are the defaults scaled by --scale. An
 * EVelError stops the run with its message on stderr and exit code 1, and whatever was written
 * before it stays.
 */
#include "CompanyGenerator.h"
#include "NapFileWriter.h"

#include "app/Errors.h"
#include "db/DB.h"
#include "db/MySQLDB.h"
#include "db/SQLiteDB.h"
#include "db/Schema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

QTextStream out(stdout);

// Prints what the generator wrote and the elapsed milliseconds, one line per target.
void Report(const TCompanyGenerator &g, const QString &where, qint64 ms)
{
    const auto &c = g.Counts();
    out << where << ": " << c.Articles << " articles, " << c.Clients << " clients, " << c.Documents << " documents, "
        << c.Rows << " rows, " << c.Movements << " movements (" << c.DocumentMovements << " of documents), "
        << c.PaymentDocuments << " payment documents in " << ms << " ms" << Qt::endl;
}

// A missing host, or a port that is unset or not a number (read as 0), stops the run.
TRemoteDetails ServerFromEnvironment(const QString &database)
{
    TRemoteDetails d;
    d.server = qEnvironmentVariable("VELMORANTIS_TEST_MYSQL_HOST");
    d.port = qEnvironmentVariableIntValue("VELMORANTIS_TEST_MYSQL_PORT");
    d.user = qEnvironmentVariable("VELMORANTIS_TEST_MYSQL_USER");
    d.password = qEnvironmentVariable("VELMORANTIS_TEST_MYSQL_PASSWORD");
    d.database = database;
    if (d.server.isEmpty() || d.port == 0)
        throw EDatabaseError(QStringLiteral("VELMORANTIS_TEST_MYSQL_* not set: eval \"$(tests/support/test-servers start)\""));
    return d;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a large company, deterministically from a seed."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("sqlite"), QStringLiteral("Company file to write (must not exist)."), QStringLiteral("path")});
    parser.addOption({QStringLiteral("mysql"), QStringLiteral("Database to write on the test server (dropped first)."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("nap"), QStringLiteral("Public company data file to write."), QStringLiteral("path")});
    parser.addOption({QStringLiteral("nap-mb"), QStringLiteral("Its size in MB (300)."), QStringLiteral("mb"), QStringLiteral("300")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Seed (20240101)."), QStringLiteral("n"), QStringLiteral("20240101")});
    parser.addOption({QStringLiteral("scale"), QStringLiteral("Size factor (1)."), QStringLiteral("f"), QStringLiteral("1")});
    parser.process(app);

    // Text that is not a number reads as 0, for the seed as for the scale; with scale 0 every
    // count drops to its minimum of 1.
    const quint64 seed = parser.value(QStringLiteral("seed")).toULongLong();
    const TGeneratorSizes sizes = TGeneratorSizes().Scaled(parser.value(QStringLiteral("scale")).toDouble());
    try {
        if (parser.isSet(QStringLiteral("sqlite"))) {
            const QString path = parser.value(QStringLiteral("sqlite"));
            QElapsedTimer timer;
            timer.start();
            CreateCompanyFile(path);
            // The generator writes through the global DB, and resetting it afterwards closes the
            // file before the report. The timer also covers creating the empty file.
            DB = std::make_unique<TSQLiteDB>(path);
            DB->Open();
            // The file only serves the benchmarks: a crash while writing it costs a new run.
            DB->ExecuteSQL(QStringLiteral("PRAGMA synchronous = OFF"));
            TCompanyGenerator g(seed, sizes);
            g.Write(*DB);
            DB.reset();
            Report(g, path, timer.elapsed());
        }
        if (parser.isSet(QStringLiteral("mysql"))) {
            const TRemoteDetails details = ServerFromEnvironment(parser.value(QStringLiteral("mysql")));
            // The name is checked because it is pasted into the DROP DATABASE text rather than
            // bound as a value.
            if (!IsSafeDatabaseName(details.database))
                throw EDatabaseError(QStringLiteral("Неподходящо име на база: ") + details.database);
            QElapsedTimer timer;
            timer.start();
            {
                // The admin connection selects no database, since the one to drop may not exist.
                // The block closes it before the database is created again.
                TRemoteDetails server = details;
                server.database.clear();
                TMySQLDB admin(server);
                admin.Open();
                admin.ExecuteSQL(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(details.database));
            }
            CreateRemoteCompanyDatabase(details);
            DB = std::make_unique<TMySQLDB>(details);
            DB->Open();
            TCompanyGenerator g(seed, sizes);
            g.Write(*DB);
            DB.reset();
            Report(g, details.database, timer.elapsed());
        }
        if (parser.isSet(QStringLiteral("nap"))) {
            QElapsedTimer timer;
            timer.start();
            const qint64 mb = parser.value(QStringLiteral("nap-mb")).toLongLong();
            // Megabytes become bytes by shifting: the default 300 gives 314572800.
            const qint64 lines = TNapFileWriter::Write(parser.value(QStringLiteral("nap")), mb << 20, seed);
            out << parser.value(QStringLiteral("nap")) << ": " << lines << " companies in " << timer.elapsed() << " ms"
                << Qt::endl;
        }
    } catch (const EVelError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
