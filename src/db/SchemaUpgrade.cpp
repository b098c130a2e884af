/*
 * Upgrades company databases to DB_VERSION in two ways: local files step by step, server databases
 * by probing for columns. UpgradeStep maps each version number to its TUpgradeStatement list.
 * UpgradeSchema starts from the version ReadSchemaVersion reports, walks every later step up to
 * DB_VERSION in one transaction and then records DB_VERSION. UpgradeServerSchema does not replay
 * steps: it reads information_schema, adds only the columns that are missing, and uses db_version
 * only for the data-only changes. A hook stored by SetDataUpgrade is called by RunDataUpgrade, and
 * the anonymous-namespace helpers build the SQL text with quoted literals.
 */
#include "db/SchemaUpgrade.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Version.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/Transaction.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// These type strings are pasted verbatim into ALTER TABLE text. kCurrencyColumn carries its own
// NOT NULL DEFAULT because SQLite accepts NOT NULL on an added column only with a non-null
// default, and that default gives existing rows 'BGN' at once.
const QString kInteger = u"INTEGER"_s;
const QString kReal = u"REAL"_s;
const QString kText = u"TEXT"_s;
const QString kDate = u"TEXT"_s;
const QString kCurrencyColumn = u"TEXT NOT NULL DEFAULT 'BGN'"_s;
// Bank 32 came with "TBI", three letters of its IBAN code; a code the user changed is kept.
const QString kBank32CodeFix = u"UPDATE banks SET iban_start = 'TBIB' WHERE (id = 32) AND (iban_start = 'TBI')"_s;

// Several steps add the same column to each of these tables in a loop. kRowTables are the
// line-item tables of the documents, in an order unrelated to kDocumentTables.
const QStringList kDocumentTables = {u"invoices"_s, u"proinvoices"_s, u"receipts"_s, u"protocols"_s};
const QStringList kRowTables = {u"invoice_rows"_s, u"proinvoice_rows"_s, u"protocol_rows"_s, u"receipt_rows"_s};

// Builds an SQL string literal by doubling every single quote and wrapping the result in quotes.
// For example a'b becomes 'a''b', and an empty text becomes ''.
QString Quoted(const QString &text)
{
    return u'\'' + QString(text).replace(u"'"_s, u"''"_s) + u'\'';
}

// initialValue is raw SQL and is not quoted here: "0", a column name such as "price", or an
// already quoted "'BGN'". When it is empty there is no follow-up and the new column keeps its
// type's default. Example: ("store", "discount", kReal, "0") gives ALTER TABLE store ADD COLUMN
// discount REAL, followed by UPDATE store SET discount = 0.
TUpgradeStatement AddColumn(const QString &table, const QString &column, const QString &type,
                            const QString &initialValue = QString())
{
    TUpgradeStatement statement{u"ALTER TABLE %1 ADD COLUMN %2 %3"_s.arg(table, column, type), {}};
    if (!initialValue.isEmpty())
        statement.followUps.append(u"UPDATE %1 SET %2 = %3"_s.arg(table, column, initialValue));
    return statement;
}

// The statement has no follow-ups, so on a file that already has the change it relies on its own
// WHERE guard, or on failing and being logged.
TUpgradeStatement Plain(const QString &sql)
{
    return {sql, {}};
}

// WHERE NOT EXISTS makes the insert add nothing when the measure_id is already taken, so replaying
// a step creates no duplicate. The first arg(id) fills both %1 places, and the two quoted texts
// then fill %2 and %3.
TUpgradeStatement InsertUnit(int id, const QString &measure, const QString &abbrev)
{
    return Plain(u"INSERT INTO measures_base (measure_id, measure, abbrev_bg) SELECT %1, %2, %3 "
                 "WHERE NOT EXISTS (SELECT 1 FROM measures_base WHERE measure_id = %1)"_s
                     .arg(id)
                     .arg(Quoted(measure), Quoted(abbrev)));
}

// The seeded unit abbreviations that were Latin or otherwise wrong on a Bulgarian print. Only a row
// that still holds the old seed is corrected: a unit the user added or changed is left alone.
struct TUnitFix
{
    // measure_id of the row. The update below also requires measure and oldAbbrev to match.
    int id;
    const char *measure;
    // The texts are UTF-8 literals and are converted with QString::fromUtf8 when the SQL is built.
    // oldAbbrev must equal the seeded value exactly, or the row is left as it is.
    const char *oldAbbrev;
    const char *newAbbrev;
};

