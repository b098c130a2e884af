-- The tables of a company database on a MariaDB/MySQL server, created inside the selected database.
-- Their indexes are in indexes_mysql.sql. "groups" is a reserved word from MySQL 8.0.2: always quote it.
-- The widths of the edited texts follow the field limits of src/db/FieldLimits.cpp.
-- Statements end with ";" at the end of a line.

CREATE TABLE accounts (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  bank_id INT,
  iban VARCHAR(27),
  choose_date DATETIME,
  notes VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE articles (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  code VARCHAR(50),
  name VARCHAR(250),
  measure_id SMALLINT,
  choose_date DATETIME,
  group_id DOUBLE,
  service SMALLINT,
  price_base DOUBLE,
  current_quantity DOUBLE,
  critical_quantity DOUBLE,
  price_retail DOUBLE,
  notes VARCHAR(150),
  price DOUBLE,
  barcode VARCHAR(70),
  supplier_id DOUBLE,
  price_agg DOUBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE banks (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  bank VARCHAR(100),
  bank_en VARCHAR(100),
  bic VARCHAR(8),
  filename VARCHAR(50),
  iban_start VARCHAR(20),
  additional VARCHAR(50),
  address VARCHAR(100),
  address_en VARCHAR(100),
  site VARCHAR(60)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE offices (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  bank_id INT,
  place VARCHAR(150),
  name VARCHAR(100),
  address VARCHAR(255)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE clients (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  name VARCHAR(80),
  place VARCHAR(35),
  address VARCHAR(255),
  address_mail VARCHAR(255),
  dds VARCHAR(20),
  eik VARCHAR(15),
  face VARCHAR(30),
  receiver VARCHAR(50),
  mail VARCHAR(85),
  phone VARCHAR(40),
  notes VARCHAR(255),
  iban VARCHAR(27),
  choose_date DATETIME,
  group_id DOUBLE,
  einvoice SMALLINT DEFAULT 0,
  country VARCHAR(2)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE creators (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  creator VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE faces (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  face VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE places (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  place VARCHAR(40)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE `groups` (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  group_name VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE suppliers (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  supplier_name VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE texts (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  name VARCHAR(255),
  text_type SMALLINT,
  checked SMALLINT,
  description MEDIUMTEXT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE measures (
  measure_id INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE measures_base (
  measure_id INT,
  measure VARCHAR(50),
  abbrev_bg VARCHAR(25)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE numbers (
  numbers INT,
  invoice_number BIGINT,
  proinvoice_number BIGINT,
  receipt_number BIGINT,
  protocol_number BIGINT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE options (
  name VARCHAR(150),
  company_place VARCHAR(50),
  address VARCHAR(150),
  address_mail VARCHAR(150),
  dds VARCHAR(25),
  mail VARCHAR(65),
  mail_accounter VARCHAR(65),
  phone VARCHAR(40),
  gsm VARCHAR(40),
  dds_percent SMALLINT,
  creator VARCHAR(50),
  invoice_number DOUBLE,
  proinvoice_number DOUBLE,
  receipt_number DOUBLE,
  protocol_number DOUBLE,
  place VARCHAR(50),
  measure_id INT,
  payment_method SMALLINT,
  account_id INT,
  invoice_rows INT,
  proinvoice_rows INT,
  receipt_rows INT,
  protocol_rows INT,
  protocol_type SMALLINT,
  logo_file VARCHAR(50),
  null_values MEDIUMTEXT,
  rep_invoices TINYINT(1),
  rep_invoices_credit TINYINT(1),
  rep_invoices_debit TINYINT(1),
  rep_proinvoices TINYINT(1),
  rep_receipts TINYINT(1),
  rep_protocols TINYINT(1),
  rep_period SMALLINT,
  rep_client_id INT,
  rep_payment_cash TINYINT(1),
  rep_payment_bank TINYINT(1),
  rep_sum_from SMALLINT,
  rep_sum_to SMALLINT,
  db_version INT,
  english_on SMALLINT,
  name_en VARCHAR(150),
  company_place_en VARCHAR(100),
  address_en VARCHAR(150),
  face_en VARCHAR(50),
  phone_en VARCHAR(100),
  print_currency SMALLINT,
  face VARCHAR(50),
  currency VARCHAR(3) NOT NULL DEFAULT 'BGN',
  print_leva SMALLINT DEFAULT 0,
  einvoice_xml SMALLINT DEFAULT 0,
  ledger_version SMALLINT DEFAULT 1,
  null_value_categories TEXT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE invoices (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numbers_id INT,
  doc_number DOUBLE,
  doc_kind SMALLINT,
  doc_date DATETIME,
  proinvoice_number DOUBLE,
  proinvoice_date DATETIME,
  event_date DATETIME,
  place VARCHAR(50),
  cl_id INT,
  cl_name VARCHAR(80),
  cl_place VARCHAR(50),
  cl_address VARCHAR(150),
  cl_eik VARCHAR(15),
  cl_dds VARCHAR(20),
  cl_face VARCHAR(50),
  cl_phone VARCHAR(50),
  face VARCHAR(50),
  reason VARCHAR(50),
  sum_all DOUBLE,
  dds_percent SMALLINT,
  dds DOUBLE,
  sum_dds DOUBLE,
  payment_method_id SMALLINT,
  account_id INT,
  receiver VARCHAR(50),
  creator VARCHAR(50),
  iban VARCHAR(34),
  bank_id INT,
  bank VARCHAR(100),
  bic VARCHAR(8),
  pay_until SMALLINT,
  anul TINYINT(1),
  added DATETIME,
  group_ids VARCHAR(400),
  pay_until_str VARCHAR(30),
  paid SMALLINT,
  retail_sum_all DOUBLE,
  retail_dds DOUBLE,
  retail_sum_dds DOUBLE,
  null_value VARCHAR(120),
  currency_fixing_eur DOUBLE,
  payment_note MEDIUMTEXT,
  currency VARCHAR(3) NOT NULL DEFAULT 'BGN',
  returns_goods SMALLINT DEFAULT 1,
  cl_country VARCHAR(2)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE proinvoices (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numbers_id INT,
  doc_number DOUBLE,
  doc_date DATETIME,
  event_date DATETIME,
  place VARCHAR(50),
  cl_id INT,
  cl_name VARCHAR(80),
  cl_place VARCHAR(50),
  cl_address VARCHAR(150),
  cl_eik VARCHAR(15),
  cl_dds VARCHAR(20),
  cl_face VARCHAR(50),
  cl_phone VARCHAR(50),
  face VARCHAR(50),
  reason VARCHAR(50),
  sum_all DOUBLE,
  dds_percent SMALLINT,
  dds DOUBLE,
  sum_dds DOUBLE,
  payment_method_id SMALLINT,
  account_id INT,
  receiver VARCHAR(50),
  creator VARCHAR(50),
  iban VARCHAR(34),
  bank_id INT,
  bank VARCHAR(100),
  bic VARCHAR(8),
  pay_until SMALLINT,
  anul TINYINT(1),
  added DATETIME,
  group_ids VARCHAR(400),
  pay_until_str VARCHAR(30),
  paid SMALLINT,
  retail_sum_all DOUBLE,
  retail_dds DOUBLE,
  retail_sum_dds DOUBLE,
  null_value VARCHAR(120),
  currency_fixing_eur DOUBLE,
  payment_note MEDIUMTEXT,
  currency VARCHAR(3) NOT NULL DEFAULT 'BGN',
  cl_country VARCHAR(2)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE receipts (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numbers_id INT,
  doc_number DOUBLE,
  doc_date DATETIME,
  place VARCHAR(50),
  cl_id INT,
  cl_name VARCHAR(80),
  cl_place VARCHAR(50),
  cl_address VARCHAR(150),
  cl_eik VARCHAR(15),
  cl_dds VARCHAR(20),
  cl_face VARCHAR(50),
  cl_phone VARCHAR(50),
  face VARCHAR(50),
  reason VARCHAR(50),
  sum_all DOUBLE,
  dds_percent SMALLINT,
  dds DOUBLE,
  sum_dds DOUBLE,
  receiver VARCHAR(50),
  creator VARCHAR(50),
  anul TINYINT(1),
  added DATETIME,
  group_ids VARCHAR(400),
  paid SMALLINT,
  retail_sum_all DOUBLE,
  retail_dds DOUBLE,
  retail_sum_dds DOUBLE,
  null_value VARCHAR(120),
  currency_fixing_eur DOUBLE,
  payment_note MEDIUMTEXT,
  currency VARCHAR(3) NOT NULL DEFAULT 'BGN',
  cl_country VARCHAR(2)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE protocols (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numbers_id INT,
  doc_number DOUBLE,
  doc_date DATETIME,
  place VARCHAR(50),
  cl_id INT,
  cl_name VARCHAR(80),
  cl_place VARCHAR(50),
  cl_address VARCHAR(150),
  cl_eik VARCHAR(15),
  cl_dds VARCHAR(20),
  cl_face VARCHAR(50),
  cl_phone VARCHAR(50),
  face VARCHAR(50),
  reason VARCHAR(50),
  sum_all DOUBLE,
  dds_percent SMALLINT,
  dds DOUBLE,
  sum_dds DOUBLE,
  receiver VARCHAR(50),
  creator VARCHAR(50),
  anul TINYINT(1),
  added DATETIME,
  group_ids VARCHAR(400),
  paid SMALLINT,
  retail_sum_all DOUBLE,
  retail_dds DOUBLE,
  retail_sum_dds DOUBLE,
  null_value VARCHAR(120),
  currency_fixing_eur DOUBLE,
  payment_note MEDIUMTEXT,
  currency VARCHAR(3) NOT NULL DEFAULT 'BGN',
  cl_country VARCHAR(2)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE invoice_rows (
  doc_id INT,
  row_index INT,
  quantity DOUBLE,
  price DOUBLE,
  article_id INT,
  price_retail DOUBLE,
  article_name MEDIUMTEXT,
  discount DOUBLE,
  measure_id SMALLINT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE proinvoice_rows (
  doc_id INT,
  row_index INT,
  quantity DOUBLE,
  price DOUBLE,
  article_id INT,
  price_retail DOUBLE,
  article_name MEDIUMTEXT,
  discount DOUBLE,
  measure_id SMALLINT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE receipt_rows (
  doc_id INT,
  row_index INT,
  quantity DOUBLE,
  price DOUBLE,
  article_id INT,
  price_retail DOUBLE,
  article_name MEDIUMTEXT,
  discount DOUBLE,
  measure_id SMALLINT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE protocol_rows (
  doc_id INT,
  row_index INT,
  quantity DOUBLE,
  price DOUBLE,
  article_id INT,
  price_retail DOUBLE,
  article_name MEDIUMTEXT,
  discount DOUBLE,
  measure_id SMALLINT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE store (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  article_id INT,
  operation SMALLINT,
  quantity DOUBLE,
  added DATETIME,
  doc_id INT,
  doc_type SMALLINT,
  doc_number DOUBLE,
  price_base DOUBLE,
  price DOUBLE,
  gain DOUBLE,
  notes VARCHAR(255),
  discount DOUBLE,
  unpaid SMALLINT,
  supplier_id DOUBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE payment_documents (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  document_type SMALLINT,
  bank VARCHAR(100),
  office VARCHAR(100),
  address VARCHAR(255),
  date_send DATETIME,
  date_from DATETIME,
  date_to DATETIME,
  date_start DATETIME,
  client_name VARCHAR(80),
  client_iban VARCHAR(27),
  client_foreigner SMALLINT,
  client_eik VARCHAR(25),
  client_payment VARCHAR(6),
  company_name VARCHAR(80),
  company_foreigner SMALLINT,
  company_eik VARCHAR(15),
  company_iban VARCHAR(27),
  company_phone VARCHAR(40),
  company_payment VARCHAR(6),
  document_sum DOUBLE,
  document_currency SMALLINT,
  reason VARCHAR(35),
  notes VARCHAR(35),
  bank_tax SMALLINT,
  payment_system SMALLINT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

