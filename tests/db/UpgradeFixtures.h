#pragma once

#include <utility>

// Company files as older releases left them, written out table by table.

// Version 0: before the first upgrade step (no numbering series, store, texts, groups,
// suppliers, offices or payment documents; no db_version column).
inline const char *const kVersion0Schema = R"sql(
CREATE TABLE accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, bank_id INTEGER, iban TEXT, choose_date TEXT);
CREATE TABLE articles (id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT, name TEXT, measure_id INTEGER, choose_date TEXT, price REAL);
CREATE TABLE banks (id INTEGER PRIMARY KEY AUTOINCREMENT, bank TEXT, bic TEXT, filename TEXT, iban_start TEXT, additional TEXT, address TEXT, site TEXT);
CREATE TABLE clients (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, place TEXT, address TEXT, address_mail TEXT, dds TEXT, eik TEXT, face TEXT, receiver TEXT, mail TEXT, phone TEXT, notes TEXT, iban TEXT, choose_date TEXT);
CREATE TABLE creators (id INTEGER PRIMARY KEY AUTOINCREMENT, creator TEXT);
CREATE TABLE faces (id INTEGER PRIMARY KEY AUTOINCREMENT, face TEXT);
CREATE TABLE places (id INTEGER PRIMARY KEY AUTOINCREMENT, place TEXT);
CREATE TABLE measures (measure_id INTEGER);
CREATE TABLE measures_base (measure_id INTEGER, measure TEXT, abbrev_bg TEXT);
CREATE TABLE options (name TEXT, company_place TEXT, address TEXT, address_mail TEXT, dds TEXT, mail TEXT, mail_accounter TEXT, phone TEXT, gsm TEXT, dds_percent INTEGER, creator TEXT, invoice_number REAL, proinvoice_number REAL, receipt_number REAL, protocol_number REAL, place TEXT, measure_id INTEGER, payment_method INTEGER, account_id INTEGER, invoice_rows INTEGER, proinvoice_rows INTEGER, receipt_rows INTEGER, protocol_rows INTEGER, protocol_type INTEGER, logo_file TEXT, null_values TEXT, rep_invoices INTEGER, rep_invoices_credit INTEGER, rep_invoices_debit INTEGER, rep_proinvoices INTEGER, rep_receipts INTEGER, rep_protocols INTEGER, rep_period INTEGER, rep_client_id INTEGER, rep_payment_cash INTEGER, rep_payment_bank INTEGER, rep_sum_from INTEGER, rep_sum_to INTEGER, face TEXT);
CREATE TABLE invoices (id INTEGER PRIMARY KEY AUTOINCREMENT, doc_number REAL, doc_kind INTEGER, doc_date TEXT, proinvoice_number REAL, proinvoice_date TEXT, event_date TEXT, place TEXT, cl_id INTEGER, cl_name TEXT, cl_place TEXT, cl_address TEXT, cl_eik TEXT, cl_dds TEXT, cl_face TEXT, cl_phone TEXT, face TEXT, reason TEXT, sum_all REAL, dds_percent INTEGER, dds REAL, sum_dds REAL, payment_method_id INTEGER, account_id INTEGER, receiver TEXT, creator TEXT, iban TEXT, bank_id INTEGER, bank TEXT, bic TEXT, pay_until INTEGER, anul INTEGER, added TEXT, null_value TEXT, payment_note TEXT);
CREATE TABLE proinvoices (id INTEGER PRIMARY KEY AUTOINCREMENT, doc_number REAL, doc_date TEXT, event_date TEXT, place TEXT, cl_id INTEGER, cl_name TEXT, cl_place TEXT, cl_address TEXT, cl_eik TEXT, cl_dds TEXT, cl_face TEXT, cl_phone TEXT, face TEXT, reason TEXT, sum_all REAL, dds_percent INTEGER, dds REAL, sum_dds REAL, payment_method_id INTEGER, account_id INTEGER, receiver TEXT, creator TEXT, iban TEXT, bank_id INTEGER, bank TEXT, bic TEXT, pay_until INTEGER, anul INTEGER, added TEXT, null_value TEXT, payment_note TEXT);
CREATE TABLE receipts (id INTEGER PRIMARY KEY AUTOINCREMENT, doc_number REAL, doc_date TEXT, place TEXT, cl_id INTEGER, cl_name TEXT, cl_place TEXT, cl_address TEXT, cl_eik TEXT, cl_dds TEXT, cl_face TEXT, cl_phone TEXT, face TEXT, reason TEXT, sum_all REAL, dds_percent INTEGER, dds REAL, sum_dds REAL, receiver TEXT, creator TEXT, anul INTEGER, added TEXT, null_value TEXT, payment_note TEXT);
CREATE TABLE protocols (id INTEGER PRIMARY KEY AUTOINCREMENT, doc_number REAL, doc_date TEXT, place TEXT, cl_id INTEGER, cl_name TEXT, cl_place TEXT, cl_address TEXT, cl_eik TEXT, cl_dds TEXT, cl_face TEXT, cl_phone TEXT, face TEXT, reason TEXT, sum_all REAL, dds_percent INTEGER, dds REAL, sum_dds REAL, receiver TEXT, creator TEXT, anul INTEGER, added TEXT, null_value TEXT, payment_note TEXT);
CREATE TABLE invoice_rows (doc_id INTEGER, row_index INTEGER, quantity REAL, price REAL, article_name TEXT, measure_id INTEGER);
CREATE TABLE proinvoice_rows (doc_id INTEGER, row_index INTEGER, quantity REAL, price REAL, article_name TEXT, measure_id INTEGER);
CREATE TABLE receipt_rows (doc_id INTEGER, row_index INTEGER, quantity REAL, price REAL, article_name TEXT, measure_id INTEGER);
CREATE TABLE protocol_rows (doc_id INTEGER, row_index INTEGER, quantity REAL, price REAL, article_name TEXT, measure_id INTEGER);
INSERT INTO options (dds_percent, invoice_number, proinvoice_number, receipt_number, protocol_number, measure_id, rep_invoices, rep_invoices_credit, rep_invoices_debit, rep_proinvoices, rep_receipts, rep_protocols, rep_period, rep_payment_cash, rep_payment_bank, rep_sum_from, rep_sum_to, name) VALUES (20, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 5, 'Стара фирма');
INSERT INTO banks (id, bank, bic, iban_start, address) VALUES (6, '"Емпорики Банк - България" ЕАД', 'EMPOBGSF', 'EMPO9270', '1606 София, ул. "Лайош Кошут" № 4');
INSERT INTO banks (id, bank, bic, iban_start, address) VALUES (26, '"Банк Леуми - клон София"', 'LUMIBGSF', 'LUMI', '1303 София, ул. "Позитано" № 9');
INSERT INTO articles (code, name, measure_id, price) VALUES ('A1', 'Ябълки', 290, 2.5);
INSERT INTO clients (name) VALUES ('Клиент');
INSERT INTO invoices (doc_number, doc_date, sum_dds) VALUES (1, '2008-05-04', 120);
INSERT INTO proinvoices (doc_number, doc_date, sum_dds) VALUES (1, '2008-05-04', 60);
INSERT INTO invoice_rows (doc_id, row_index, quantity, price, article_name, measure_id) VALUES (1, 0, 40, 2.5, 'Ябълки', 290)
)sql";