// Each entry becomes one independent UPDATE of a single row, so the order of entries does not
// matter.
constexpr TUnitFix kUnitFixes[] = {
    {10, "Акр", "acre", "акр"},
    {30, "Американски галон", "liquid U.S. gallon", "ам. галон"},
    {40, "Ар", "a", "а"},
    {50, "Барел/варел", "barrel", "барел"},
    {82, "Гигабайт", "GB", "ГБ"},
    {110, "Грам", "гр.", "г"},
    {150, "Декар", "da", "дка"},
    {160, "Ексабайт", "EB", "ЕБ"},
    {164, "Зетабайт", "ZB", "ЗБ"},
    {170, "Имперски галон", "Imperial gallon", "имп. галон"},
    {200, "Йотабайт", "YB", "ЙБ"},
    {230, "Квадратен километър", "km2", "км²"},
    {250, "Квадратен метър", "m2", "м²"},
    {260, "Килобайт", "KB", "КБ"},
    {270, "Киловатчас", "kWh", "кВтч"},
    {290, "Килограм", "kg", "кг"},
    {310, "Километър", "km", "км"},
    {320, "Кубичен метър", "куб.м.", "м³"},
    {330, "Литър", "l", "л"},
    {336, "Мегабайт", "MB", "МБ"},
    {338, "Мегаватчас", "MWh", "МВтч"},
    {350, "Метър", "m", "м"},
    {370, "Микрограм", "mg", "мкг"},
    {390, "Микрометър", "µm", "мкм"},
    {410, "Миля", "mile", "миля"},
    {450, "Милилитър", "мл.", "мл"},
    {470, "Милиметър", "мм.", "мм"},
    {490, "Милиграм", "мг.", "мг"},
    {505, "Петабайт", "PB", "ПБ"},
    {510, "Сантиграм", "cg", "сг"},
    {530, "Сантилитър", "сл.", "сл"},
    {550, "Сантиметър", "cm", "см"},
    {570, "Секунда", "s", "с"},
    {580, "Терабайт", "TB", "ТБ"},
    {590, "Тон", "t", "т"},
    {610, "Унция", "oz", "унция"},
    {630, "Фунт/паунд", "lb", "фунт"},
    {650, "Фут", "foot", "фут"},
    {660, "Хектар", "ha", "ха"},
    {670, "Хектолитър", "hl", "хл"},
    {690, "Час", "h", "ч"},
    {710, "Ярд", "yard", "ярд"},
};

// Produces one UPDATE per kUnitFixes entry. Matching on id, name and old abbreviation together
// skips rows the user edited, and a second run changes nothing. Example: entry 290 gives UPDATE
// measures_base SET abbrev_bg = 'кг' WHERE (measure_id = 290) AND (measure = 'Килограм') AND
// (abbrev_bg = 'kg'). Step 37 and UpgradeServerSchema both use it.
QStringList UnitAbbreviationFixes()
{
    QStringList statements;
    for (const TUnitFix &fix : kUnitFixes)
        statements << u"UPDATE measures_base SET abbrev_bg = %1 WHERE (measure_id = %2) AND (measure = %3) AND "
                      "(abbrev_bg = %4)"_s.arg(Quoted(QString::fromUtf8(fix.newAbbrev)))
                          .arg(fix.id)
                          .arg(Quoted(QString::fromUtf8(fix.measure)), Quoted(QString::fromUtf8(fix.oldAbbrev)));
    return statements;
}

// The English name and address of one row of banks, keyed by banks.id.
struct TBankEnglish
{
    int id;
    QString bank_en;
    QString address_en;
};

