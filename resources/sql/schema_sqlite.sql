-- The tables of a company database, local (SQLite) form. Dates are text "yyyy-MM-dd HH:mm:ss".
-- Statements end with ";" at the end of a line.

CREATE TABLE accounts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  bank_id INTEGER,
  iban TEXT,
  choose_date TEXT,
  notes TEXT
);

CREATE TABLE articles (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  code TEXT,
  name TEXT,
  measure_id INTEGER,
  choose_date TEXT,
  group_id REAL,
  service INTEGER,
  price_base REAL,
  current_quantity REAL,
  critical_quantity REAL,
  price_retail REAL,
  notes TEXT,
  price REAL,
  barcode TEXT,
  supplier_id REAL,
  price_agg REAL
);

CREATE TABLE banks (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  bank TEXT,
  bank_en TEXT,
  bic TEXT,
  filename TEXT,
  iban_start TEXT,
  additional TEXT,
  address TEXT,
  address_en TEXT,
  site TEXT
);

CREATE TABLE offices (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  bank_id INTEGER,
  place TEXT,
  name TEXT,
  address TEXT
);

CREATE TABLE clients (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT,
  place TEXT,
  address TEXT,
  address_mail TEXT,
  dds TEXT,
  eik TEXT,
  face TEXT,
  receiver TEXT,
  mail TEXT,
  phone TEXT,
  notes TEXT,
  iban TEXT,
  choose_date TEXT,
  group_id REAL,
  einvoice INTEGER DEFAULT 0,
  country TEXT
);

CREATE TABLE creators (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  creator TEXT
);

CREATE TABLE faces (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  face TEXT
);

CREATE TABLE places (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  place TEXT
);

CREATE TABLE `groups` (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  group_name TEXT
);

CREATE TABLE suppliers (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  supplier_name TEXT
);

CREATE TABLE texts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT,
  text_type INTEGER,
  checked INTEGER,
  description TEXT
);

CREATE TABLE measures (
  measure_id INTEGER
);

CREATE TABLE measures_base (
  measure_id INTEGER,
  measure TEXT,
  abbrev_bg TEXT
);

CREATE TABLE numbers (
  numbers INTEGER,
  invoice_number INTEGER,
  proinvoice_number INTEGER,
  receipt_number INTEGER,
  protocol_number INTEGER
);

CREATE TABLE options (
  name TEXT,
  company_place TEXT,
  address TEXT,
  address_mail TEXT,
  dds TEXT,
  mail TEXT,
  mail_accounter TEXT,
  phone TEXT,
  gsm TEXT,
  dds_percent INTEGER,
  creator TEXT,
  invoice_number REAL,
  proinvoice_number REAL,
  receipt_number REAL,
  protocol_number REAL,
  place TEXT,
  measure_id INTEGER,
  payment_method INTEGER,
  account_id INTEGER,
  invoice_rows INTEGER,
  proinvoice_rows INTEGER,
  receipt_rows INTEGER,
  protocol_rows INTEGER,
  protocol_type INTEGER,
  logo_file TEXT,
  null_values TEXT,
  rep_invoices INTEGER,
  rep_invoices_credit INTEGER,
  rep_invoices_debit INTEGER,
  rep_proinvoices INTEGER,
  rep_receipts INTEGER,
  rep_protocols INTEGER,
  rep_period INTEGER,
  rep_client_id INTEGER,
  rep_payment_cash INTEGER,
  rep_payment_bank INTEGER,
  rep_sum_from INTEGER,
  rep_sum_to INTEGER,
  db_version INTEGER,
  english_on INTEGER,
  name_en TEXT,
  company_place_en TEXT,
  address_en TEXT,
  face_en TEXT,
  phone_en TEXT,
  print_currency INTEGER,
  face TEXT,
  currency TEXT NOT NULL DEFAULT 'BGN',
  print_leva INTEGER DEFAULT 0,
  einvoice_xml INTEGER DEFAULT 0,
  ledger_version INTEGER DEFAULT 1,
  null_value_categories TEXT
);

CREATE TABLE invoices (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  numbers_id INTEGER,
  doc_number REAL,
  doc_kind INTEGER,
  doc_date TEXT,
  proinvoice_number REAL,
  proinvoice_date TEXT,
  event_date TEXT,
  place TEXT,
  cl_id INTEGER,
  cl_name TEXT,
  cl_place TEXT,
  cl_address TEXT,
  cl_eik TEXT,
  cl_dds TEXT,
  cl_face TEXT,
  cl_phone TEXT,
  face TEXT,
  reason TEXT,
  sum_all REAL,
  dds_percent INTEGER,
  dds REAL,
  sum_dds REAL,
  payment_method_id INTEGER,
  account_id INTEGER,
  receiver TEXT,
  creator TEXT,
  iban TEXT,
  bank_id INTEGER,
  bank TEXT,
  bic TEXT,
  pay_until INTEGER,
  anul INTEGER,
  added TEXT,
  group_ids TEXT,
  pay_until_str TEXT,
  paid INTEGER,
  retail_sum_all REAL,
  retail_dds REAL,
  retail_sum_dds REAL,
  null_value TEXT,
  currency_fixing_eur REAL,
  payment_note TEXT,
  currency TEXT NOT NULL DEFAULT 'BGN',
  returns_goods INTEGER DEFAULT 1,
  cl_country TEXT
);

