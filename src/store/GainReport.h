#pragma once

#include <QDate>
#include <QList>
#include <QString>

class TDB;

// Turnover and profit per day from the store ledger, and the sales of one day. The ledger keeps
// its prices in the company's currency (the euro changeover converts it whole), so its sums are
// in that currency.
class TGainReport
{
public:
    enum class TOrder { Date, Day, Gain };

    struct TDay
    {
        QDate Day;
        double Turnover = 0;
        double Gain = 0;
    };

    struct TDetailRow
    {
        qint64 MovementID = 0;
        qint64 ArticleID = 0;
        qint64 DocumentID = 0;
        int DocumentType = 0;
        double DocumentNumber = 0;
        QString ArticleName;
        double Quantity = 0; // sold above 0, returned below; 0 for a note that moved no goods
        double PriceBase = 0;
        double Price = 0;
        double Discount = 0;
        double Turnover = 0;
        double Gain = 0;
    };

    explicit TGainReport(TDB &db) : db(db) {}

    // Paid movements of documents and exits entered by hand, per day; entries entered by hand
    // never count. Invalid dates leave that side of the period open.
    QList<TDay> Days(const QDate &from, const QDate &to, TOrder order, bool descending);
    // The paid and completed movements of documents and hand exits of the day, newest first.
    QList<TDetailRow> Detail(const QDate &day);

    // Sums of the last Days or Detail, unrounded.
    double TotalTurnover() const { return totalTurnover; }
    double TotalGain() const { return totalGain; }

    // "23.05.2025 петък".
    static QString DayCaption(const QDate &day);
    // "Фактура   0000000042"; "-" for movements entered by hand.
    static QString DocumentCaption(const TDetailRow &row);
    static QString ShortTypeName(int storeCode);

private:
    TDB &db;
    double totalTurnover = 0;
    double totalGain = 0;
};