// The list is built once, on first use, as a function-local static. Only step 6 reads it.
const QList<TBankEnglish> &BankEnglishNames()
{
    static const QList<TBankEnglish> banks = {
        {1, u"Allianz Bank Bulgaria"_s, u"79 Maria Luisa Blvd., 1202 Sofia, Bulgaria"_s},
        {2, u"DSK Bank Bulgaria"_s, u"19 Mosskovska Str., 1036 Sofia, Bulgaria"_s},
        {3, u"Piraeus Bank Bulgaria"_s, u"3 Vitosha Blvd., 1000 Sofia, Bulgaria"_s},
        {4, u"Bulgarian American Credit Bank"_s, u"16 Krakra Str., 1504 Sofia, Bulgaria"_s},
        {5, u"Bulgarian Development Bank"_s, u"1 Dyakon Ignatii Str., 1000 Sofia, Bulgaria"_s},
        {6, u"Emporiki Bank - Bulgaria"_s, u"4 Layosh Koshut Str., 1606 Sofia, Bulgaria"_s},
        {7, u"International Asset Bank"_s, u"81-83 Todor Alexandrov Blvd., 1303 Sofia, Bulgaria"_s},
        {8, u"Corporate Commercial Bank"_s, u"10 Graf Ignatiev Str., 1000 Sofia, Bulgaria"_s},
        {9, u"NLB Banka Sofia"_s, u"36 Dragan Tzankov Blvd., Interpred-WTC, Block B-105, 1040 Sofia, Bulgaria"_s},
        {10, u"United Bulgarian Bank"_s, u"5 Sveta Sofia Str., 1040 Sofia, Bulgaria"_s},
        {11, u"Municipal Bank - Sofia"_s, u"6 Vrabcha Str., 1000 Sofia, Bulgaria"_s},
        {12, u"ProCredit Bank - Bulgaria"_s, u"131 Hristo Botev Blvd., 1233 Sofia, Bulgaria"_s},
        {13, u"First Investment Bank"_s, u"37 Dragan Tzankov Blvd., 1040 Sofia, Bulgaria"_s},
        {14, u"Raiffeisenbank - Bulgaria"_s, u"18-20 Nikolay Gogol Str., 1504 Sofia, Bulgaria"_s},
        {15, u"CIBANK PLC"_s, u"2 Slavyanska Str., 1000 Sofia, Bulgaria"_s},
        {16, u"Societe Generale Expressbank"_s, u"92 Vladislav Varnenchik Str., 9000 Варна, Bulgaria"_s},
        {17, u"Investbank - Bulgaria"_s, u"83А Bulgaria Blvd., 1404 Sofia, Bulgaria"_s},
        {18, u"MKB Unionbank"_s, u"30-32 General Totleben Blvd., 1606 Sofia, Bulgaria"_s},
        {19, u"Tokuda Bank"_s, u"3 Graf Ignatiev Str., 1000 Sofia, Bulgaria"_s},
        {20, u"D Commerce Bank - Bulgaria"_s, u"8 Tsar Osvoboditel Blvd., 1000 Sofia, Bulgaria"_s},
        {21, u"UniCredit Bulbank"_s, u"7 Sveta Nedelya Square, 1000 Sofia, Bulgaria"_s},
        {22, u"Central Cooperative Bank"_s, u"103 G.S.Rakovski Str., 1000 Sofia, Bulgaria"_s},
        {23, u"Eurobank EFG Bulgaria"_s, u"14 Tsar Osvoboditel Blvd., 1048 Sofia, Bulgaria"_s},
        {24, u"Teximbank - Bulgaria"_s, u"107 Knyaginya Maria Luisa Blvd., 1202 Sofia, Bulgaria"_s},
        {25, u"Alpha Bank - Bulgaria"_s, u"15-17 Vassil Levski Blvd., 1142 Sofia, Bulgaria"_s},
        {26, u"Bank Leumi Romania - Sofia Branch"_s, u"9 Positano Str., ent. А, 1303 Sofia, Bulgaria"_s},
        {27, u"BNP Paribas S.A. - Sofia Branch"_s, u"2 Tsar Osvoboditel Blvd., 1000 Sofia, Bulgaria"_s},
        {28, u"ING Bank N.V. – Sofia Branch"_s, u"12 Emil Bersinski Str., 1408 Sofia, Bulgaria"_s},
        {29, u"Citibank N.A. - Sofia Branch"_s, u"2 Maria Luisa Blvd., TZUM, floor 5, 1000 Sofia, Bulgaria"_s},
        {30, u"T.C. Ziraat Bankasi - Sofia Branch"_s, u"19 Sveta Nedelya Square, 1000 Sofia, Bulgaria"_s},
        {31, u"Bulgarian National Bank"_s, u"1 Knyaz Alexander I Square, 1000 Sofia, Bulgaria"_s},
    };
    return banks;
}

} // namespace

