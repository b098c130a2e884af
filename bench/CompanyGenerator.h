#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class TDB;

// How much a generated company holds.
struct TGeneratorSizes
{
    int Articles = 50000;
    int Groups = 300;
    int Suppliers = 200;
    int Clients = 20000;
    int Documents = 100000; // of all four types
    int Rows = 500000;      // document rows, all types together
    int Movements = 1000000; // store rows: those of the documents, the rest entered by hand
    int PaymentDocuments = 2000;

    // Every count times factor (at least 1), for quick runs of the tooling itself.
    TGeneratorSizes Scaled(double factor) const;
};

// A small, fast, portable generator: the same seed gives the same company on every machine.
class TRandom
{
public:
    explicit TRandom(quint64 seed) : state(seed) {}
    quint64 Next();
    int Below(int n) { return int(Next() % quint64(n)); }
    double Unit() { return double(Next() >> 11) / double(1ULL << 53); }
    bool Chance(double p) { return Unit() < p; }

private:
    quint64 state;
};

// Writes a large company into an empty company database (one made by CreateCompanyFile or
// CreateRemoteCompanyDatabase), deterministically from a seed: catalogs, documents of the four
// types spread over five years with their rows, store movements of the documents and
// deliveries and write-offs entered by hand, payment documents; then the articles' cached
// quantities and average prices. Everything goes in one transaction.
class TCompanyGenerator
{
public:
    TCompanyGenerator(quint64 seed, const TGeneratorSizes &sizes);

    void Write(TDB &db);

    static QDate FirstDay() { return {2020, 1, 1}; }
    static QDate LastDay() { return {2024, 12, 31}; }

    // What was written, for the report of the generator.
    struct TCounts
    {
        qint64 Articles = 0, Clients = 0, Documents = 0, Rows = 0, Movements = 0, DocumentMovements = 0,
               PaymentDocuments = 0;
    };
    const TCounts &Counts() const { return counts; }

private:
    struct TArticle
    {
        QString Name;
        int Measure = 70;
        int Group = 0;
        int Supplier = 0;
        bool Service = false;
        double PriceBase = 0;
        double Price = 0;
        double PriceRetail = 0;
    };
    struct TClient
    {
        QString Name, Place, Address, EIK, DDS, Face, Phone;
    };

    void MakeCatalogs();
    QVector<int> RowCounts(int documents);
    int PickArticle();
    int PickGoods();
    int PickClient();

    void WriteCatalogs(TDB &db);
    void WriteDocumentsAndStore(TDB &db);
    void WritePaymentDocuments(TDB &db);

    TRandom random;
    TGeneratorSizes sizes;
    QVector<TArticle> articles; // index = id - 1
    QVector<TClient> clients;
    QStringList places;
    QStringList creators;
    TCounts counts;
};
