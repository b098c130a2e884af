#pragma once

#include "db/PaymentMethod.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

class TDB;
enum class TFieldType;

// First numbers of one numbering series, as texts.
struct TSeriesNumbers
{
    QString invoice_number;
    QString proinvoice_number;
    QString receipt_number;
    QString protocol_number;
};

// The company that issues the documents: the one row of table options, read at every connect.
struct TCompanyProfile
{
    QString EIK;
    bool english_on = false;
    QString name_en;
    QString company_place_en;
    QString address_en;
    QString face_en;
    QString phone_en;
    int print_currency = 0;
    // Currency of new documents and of the catalog's money: "BGN" or "EUR".
    QString currency = QStringLiteral("BGN");
    // Print a euro document's leva figure too, for customers who still ask for it.
    bool print_leva = false;
    // Write the e-invoice XML beside an invoice's PDF for the clients who asked for it.
    bool einvoice_xml = false;
    QString name;
    QString company_place;
    QString address;
    QString dds;
    QString face;
    int dds_percent = 0;
    QString phone;
    QString gsm;
    QString mail;
    QString mail_accounter;
    QString address_mail;
    QString creator;
    QString place;
    TPaymentMethod payment_method = TPaymentMethod::Cash;
    qint64 account_id = 0;
    qint64 measure_id = 70;
    QString logo_file;
    int protocol_type = 0;
    QString null_values;
    // The e-invoice category set for each zero-VAT reason: "code<TAB>reason" lines.
    QString null_value_categories;
    bool rep_invoices = true;
    bool rep_invoices_credit = true;
    bool rep_invoices_debit = true;
    bool rep_proinvoices = false;
    bool rep_receipts = false;
    bool rep_protocols = false;
    int rep_period = 1;
    qint64 rep_client_id = 0;
    bool rep_payment_bank = true;
    bool rep_payment_cash = true;
    // Series 0 comes from options, series 1 to 4 from table numbers; a missing row reads empty.
    std::array<TSeriesNumbers, 5> Series;
};

extern TCompanyProfile CompanyProfile;

inline constexpr qint64 kDefaultMeasureId = 70; // Брой

// Every column of table options; only these may be written by name.
const QStringList &OptionColumns();

// Reads the profile through db.Query; with no options row the values stay as they were.
// A logo left in the program folder is moved to DataDir.
void ReadCompanyProfile(TDB &db, TCompanyProfile &profile);

// Loads the profile of DB into CompanyProfile and empties the bank cache.
void LoadCompanyOptions();

// Write one or several columns of the options row; the first write inserts the row.
// An unknown column name raises EDatabaseError before anything is written.
void SetOptionInteger(const QString &column, qint64 value);
void SetOptionText(const QString &column, const QString &value);
void SetOptions(const QStringList &columns, const QVariantList &values, const QList<TFieldType> &types);

// The same on a given connection (workers, tests, the upgrade).
void SetOptions(TDB &db, const QStringList &columns, const QVariantList &values, const QList<TFieldType> &types);