// Steps 3, 4, 9, 31 and any number without a case return an empty list, so UpgradeSchema passes
// them without work. UpgradeSchema loops only up to DB_VERSION, so a case above that value never
// runs.
QList<TUpgradeStatement> UpgradeStep(int step)
{
    QList<TUpgradeStatement> s;
    switch (step) {
    case 1:
        // The follow-up puts every document that already exists into series 0, because the added
        // column starts as NULL.
        for (const QString &table : kDocumentTables)
            s.append({u"ALTER TABLE %1 ADD COLUMN numbers_id %2"_s.arg(table, kInteger),
                      {u"UPDATE %1 SET numbers_id = 0 WHERE numbers_id IS NULL"_s.arg(table)}});
        s.append(AddColumn(u"options"_s, u"db_version"_s, kInteger));
        break;
    case 2:
        s.append(AddColumn(u"proinvoices"_s, u"paid"_s, kInteger));
        break;
    case 3:
    case 4:
    case 9:
    case 31:
        // Only column types and lengths change here; SQLite keeps any value in any column.
        break;
    case 5:
        s.append(InsertUnit(320, u"Кубичен метър"_s, u"куб.м."_s));
        s.append(InsertUnit(506, u"Плътен кубичен метър"_s, u"пл.куб.м."_s));
        s.append(InsertUnit(508, u"Пространствен кубичен метър"_s, u"пр.куб.м."_s));
        break;
    case 6: {
        s.append(AddColumn(u"options"_s, u"english_on"_s, kInteger));
        s.append(AddColumn(u"options"_s, u"name_en"_s, kText));
        s.append(AddColumn(u"options"_s, u"company_place_en"_s, kText));
        s.append(AddColumn(u"options"_s, u"address_en"_s, kText));
        s.append(AddColumn(u"options"_s, u"face_en"_s, kText));
        s.append(AddColumn(u"options"_s, u"phone_en"_s, kText));
        // bankEn gets no follow-ups. The English values are attached to the address_en statement
        // instead, and that UPDATE sets both columns, so they are written only when the address_en
        // ALTER succeeded.
        TUpgradeStatement bankEn = AddColumn(u"banks"_s, u"bank_en"_s, kText);
        s.append(bankEn);
        TUpgradeStatement addressEn = AddColumn(u"banks"_s, u"address_en"_s, kText);
        // The English names are filled once, when the columns come; later edits are kept.
        for (const TBankEnglish &bank : BankEnglishNames())
            addressEn.followUps.append(u"UPDATE banks SET bank_en = %1, address_en = %2 WHERE id = %3"_s
                                           .arg(Quoted(bank.bank_en), Quoted(bank.address_en))
                                           .arg(bank.id));
        s.append(addressEn);
        break;
    }
    case 7:
        s.append(InsertUnit(315, u"Кутия"_s, u"кутия"_s));
        break;
    case 8:
        // Every existing options row starts with print_currency 0.
        s.append(AddColumn(u"options"_s, u"print_currency"_s, kInteger, u"0"_s));
        break;
    case 10:
        s.append(InsertUnit(334, u"Машино-смяна"_s, u"мсм."_s));
        break;
    case 11:
        // Step 11 seeds series 1 and 2, each with all four counters at 1. NOT EXISTS keeps the
        // counters of a series row that is already present.
        s.append(Plain(u"CREATE TABLE numbers (numbers INTEGER, invoice_number INTEGER, proinvoice_number INTEGER, "
                       "receipt_number INTEGER, protocol_number INTEGER)"_s));
        for (int series : {1, 2})
            s.append(Plain(u"INSERT INTO numbers (numbers, invoice_number, proinvoice_number, receipt_number, "
                           "protocol_number) SELECT %1, 1, 1, 1, 1 WHERE NOT EXISTS "
                           "(SELECT 1 FROM numbers WHERE numbers = %1)"_s.arg(series)));
        break;
    case 12:
        // These units arrive with Latin abbreviations. kUnitFixes lists both of them with exactly
        // these old values, so step 37 later turns them into Cyrillic unless the user changed
        // them.
        s.append(InsertUnit(40, u"Ар"_s, u"a"_s));
        s.append(InsertUnit(660, u"Хектар"_s, u"ha"_s));
        break;
    case 13:
        s.append(Plain(u"CREATE TABLE `groups` (id INTEGER PRIMARY KEY AUTOINCREMENT, group_name %1)"_s.arg(kText)));
        // Every article that already exists starts with group_id 0.
        s.append(AddColumn(u"articles"_s, u"group_id"_s, kReal, u"0"_s));
        for (const QString &table : {u"invoices"_s, u"proinvoices"_s, u"protocols"_s, u"receipts"_s})
            s.append(AddColumn(table, u"group_ids"_s, kText));
        s.append(AddColumn(u"accounts"_s, u"notes"_s, kText));
        s.append(InsertUnit(680, u"Хиляда литра"_s, u"хил. л."_s));
        s.append(Plain(u"UPDATE banks SET bic = 'UBBSBGSF' WHERE id = 10"_s));
        break;
    case 14:
        s.append(AddColumn(u"invoices"_s, u"pay_until_str"_s, kText));
        s.append(AddColumn(u"proinvoices"_s, u"pay_until_str"_s, kText));
        break;
    case 15:
        s.append(Plain(u"CREATE TABLE payment_documents (id INTEGER PRIMARY KEY AUTOINCREMENT, document_type INTEGER, "
                       "bank %1, office %1, address %1, date_send TEXT, date_from TEXT, date_to TEXT, date_start TEXT, "
                       "client_name %1, client_iban %1, client_foreigner INTEGER, client_eik %1, client_payment %1, "
                       "company_name %1, company_foreigner INTEGER, company_eik %1, company_iban %1, company_phone %1, "
                       "company_payment %1, document_sum REAL, document_currency INTEGER, reason %1, notes %1, "
                       "bank_tax INTEGER, payment_system INTEGER)"_s.arg(kText)));
        s.append(Plain(u"CREATE TABLE offices (id INTEGER PRIMARY KEY AUTOINCREMENT, bank_id INTEGER, place %1, "
                       "name %1, address %1)"_s.arg(kText)));
        s.append(Plain(u"DELETE FROM banks WHERE id = 26"_s));
        s.append(InsertUnit(495, u"Мото час"_s, u"мото-час"_s));
        break;
    case 16:
        s.append(Plain(u"CREATE TABLE store (id INTEGER PRIMARY KEY AUTOINCREMENT, article_id INTEGER, "
                       "operation INTEGER, quantity REAL, added TEXT, doc_id INTEGER, doc_type INTEGER, "
                       "doc_number REAL, price_base REAL, price REAL, gain REAL, notes %1)"_s.arg(kText)));
        for (const QString &table : kRowTables)
            s.append(AddColumn(table, u"article_id"_s, kInteger, u"0"_s));
        for (const QString &table : {u"invoices"_s, u"receipts"_s, u"protocols"_s})
            s.append(AddColumn(table, u"paid"_s, kInteger, u"1"_s));
        s.append(AddColumn(u"articles"_s, u"service"_s, kInteger, u"0"_s));
        // The initial value is a column name, so the follow-up copies each article's current price
        // into price_base (UPDATE articles SET price_base = price).
        s.append(AddColumn(u"articles"_s, u"price_base"_s, kReal, u"price"_s));
        s.append(AddColumn(u"articles"_s, u"current_quantity"_s, kReal, u"0"_s));
        s.append(AddColumn(u"articles"_s, u"critical_quantity"_s, kReal, u"0"_s));
        s.append(Plain(u"CREATE TABLE texts (id INTEGER PRIMARY KEY AUTOINCREMENT, name %1, description %1, "
                       "text_type INTEGER, checked INTEGER)"_s.arg(kText)));
        s.append(AddColumn(u"articles"_s, u"price_retail"_s, kReal));
        s.append(AddColumn(u"articles"_s, u"notes"_s, kText));
        for (const QString &table : kRowTables)
            s.append(AddColumn(table, u"price_retail"_s, kReal));
        for (const QString &table : kDocumentTables) {
            s.append(AddColumn(table, u"retail_sum_all"_s, kReal));
            s.append(AddColumn(table, u"retail_dds"_s, kReal));
            s.append(AddColumn(table, u"retail_sum_dds"_s, kReal));
        }
        s.append(InsertUnit(595, u"Торба"_s, u"торба"_s));
        break;
    case 17:
        s.append(AddColumn(u"store"_s, u"discount"_s, kReal, u"0"_s));
        break;
    case 18:
        // Step 18 rewrites row 6 in place, and step 27 rewrites it again, so a file older than
        // step 18 goes through both and ends with step 27's values.
        s.append(Plain(u"UPDATE banks SET bank = '\"Креди Агрикол България\" ЕАД', "
                       "address = '1000 София, Бул.\"Княгиня Мария Луиза\" №2, ет.5', "
                       "bank_en = 'Credit Agricole Bulgaria', "
                       "address_en = '2, Kniaginia Maria Louiza Blvd., fl.5, 1000 Sofia, Bulgaria' WHERE id = 6"_s));
        break;
    case 19:
        s.append(InsertUnit(497, u"Нощ"_s, u"нощ"_s));
        s.append(InsertUnit(498, u"Нощувка"_s, u"нощувка"_s));
        break;
    case 20:
        s.append(InsertUnit(700, u"Чифт"_s, u"чифт"_s));
        // The insert adds bank 32 only when that id is absent, and gives it the three-letter
        // iban_start. kBank32CodeFix in step 33 later changes that value only if it is still
        // unchanged.
        s.append(Plain(u"INSERT INTO banks (id, bank, bank_en, bic, filename, iban_start, address, address_en) "
                       "SELECT 32, 'Ти Би Ай Банк EАД', 'TBI Bank EAD', 'TBIBBGSF', 'tbi', 'TBI', "
                       "'1421 София, ул. Димитър Хаджикоцев № 52-54', '1421 Sofia, 52-54 Dimitar Hadjikocev Str.' "
                       "WHERE NOT EXISTS (SELECT 1 FROM banks WHERE id = 32)"_s));
        break;
    case 21:
        s.append(AddColumn(u"store"_s, u"unpaid"_s, kInteger, u"0"_s));
        break;
    case 22:
        for (const QString &table : kDocumentTables)
            s.append(AddColumn(table, u"currency_fixing_eur"_s, kReal, u"1.95583"_s));
        break;
    case 23:
        for (const QString &table : kRowTables)
            s.append(AddColumn(table, u"discount"_s, kReal, u"0"_s));
        break;
    case 24:
        s.append(AddColumn(u"articles"_s, u"barcode"_s, kText));
        break;
    case 25:
        s.append(Plain(u"CREATE TABLE suppliers (id INTEGER PRIMARY KEY AUTOINCREMENT, supplier_name %1)"_s.arg(kText)));
        s.append(AddColumn(u"articles"_s, u"supplier_id"_s, kReal, u"0"_s));
        s.append(InsertUnit(705, u"Човеко часове"_s, u"чов.час."_s));
        break;
    case 26:
        s.append(AddColumn(u"store"_s, u"supplier_id"_s, kReal, u"0"_s));
        s.append(AddColumn(u"articles"_s, u"price_agg"_s, kReal, u"0"_s));
        break;
    case 27:
        s.append(AddColumn(u"clients"_s, u"group_id"_s, kReal, u"0"_s));
        // The bank's own codes come with its name, so IBAN look-ups find the bank it now is.
        s.append(Plain(u"UPDATE banks SET bank = 'Търговска банка Виктория ЕАД', site = NULL, "
                       "bank_en = 'TB Victoria', bic = 'BINVBGSF', iban_start = 'BINV9480' WHERE id = 6"_s));
        break;
    case 28:
        // "No group" became -1; clients already put into a group keep it.
        s.append(Plain(u"UPDATE clients SET group_id = -1 WHERE group_id = 0 OR group_id IS NULL"_s));
        s.append(InsertUnit(592, u"Тонкилометър"_s, u"ткм"_s));
        break;
    case 29:
        s.append(InsertUnit(313, u"Комплект"_s, u"компл."_s));
        break;
    case 30:
        s.append(InsertUnit(338, u"Мегаватчас"_s, u"MWh"_s));
        s.append(InsertUnit(75, u"Връзка"_s, u"вр."_s));
        break;
    case 32:
        // Every document written so far was in leva, and so is the company until it changes over.
        for (const QString &table : kDocumentTables)
            s.append(AddColumn(table, u"currency"_s, kCurrencyColumn, u"'BGN'"_s));
        s.append(AddColumn(u"options"_s, u"currency"_s, kCurrencyColumn, u"'BGN'"_s));
        // Existing options rows start with print_leva 0.
        s.append(AddColumn(u"options"_s, u"print_leva"_s, kInteger, u"0"_s));
        break;
    case 33:
        s.append(Plain(kBank32CodeFix));
        break;
    case 34:
        // E-invoices beside the PDF: the company's switch and each client's wish.
        s.append(AddColumn(u"options"_s, u"einvoice_xml"_s, kInteger, u"0"_s));
        s.append(AddColumn(u"clients"_s, u"einvoice"_s, kInteger, u"0"_s));
        break;
    case 35:
        // Every note so far was meant to move its goods; the ledger is written again from the
        // documents once, by the rules above this layer (ledger_version 0 asks for it).
        s.append(AddColumn(u"invoices"_s, u"returns_goods"_s, kInteger + u" DEFAULT 1"_s, u"1"_s));
        s.append(AddColumn(u"options"_s, u"ledger_version"_s, kInteger + u" DEFAULT 1"_s, u"0"_s));
        break;
    case 36:
        // The buyer's country and each zero-VAT reason's e-invoice category. Rows written before
        // stay empty: the country then follows the VAT number's prefix (Bulgaria without one).
        s.append(AddColumn(u"clients"_s, u"country"_s, kText));
        for (const QString &table : kDocumentTables)
            s.append(AddColumn(table, u"cl_country"_s, kText));
        s.append(AddColumn(u"options"_s, u"null_value_categories"_s, kText));
        break;
    case 37:
        // Step 37 wraps each abbreviation UPDATE as a plain statement. The WHERE clause of each
        // one keeps the step harmless on rows already changed.
        for (const QString &sql : UnitAbbreviationFixes())
            s.append(Plain(sql));
        break;
    // Any other step number yields an empty list.
    default:
        break;
    }
    return s;
}

