-- The tables of a company database, local (SQLite) form. Dates are text "yyyy-MM-dd HH:mm:ss".
-- Statements end with ";" at the end of a line.

CREATE TABLE accounts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  bank_id INTEGER,
  iban TEXT COLLATE UNICODE_CI,
  choose_date TEXT,
  notes TEXT COLLATE UNICODE_CI
);

CREATE TABLE articles (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  code TEXT COLLATE UNICODE_CI,
  name TEXT COLLATE UNICODE_CI,
  measure_id INTEGER,
  choose_date TEXT,
  group_id REAL,
  service INTEGER,
  price_base REAL,
  current_quantity REAL,
  critical_quantity REAL,
  price_retail REAL,
  notes TEXT COLLATE UNICODE_CI,
  price REAL,
  barcode TEXT COLLATE UNICODE_CI,
  supplier_id REAL,
  price_agg REAL
);

CREATE TABLE banks (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  bank TEXT COLLATE UNICODE_CI,
  bank_en TEXT COLLATE UNICODE_CI,
  bic TEXT COLLATE UNICODE_CI,
  filename TEXT COLLATE UNICODE_CI,
  iban_start TEXT COLLATE UNICODE_CI,
  additional TEXT COLLATE UNICODE_CI,
  address TEXT COLLATE UNICODE_CI,
  address_en TEXT COLLATE UNICODE_CI,
  site TEXT COLLATE UNICODE_CI
);

CREATE TABLE offices (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  bank_id INTEGER,
  place TEXT COLLATE UNICODE_CI,
  name TEXT COLLATE UNICODE_CI,
  address TEXT COLLATE UNICODE_CI
);

CREATE TABLE clients (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT COLLATE UNICODE_CI,
  place TEXT COLLATE UNICODE_CI,
  address TEXT COLLATE UNICODE_CI,
  address_mail TEXT COLLATE UNICODE_CI,
  dds TEXT COLLATE UNICODE_CI,
  eik TEXT COLLATE UNICODE_CI,
  face TEXT COLLATE UNICODE_CI,
  receiver TEXT COLLATE UNICODE_CI,
  mail TEXT COLLATE UNICODE_CI,
  phone TEXT COLLATE UNICODE_CI,
  notes TEXT COLLATE UNICODE_CI,
  iban TEXT COLLATE UNICODE_CI,
  choose_date TEXT,
  group_id REAL
);

CREATE TABLE creators (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  creator TEXT COLLATE UNICODE_CI
);

CREATE TABLE faces (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  face TEXT COLLATE UNICODE_CI
);

CREATE TABLE places (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  place TEXT COLLATE UNICODE_CI
);

CREATE TABLE groups (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  group_name TEXT COLLATE UNICODE_CI
);

CREATE TABLE suppliers (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  supplier_name TEXT COLLATE UNICODE_CI
);

CREATE TABLE texts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT COLLATE UNICODE_CI,
  text_type INTEGER,
  checked INTEGER,
  description TEXT COLLATE UNICODE_CI
);

CREATE TABLE measures (
  measure_id INTEGER
);

CREATE TABLE measures_base (
  measure_id INTEGER,
  measure TEXT COLLATE UNICODE_CI,
  abbrev_bg TEXT COLLATE UNICODE_CI
);

CREATE TABLE numbers (
  numbers INTEGER,
  invoice_number INTEGER,
  proinvoice_number INTEGER,
  receipt_number INTEGER,
  protocol_number INTEGER
);