CREATE TABLE proinvoices (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  numbers_id INTEGER,
  doc_number REAL,
  doc_date TEXT,
  event_date TEXT,
  place TEXT,
  cl_id INTEGER,
  cl_name TEXT,
  cl_place TEXT,
  cl_address TEXT,
  cl_eik TEXT,
  cl_dds TEXT,
  cl_face TEXT,
  cl_phone TEXT,
  face TEXT,
  reason TEXT,
  sum_all REAL,
  dds_percent INTEGER,
  dds REAL,
  sum_dds REAL,
  payment_method_id INTEGER,
  account_id INTEGER,
  receiver TEXT,
  creator TEXT,
  iban TEXT,
  bank_id INTEGER,
  bank TEXT,
  bic TEXT,
  pay_until INTEGER,
  anul INTEGER,
  added TEXT,
  group_ids TEXT,
  pay_until_str TEXT,
  paid INTEGER,
  retail_sum_all REAL,
  retail_dds REAL,
  retail_sum_dds REAL,
  null_value TEXT,
  currency_fixing_eur REAL,
  payment_note TEXT,
  currency TEXT NOT NULL DEFAULT 'BGN',
  cl_country TEXT
);

CREATE TABLE receipts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  numbers_id INTEGER,
  doc_number REAL,
  doc_date TEXT,
  place TEXT,
  cl_id INTEGER,
  cl_name TEXT,
  cl_place TEXT,
  cl_address TEXT,
  cl_eik TEXT,
  cl_dds TEXT,
  cl_face TEXT,
  cl_phone TEXT,
  face TEXT,
  reason TEXT,
  sum_all REAL,
  dds_percent INTEGER,
  dds REAL,
  sum_dds REAL,
  receiver TEXT,
  creator TEXT,
  anul INTEGER,
  added TEXT,
  group_ids TEXT,
  paid INTEGER,
  retail_sum_all REAL,
  retail_dds REAL,
  retail_sum_dds REAL,
  null_value TEXT,
  currency_fixing_eur REAL,
  payment_note TEXT,
  currency TEXT NOT NULL DEFAULT 'BGN',
  cl_country TEXT
);

CREATE TABLE protocols (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  numbers_id INTEGER,
  doc_number REAL,
  doc_date TEXT,
  place TEXT,
  cl_id INTEGER,
  cl_name TEXT,
  cl_place TEXT,
  cl_address TEXT,
  cl_eik TEXT,
  cl_dds TEXT,
  cl_face TEXT,
  cl_phone TEXT,
  face TEXT,
  reason TEXT,
  sum_all REAL,
  dds_percent INTEGER,
  dds REAL,
  sum_dds REAL,
  receiver TEXT,
  creator TEXT,
  anul INTEGER,
  added TEXT,
  group_ids TEXT,
  paid INTEGER,
  retail_sum_all REAL,
  retail_dds REAL,
  retail_sum_dds REAL,
  null_value TEXT,
  currency_fixing_eur REAL,
  payment_note TEXT,
  currency TEXT NOT NULL DEFAULT 'BGN',
  cl_country TEXT
);

CREATE TABLE invoice_rows (
  doc_id INTEGER,
  row_index INTEGER,
  quantity REAL,
  price REAL,
  article_id INTEGER,
  price_retail REAL,
  article_name TEXT,
  discount REAL,
  measure_id INTEGER
);

CREATE TABLE proinvoice_rows (
  doc_id INTEGER,
  row_index INTEGER,
  quantity REAL,
  price REAL,
  article_id INTEGER,
  price_retail REAL,
  article_name TEXT,
  discount REAL,
  measure_id INTEGER
);

CREATE TABLE receipt_rows (
  doc_id INTEGER,
  row_index INTEGER,
  quantity REAL,
  price REAL,
  article_id INTEGER,
  price_retail REAL,
  article_name TEXT,
  discount REAL,
  measure_id INTEGER
);

CREATE TABLE protocol_rows (
  doc_id INTEGER,
  row_index INTEGER,
  quantity REAL,
  price REAL,
  article_id INTEGER,
  price_retail REAL,
  article_name TEXT,
  discount REAL,
  measure_id INTEGER
);

CREATE TABLE store (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  article_id INTEGER,
  operation INTEGER,
  quantity REAL,
  added TEXT,
  doc_id INTEGER,
  doc_type INTEGER,
  doc_number REAL,
  price_base REAL,
  price REAL,
  gain REAL,
  notes TEXT,
  discount REAL,
  unpaid INTEGER,
  supplier_id REAL
);

CREATE TABLE payment_documents (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  document_type INTEGER,
  bank TEXT,
  office TEXT,
  address TEXT,
  date_send TEXT,
  date_from TEXT,
  date_to TEXT,
  date_start TEXT,
  client_name TEXT,
  client_iban TEXT,
  client_foreigner INTEGER,
  client_eik TEXT,
  client_payment TEXT,
  company_name TEXT,
  company_foreigner INTEGER,
  company_eik TEXT,
  company_iban TEXT,
  company_phone TEXT,
  company_payment TEXT,
  document_sum REAL,
  document_currency INTEGER,
  reason TEXT,
  notes TEXT,
  bank_tax INTEGER,
  payment_system INTEGER
);