namespace {

// The hook is null until SetDataUpgrade is called, and while it is null RunDataUpgrade does
// nothing.
TDataUpgrade dataUpgrade = nullptr;

} // namespace

// Replaces any earlier hook; passing nullptr switches the data upgrade off.
void SetDataUpgrade(TDataUpgrade upgrade)
{
    dataUpgrade = upgrade;
}

// Calls the hook only when one is set. Nothing here catches, so anything the hook raises reaches
// the caller.
void RunDataUpgrade(TDB &db)
{
    if (dataUpgrade)
        dataUpgrade(db);
}

// The missing-column test matches both the SQLite text "no such column" and the MySQL text
// "Unknown column", ignoring case. A file made before step 1 therefore reads as version 0, and
// UpgradeSchema starts at step 1.
int ReadSchemaVersion(TDB &db)
{
    try {
        db.Query.Open(u"SELECT db_version FROM options"_s, true);
    } catch (const EDatabaseError &e) {
        if (e.Message().contains(u"no such column"_s, Qt::CaseInsensitive)
            || e.Message().contains(u"Unknown column"_s, Qt::CaseInsensitive))
            return 0;
        // Every other database error is rethrown unchanged.
        throw;
    }
    const int version = int(db.Query.FieldAsInteger(u"db_version"_s));
    db.Query.Close();
    return version;
}