CREATE TABLE options (
  name TEXT COLLATE UNICODE_CI,
  company_place TEXT COLLATE UNICODE_CI,
  address TEXT COLLATE UNICODE_CI,
  address_mail TEXT COLLATE UNICODE_CI,
  dds TEXT COLLATE UNICODE_CI,
  mail TEXT COLLATE UNICODE_CI,
  mail_accounter TEXT COLLATE UNICODE_CI,
  phone TEXT COLLATE UNICODE_CI,
  gsm TEXT COLLATE UNICODE_CI,
  dds_percent INTEGER,
  creator TEXT COLLATE UNICODE_CI,
  invoice_number REAL,
  proinvoice_number REAL,
  receipt_number REAL,
  protocol_number REAL,
  place TEXT COLLATE UNICODE_CI,
  measure_id INTEGER,
  payment_method INTEGER,
  account_id INTEGER,
  invoice_rows INTEGER,
  proinvoice_rows INTEGER,
  receipt_rows INTEGER,
  protocol_rows INTEGER,
  protocol_type INTEGER,
  logo_file TEXT COLLATE UNICODE_CI,
  null_values TEXT COLLATE UNICODE_CI,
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
  name_en TEXT COLLATE UNICODE_CI,
  company_place_en TEXT COLLATE UNICODE_CI,
  address_en TEXT COLLATE UNICODE_CI,
  face_en TEXT COLLATE UNICODE_CI,
  phone_en TEXT COLLATE UNICODE_CI,
  print_currency INTEGER,
  face TEXT COLLATE UNICODE_CI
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
  place TEXT COLLATE UNICODE_CI,
  cl_id INTEGER,
  cl_name TEXT COLLATE UNICODE_CI,
  cl_place TEXT COLLATE UNICODE_CI,
  cl_address TEXT COLLATE UNICODE_CI,
  cl_eik TEXT COLLATE UNICODE_CI,
  cl_dds TEXT COLLATE UNICODE_CI,
  cl_face TEXT COLLATE UNICODE_CI,
  cl_phone TEXT COLLATE UNICODE_CI,
  face TEXT COLLATE UNICODE_CI,
  reason TEXT COLLATE UNICODE_CI,
  sum_all REAL,
  dds_percent INTEGER,
  dds REAL,
  sum_dds REAL,
  payment_method_id INTEGER,
  account_id INTEGER,
  receiver TEXT COLLATE UNICODE_CI,
  creator TEXT COLLATE UNICODE_CI,
  iban TEXT COLLATE UNICODE_CI,
  bank_id INTEGER,
  bank TEXT COLLATE UNICODE_CI,
  bic TEXT COLLATE UNICODE_CI,
  pay_until INTEGER,
  anul INTEGER,
  added TEXT,
  group_ids TEXT COLLATE UNICODE_CI,
  pay_until_str TEXT COLLATE UNICODE_CI,
  paid INTEGER,
  retail_sum_all REAL,
  retail_dds REAL,
  retail_sum_dds REAL,
  null_value TEXT COLLATE UNICODE_CI,
  currency_fixing_eur REAL,
  payment_note TEXT COLLATE UNICODE_CI
);

CREATE TABLE proinvoices (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  numbers_id INTEGER,
  doc_number REAL,
  doc_date TEXT,
  event_date TEXT,
  place TEXT COLLATE UNICODE_CI,
  cl_id INTEGER,
  cl_name TEXT COLLATE UNICODE_CI,
  cl_place TEXT COLLATE UNICODE_CI,
  cl_address TEXT COLLATE UNICODE_CI,
  cl_eik TEXT COLLATE UNICODE_CI,
  cl_dds TEXT COLLATE UNICODE_CI,
  cl_face TEXT COLLATE UNICODE_CI,
  cl_phone TEXT COLLATE UNICODE_CI,
  face TEXT COLLATE UNICODE_CI,
  reason TEXT COLLATE UNICODE_CI,
  sum_all REAL,
  dds_percent INTEGER,
  dds REAL,
  sum_dds REAL,
  payment_method_id INTEGER,
  account_id INTEGER,
  receiver TEXT COLLATE UNICODE_CI,
  creator TEXT COLLATE UNICODE_CI,
  iban TEXT COLLATE UNICODE_CI,
  bank_id INTEGER,
  bank TEXT COLLATE UNICODE_CI,
  bic TEXT COLLATE UNICODE_CI,
  pay_until INTEGER,
  anul INTEGER,
  added TEXT,
  group_ids TEXT COLLATE UNICODE_CI,
  pay_until_str TEXT COLLATE UNICODE_CI,
  paid INTEGER,
  retail_sum_all REAL,
  retail_dds REAL,
  retail_sum_dds REAL,
  null_value TEXT COLLATE UNICODE_CI,
  currency_fixing_eur REAL,
  payment_note TEXT COLLATE UNICODE_CI
);

