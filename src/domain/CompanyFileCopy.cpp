/*
 * Writes a snapshot of a local SQLite company file beside it with VACUUM INTO, and returns the new
 * path or an error text.
 */
#include "domain/CompanyFileCopy.h"

#include "app/Errors.h"
#include "db/DB.h"
#include "db/SQLiteDB.h"

#include <QFileInfo>

QString CopyCompanyFile(TDB &db, const QString &stamp, QString &error)
{
    // Only a TSQLiteDB has a file path; any other database yields an empty path, which fails the
    // isFile check.
    const auto *local = dynamic_cast<const TSQLiteDB *>(&db);
    const QFileInfo file(local ? local->FilePath() : QString());
    if (!file.isFile()) {
        error = QStringLiteral("файлът на фирмата не е намерен");
        return QString();
    }
    const QString target = file.absolutePath() + QLatin1Char('/') + file.completeBaseName() + stamp + QStringLiteral(".vlm");
    // An existing target is refused here, before SQLite is asked to write it.
    if (QFileInfo::exists(target)) {
        error = QStringLiteral("файлът %1 вече съществува").arg(target);
        return QString();
    }
    try {
        db.AuxQuery.SetSQL(QStringLiteral("VACUUM INTO :target"));
        db.AuxQuery.SetParam(QStringLiteral("target"), target);
        db.AuxQuery.Execute();
    } catch (const EDatabaseError &e) {
        error = e.Message();
        return QString();
    }
    return target;
}