// Example: with a version of 35 and DB_VERSION 37, steps 36 and 37 run. When version is already
// DB_VERSION, no step runs and only db_version is written again.
void UpgradeSchema(TDB &db, int version)
{
    // Everything is committed together by the Commit at the end. An exception from a follow-up
    // script or from SetOptions leaves this function before Commit is reached.
    TTransaction transaction(db);
    for (int step = version + 1; step <= DB_VERSION; ++step) {
        for (const TUpgradeStatement &statement : UpgradeStep(step)) {
            try {
                // When the main statement fails, for example an ALTER for a column the file
                // already has, the error is logged and its follow-ups are skipped, so existing
                // data is not refilled. Errors inside the follow-ups are not caught here and end
                // the upgrade.
                db.AuxQuery.Execute(statement.sql);
            } catch (const EDatabaseError &e) {
                Log.Write(e.Message());
                continue;
            }
            db.ExecuteScript(statement.followUps);
        }
    }
    // DB_VERSION is recorded only after every step has run, inside the same transaction.
    SetOptions(db, {u"db_version"_s}, {DB_VERSION}, {TFieldType::ftInteger});
    transaction.Commit();
}

namespace {

// Counts matching columns of the current database (DATABASE()). Names are lower-cased on both
// sides, so a table whose name differs in case from the code's still matches.
bool ServerHasColumn(TDB &db, const QString &table, const QString &column)
{
    TQuery q(db);
    q.SetSQL(u"SELECT COUNT(*) AS n FROM information_schema.columns WHERE (table_schema = DATABASE()) AND "
             "(LOWER(table_name) = :t) AND (LOWER(column_name) = :c)"_s);
    q.SetParam(u"t"_s, table.toLower());
    q.SetParam(u"c"_s, column.toLower());
    q.Open();
    return q.FieldAsInteger(u"n"_s) > 0;
}

} // namespace