CREATE TABLE receipts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  numbers_id INTEGER,
  doc_number REAL,
  doc_date TEXT,
  place TEXT COLLATE UNICODE_CI,
  cl_id INTEGER,
  cl_name TEXT COLLATE UNICODE_CI,
  cl_place TEXT COLLATE UNICODE_CI,
  cl_address TEXT COLLATE UNICODE_CI,
  cl_eik TEXT COLLATE UNICODE_CI,
  cl_dds TEXT COLLATE UNICODE_CI,
  cl_face TEXT COLLATE UNICODE_CI,
  cl_phone TEXT COLLATE UNICODE_CI,
  face TEXT COLLATE UNICODE_CI,
  reason TEXT COLLATE UNICODE_CI,
  sum_all REAL,
  dds_percent INTEGER,
  dds REAL,
  sum_dds REAL,
  receiver TEXT COLLATE UNICODE_CI,
  creator TEXT COLLATE UNICODE_CI,
  anul INTEGER,
  added TEXT,
  group_ids TEXT COLLATE UNICODE_CI,
  paid INTEGER,
  retail_sum_all REAL,
  retail_dds REAL,
  retail_sum_dds REAL,
  null_value TEXT COLLATE UNICODE_CI,
  currency_fixing_eur REAL,
  payment_note TEXT COLLATE UNICODE_CI
);

CREATE TABLE protocols (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  numbers_id INTEGER,
  doc_number REAL,
  doc_date TEXT,
  place TEXT COLLATE UNICODE_CI,
  cl_id INTEGER,
  cl_name TEXT COLLATE UNICODE_CI,
  cl_place TEXT COLLATE UNICODE_CI,
  cl_address TEXT COLLATE UNICODE_CI,
  cl_eik TEXT COLLATE UNICODE_CI,
  cl_dds TEXT COLLATE UNICODE_CI,
  cl_face TEXT COLLATE UNICODE_CI,
  cl_phone TEXT COLLATE UNICODE_CI,
  face TEXT COLLATE UNICODE_CI,
  reason TEXT COLLATE UNICODE_CI,
  sum_all REAL,
  dds_percent INTEGER,
  dds REAL,
  sum_dds REAL,
  receiver TEXT COLLATE UNICODE_CI,
  creator TEXT COLLATE UNICODE_CI,
  anul INTEGER,
  added TEXT,
  group_ids TEXT COLLATE UNICODE_CI,
  paid INTEGER,
  retail_sum_all REAL,
  retail_dds REAL,
  retail_sum_dds REAL,
  null_value TEXT COLLATE UNICODE_CI,
  currency_fixing_eur REAL,
  payment_note TEXT COLLATE UNICODE_CI
);

CREATE TABLE invoice_rows (
  doc_id INTEGER,
  row_index INTEGER,
  quantity REAL,
  price REAL,
  article_id INTEGER,
  price_retail REAL,
  article_name TEXT COLLATE UNICODE_CI,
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
  article_name TEXT COLLATE UNICODE_CI,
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
  article_name TEXT COLLATE UNICODE_CI,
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
  article_name TEXT COLLATE UNICODE_CI,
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
  notes TEXT COLLATE UNICODE_CI,
  discount REAL,
  unpaid INTEGER,
  supplier_id REAL
);

CREATE TABLE payment_documents (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  document_type INTEGER,
  bank TEXT COLLATE UNICODE_CI,
  office TEXT COLLATE UNICODE_CI,
  address TEXT COLLATE UNICODE_CI,
  date_send TEXT,
  date_from TEXT,
  date_to TEXT,
  date_start TEXT,
  client_name TEXT COLLATE UNICODE_CI,
  client_iban TEXT COLLATE UNICODE_CI,
  client_foreigner INTEGER,
  client_eik TEXT COLLATE UNICODE_CI,
  client_payment TEXT COLLATE UNICODE_CI,
  company_name TEXT COLLATE UNICODE_CI,
  company_foreigner INTEGER,
  company_eik TEXT COLLATE UNICODE_CI,
  company_iban TEXT COLLATE UNICODE_CI,
  company_phone TEXT COLLATE UNICODE_CI,
  company_payment TEXT COLLATE UNICODE_CI,
  document_sum REAL,
  document_currency INTEGER,
  reason TEXT COLLATE UNICODE_CI,
  notes TEXT COLLATE UNICODE_CI,
  bank_tax INTEGER,
  payment_system INTEGER
);