// The units that steps 5 to 30 add; a version 0 file has every other unit of the seed.
inline const int kUnitsAddedByUpgrades[] = {320, 506, 508, 315, 334, 40, 660, 680, 495, 595,
                                            497, 498, 700, 705, 592, 313, 338, 75};

// Steps 1 to 10 on top of version 0, with a numbers table that a half-finished step 11 left.
inline const char *const kVersion10Delta = R"sql(
ALTER TABLE invoices ADD COLUMN numbers_id INTEGER;
ALTER TABLE proinvoices ADD COLUMN numbers_id INTEGER;
ALTER TABLE receipts ADD COLUMN numbers_id INTEGER;
ALTER TABLE protocols ADD COLUMN numbers_id INTEGER;
UPDATE invoices SET numbers_id = 0;
UPDATE proinvoices SET numbers_id = 0;
ALTER TABLE options ADD COLUMN db_version INTEGER;
ALTER TABLE proinvoices ADD COLUMN paid INTEGER;
INSERT INTO measures_base VALUES (320, 'Кубичен метър', 'куб.м.');
INSERT INTO measures_base VALUES (506, 'Плътен кубичен метър', 'пл.куб.м.');
INSERT INTO measures_base VALUES (508, 'Пространствен кубичен метър', 'пр.куб.м.');
ALTER TABLE options ADD COLUMN english_on INTEGER;
ALTER TABLE options ADD COLUMN name_en TEXT;
ALTER TABLE options ADD COLUMN company_place_en TEXT;
ALTER TABLE options ADD COLUMN address_en TEXT;
ALTER TABLE options ADD COLUMN face_en TEXT;
ALTER TABLE options ADD COLUMN phone_en TEXT;
ALTER TABLE banks ADD COLUMN bank_en TEXT;
ALTER TABLE banks ADD COLUMN address_en TEXT;
UPDATE banks SET bank_en = 'Emporiki Bank - Bulgaria', address_en = '4 Layosh Koshut Str., 1606 Sofia, Bulgaria' WHERE id = 6;
INSERT INTO measures_base VALUES (315, 'Кутия', 'кутия');
ALTER TABLE options ADD COLUMN print_currency INTEGER;
UPDATE options SET print_currency = 0;
INSERT INTO measures_base VALUES (334, 'Машино-смяна', 'мсм.');
CREATE TABLE numbers (numbers INTEGER, invoice_number INTEGER, proinvoice_number INTEGER, receipt_number INTEGER, protocol_number INTEGER);
INSERT INTO numbers VALUES (1, 1, 1, 1, 1);
UPDATE options SET db_version = 10
)sql";

// The unit abbreviations that the seed had up to version 36, where version 37 corrected them.
inline const std::pair<int, const char *> kUnitAbbreviationsBefore37[] = {
    {10, "acre"}, {30, "liquid U.S. gallon"}, {40, "a"}, {50, "barrel"}, {82, "GB"}, {110, "гр."},
    {150, "da"}, {160, "EB"}, {164, "ZB"}, {170, "Imperial gallon"}, {200, "YB"}, {230, "km2"}, {250, "m2"},
    {260, "KB"}, {270, "kWh"}, {290, "kg"}, {310, "km"}, {320, "куб.м."}, {330, "l"}, {336, "MB"},
    {338, "MWh"}, {350, "m"}, {370, "mg"}, {390, "µm"}, {410, "mile"}, {450, "мл."}, {470, "мм."},
    {490, "мг."}, {505, "PB"}, {510, "cg"}, {530, "сл."}, {550, "cm"}, {570, "s"}, {580, "TB"}, {590, "t"},
    {610, "oz"}, {630, "lb"}, {650, "foot"}, {660, "ha"}, {670, "hl"}, {690, "h"}, {710, "yard"},
};
