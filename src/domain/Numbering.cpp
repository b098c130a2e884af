/*
 * Decides document numbers. The next number of a type in a series is one above the highest stored
 * doc_number, or the series' start number from the company profile when the series has none. On
 * MySQL, TNumberLock serialises that reading with a named server lock built from a hash of the
 * database name and the header table, and releases the lock in its destructor. On other engines it
 * takes nothing.
 */
#include "domain/Numbering.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "domain/DocumentTypes.h"

#include <QCryptographicHash>

namespace {

constexpr int kLockTimeoutSeconds = 30;

} // namespace

QString SeriesName(int series)
{
    static const QString names[kSeriesCount] = {QStringLiteral("Основна номерация"), QStringLiteral("Втора номерация"),
                                                QStringLiteral("Трета номерация"), QStringLiteral("Четвърта номерация"),
                                                QStringLiteral("Пета номерация")};
    // A series outside 0..4 gives an empty name.
    return series >= 0 && series < kSeriesCount ? names[series] : QString();
}

QString StartNumber(TDocType type, int series)
{
    QString first;
    if (series >= 0 && series < kSeriesCount) {
        const TSeriesNumbers &numbers = CompanyProfile.Series[series];
        switch (type) {
        case TDocType::Invoice:
            first = numbers.invoice_number;
            break;
        case TDocType::Proforma:
            first = numbers.proinvoice_number;
            break;
        case TDocType::Receipt:
            first = numbers.receipt_number;
            break;
        case TDocType::Protocol:
            first = numbers.protocol_number;
            break;
        default:
            break;
        }
    }
    first = first.trimmed();
    // For example, " 0 " trims to "0" and gives "1", and a series outside the range gives "1".
    return first.isEmpty() || first == QLatin1String("0") ? QStringLiteral("1") : first;
}

QString NextNumber(TDB &db, TDocType type, int series)
{
    TQuery &q = db.AuxQuery;
    // MAX over no rows is NULL, which reads as an empty string and falls back to the start number.
    // A highest number of 41 gives 42.
    q.Open(QStringLiteral("SELECT MAX(doc_number) + 1 AS next_doc_number FROM %1 WHERE numbers_id = %2")
               .arg(HeaderTable(type))
               .arg(series));
    const QString next = q.FieldAsString(QStringLiteral("next_doc_number"));
    q.Close();
    return next.isEmpty() ? StartNumber(type, series) : next;
}

QString NextNumber(TDocType type, int series)
{
    return NextNumber(*DB, type, series);
}

bool IsNumberTooLong(const QString &number)
{
    return number.size() > kDocNumberDigits;
}

QString PadDocNumber(const QString &number)
{
    return number.rightJustified(kDocNumberDigits, QLatin1Char('0'));
}

QString NumberLockName(const QString &database, const QString &table)
{
    // The first 32 hex characters of a SHA-256 digest give the name a fixed length, whatever the
    // length of the database name.
    const QByteArray hash = QCryptographicHash::hash(database.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("velmorantis.%1.%2").arg(QString::fromLatin1(hash), table);
}

TNumberLock::TNumberLock(TDB &db, TDocType type) : db(db)
{
    if (!db.IsMySQL())
        return;
    const QString lock = NumberLockName(db.Database().databaseName(), HeaderTable(type));
    TQuery &q = db.AuxQuery;
    q.SetSQL(QStringLiteral("SELECT GET_LOCK(:name, :timeout) AS got"));
    q.SetParam(QStringLiteral("name"), lock);
    q.SetParam(QStringLiteral("timeout"), kLockTimeoutSeconds);
    q.Open();
    // GET_LOCK returns 1 when it gets the lock, 0 after the 30-second timeout and NULL on error.
    // Anything but 1 throws.
    const bool got = q.FieldAsInteger(QStringLiteral("got")) == 1;
    q.Close();
    if (!got)
        throw EDatabaseError(QStringLiteral("Номерът на документа не може да бъде определен: базата е заета. "
                                            "Моля опитайте отново."));
    // The name is set only once the lock is held, so the destructor releases only a lock it
    // actually took.
    name = lock;
}

TNumberLock::~TNumberLock()
{
    if (name.isEmpty())
        return;
    // The destructor must not throw, so a failed release is only logged.
    try {
        TQuery &q = db.AuxQuery;
        q.SetSQL(QStringLiteral("SELECT RELEASE_LOCK(:name) AS released"));
        q.SetParam(QStringLiteral("name"), name);
        q.Open();
        q.Close();
    } catch (const EVelError &e) {
        // The server drops the lock with the connection anyway.
        Log.Write(e.Message());
    }
}