// Returns at once on any connection that is not MySQL. Example: a database that lacks only
// clients.country and the four cl_country columns gets five ALTERs, and the upgrade line is logged
// once.
void UpgradeServerSchema(TDB &db)
{
    if (!db.IsMySQL())
        return;
    struct TServerColumn
    {
        QString table;
        QString column;
        QString definition;
    };
    QList<TServerColumn> wanted;
    // These are the columns of local steps 32 to 36, with server types. Every column name here
    // must also appear in the IN list of the query below, or it would be seen as missing and added
    // again on each call.
    for (const QString &table : kDocumentTables)
        wanted.append({table, u"currency"_s, u"VARCHAR(3) NOT NULL DEFAULT 'BGN'"_s});
    wanted.append({u"options"_s, u"currency"_s, u"VARCHAR(3) NOT NULL DEFAULT 'BGN'"_s});
    wanted.append({u"options"_s, u"print_leva"_s, u"SMALLINT DEFAULT 0"_s});
    wanted.append({u"options"_s, u"einvoice_xml"_s, u"SMALLINT DEFAULT 0"_s});
    wanted.append({u"clients"_s, u"einvoice"_s, u"SMALLINT DEFAULT 0"_s});
    wanted.append({u"invoices"_s, u"returns_goods"_s, u"SMALLINT DEFAULT 1"_s});
    wanted.append({u"options"_s, u"ledger_version"_s, u"SMALLINT DEFAULT 1"_s});
    wanted.append({u"clients"_s, u"country"_s, u"VARCHAR(2)"_s});
    for (const QString &table : kDocumentTables)
        wanted.append({table, u"cl_country"_s, u"VARCHAR(2)"_s});
    wanted.append({u"options"_s, u"null_value_categories"_s, u"TEXT"_s});

    // The keys of present are lower-case "table.column" strings, and wanted is compared as
    // written, so entries in wanted must be lower case.
    QSet<QString> present;
    TQuery q(db);
    q.Open(u"SELECT LOWER(table_name) AS t, LOWER(column_name) AS c FROM information_schema.columns "
           "WHERE (table_schema = DATABASE()) AND (LOWER(column_name) IN ('currency', 'print_leva', 'einvoice_xml', "
           "'einvoice', 'returns_goods', 'ledger_version', 'country', 'cl_country', "
           "'null_value_categories'))"_s);
    for (; !q.Eof(); q.Next())
        present.insert(q.FieldAsString(u"t"_s) + u'.' + q.FieldAsString(u"c"_s));
    q.Close();

    bool changed = false;
    // announce logs the upgrade message only on the first change and marks changed, so db_version
    // is raised at the end.
    const auto announce = [&changed] {
        if (!changed)
            Log.Write(u"Ъпдейт на база данни. Нова версия: %1"_s.arg(DB_VERSION_TEXT));
        changed = true;
    };
    for (const TServerColumn &c : wanted) {
        if (present.contains(c.table + u'.' + c.column))
            continue;
        announce();
        try {
            // An ALTER with a DEFAULT fills existing rows at once. Only a newly added
            // ledger_version is then set to 0, which asks the data upgrade for one rewrite while
            // DEFAULT 1 covers rows added later. When the ALTER fails, ServerHasColumn checks
            // again, and the error is swallowed only if the column now exists.
            db.ExecuteSQL(u"ALTER TABLE %1 ADD COLUMN %2 %3"_s.arg(c.table, c.column, c.definition));
            // A database older than the column asks for the ledger to be written again.
            if (c.column == u"ledger_version"_s)
                db.ExecuteSQL(u"UPDATE options SET ledger_version = 0"_s);
        } catch (const EDatabaseError &) {
            // information_schema is read without waiting for another desk's schema change (a
            // restore renaming every table): the column may have come with it meanwhile.
            if (!ServerHasColumn(db, c.table, c.column))
                throw;
        }
    }
    // Changes of data, unlike columns, cannot be seen: the recorded version tells.
    q.Open(u"SELECT db_version FROM options"_s);
    // This is the version recorded before this call raises it. Example: a database recorded at 32
    // gets both the bank-code update and the unit updates; one recorded at 35 gets only the unit
    // updates.
    const qint64 version = q.FieldAsInteger(u"db_version"_s);
    q.Close();
    // The bank-code update re-runs safely because its WHERE leaves any code the user changed as it
    // is.
    if (version < 33) {
        announce();
        db.ExecuteSQL(kBank32CodeFix);
    }
    if (version < 37) {
        announce();
        db.ExecuteScript(UnitAbbreviationFixes());
    }
    // The version is written only when something changed, and only over a NULL or lower value, so
    // a database recorded above DB_VERSION is never lowered.
    if (changed)
        db.ExecuteSQL(u"UPDATE options SET db_version = %1 WHERE (db_version IS NULL) OR (db_version < %1)"_s.arg(DB_VERSION));
}
