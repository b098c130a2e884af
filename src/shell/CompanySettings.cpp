/*
 * Non-widget helpers for the company settings pages: VAT rate labels, the faces table, validating
 * and storing first numbers per series, mapping payment methods and protocol kinds to choice
 * indexes, and reading the euro fixing. The database helpers take turns with db.AuxQuery.
 * AddFaceIfMissing calls LoadFaces, which closes the query, before preparing its insert.
 */
#include "shell/CompanySettings.h"

#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/Query.h"

#include <QRegularExpression>

#include <cmath>

QString VatRateChoiceText(const QString &rate)
{
    // Example: "9" gives "  9 %" and "20" gives "20 %"; a two-digit rate gets no padding.
    return (rate.size() == 1 ? QStringLiteral("  ") : QString()) + rate + QStringLiteral(" %");
}

QStringList LoadFaces(TDB &db)
{
    QStringList faces;
    TQuery &q = db.AuxQuery;
    q.Open(QStringLiteral("SELECT id, face FROM faces"));
    for (; !q.Eof(); q.Next())
        faces.append(q.FieldAsString(QStringLiteral("face")));
    q.Close();
    return faces;
}

void AddFaceIfMissing(TDB &db, const QString &face)
{
    // contains compares the name exactly as given, case and inner blanks included, against every
    // loaded face.
    if (face.trimmed().isEmpty() || LoadFaces(db).contains(face))
        return;
    TQuery &q = db.AuxQuery;
    q.SetSQL(QStringLiteral("INSERT INTO faces (face) VALUES (:face)"));
    q.SetParam(QStringLiteral("face"), face);
    q.Execute();
}

bool IsValidFirstNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    // The pattern allows at most ten digits, so toLongLong cannot overflow, and the >= 1 test
    // rejects "0" and "0000".
    return digits.match(text).hasMatch() && text.toLongLong() >= 1;
}

void WriteSeriesNumbers(TDB &db, int series, const TSeriesNumbers &numbers)
{
    // Series 0 keeps its four numbers as string options, not as a row of table numbers.
    if (series == 0) {
        SetOptions(db,
                   {QStringLiteral("invoice_number"), QStringLiteral("proinvoice_number"),
                    QStringLiteral("receipt_number"), QStringLiteral("protocol_number")},
                   {numbers.invoice_number, numbers.proinvoice_number, numbers.receipt_number,
                    numbers.protocol_number},
                   {TFieldType::ftString, TFieldType::ftString, TFieldType::ftString, TFieldType::ftString});
    } else {
        TQuery &q = db.AuxQuery;
        q.SetSQL(QStringLiteral("SELECT numbers FROM numbers WHERE numbers = :numbers"));
        q.SetParam(QStringLiteral("numbers"), series);
        q.Open();
        // The existence check runs first so that the UPDATE below always has a row for this series
        // to change.
        const bool exists = !q.Eof();
        q.Close();
        // New company files hold rows for two series only; an update alone would lose the numbers.
        if (!exists) {
            q.SetSQL(QStringLiteral("INSERT INTO numbers (numbers) VALUES (:numbers)"));
            q.SetParam(QStringLiteral("numbers"), series);
            q.Execute();
        }
        q.SetSQL(QStringLiteral("UPDATE numbers SET invoice_number = :invoice_number, proinvoice_number = "
                                ":proinvoice_number, receipt_number = :receipt_number, protocol_number = "
                                ":protocol_number WHERE numbers = :numbers"));
        q.SetParam(QStringLiteral("invoice_number"), numbers.invoice_number);
        q.SetParam(QStringLiteral("proinvoice_number"), numbers.proinvoice_number);
        q.SetParam(QStringLiteral("receipt_number"), numbers.receipt_number);
        q.SetParam(QStringLiteral("protocol_number"), numbers.protocol_number);
        q.SetParam(QStringLiteral("numbers"), series);
        q.Execute();
    }
    // The running profile takes the same numbers, so later documents use what was just written
    // without reloading the profile.
    CompanyProfile.Series[series] = numbers;
}

namespace {

constexpr TPaymentMethod kPaymentMethods[] = {TPaymentMethod::PaymentOrder, TPaymentMethod::Cash, TPaymentMethod::Pos};

} // namespace

TPaymentMethod PaymentMethodAt(int index)
{
    // An index outside 0..2, such as -1 from an empty choice, gives PaymentOrder.
    return index >= 0 && index < 3 ? kPaymentMethods[index] : kPaymentMethods[0];
}

int PaymentMethodIndex(TPaymentMethod method)
{
    for (int i = 0; i < 3; ++i)
        if (kPaymentMethods[i] == method)
            return i;
    // A method missing from kPaymentMethods maps to index 0, the first line.
    return 0;
}

int ProtocolTypeCode(int index)
{
    // Example: index 0 gives 10 and index 2 gives 30.
    return (index + 1) * 10;
}

int ProtocolTypeIndex(int code)
{
    // Example: 40 gives index 3, while 45, 0 and 70 all give 0.
    return code % 10 == 0 && code >= 10 && code <= 60 ? code / 10 - 1 : 0;
}

std::optional<double> ReadFixing(const QString &text)
{
    // Example: " 1,5 " becomes "1.5" and parses. "0", "-2" and "abc" give nothing, !(value > 0)
    // also rejects NaN, and isfinite rejects infinity.
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !(value > 0) || !std::isfinite(value))
        return std::nullopt;
    return value;
}
