-- Indexes proposed for the company schema, applied by "bench/bench --proposed-indexes" to the
-- copy the benchmarks run on, to show what they change.

-- The next number of a series: MAX(doc_number) WHERE numbers_id = n, read from the index alone.
CREATE INDEX IF NOT EXISTS ix_invoices_numbers_id_doc_number ON invoices (numbers_id, doc_number);
CREATE INDEX IF NOT EXISTS ix_proinvoices_numbers_id_doc_number ON proinvoices (numbers_id, doc_number);
CREATE INDEX IF NOT EXISTS ix_receipts_numbers_id_doc_number ON receipts (numbers_id, doc_number);
CREATE INDEX IF NOT EXISTS ix_protocols_numbers_id_doc_number ON protocols (numbers_id, doc_number);

-- Quantities per article (at a date, current, of one article) read from the index alone,
-- without a look-up of the table row for each of the million movements.
DROP INDEX IF EXISTS ix_store_article_id_added;
CREATE INDEX IF NOT EXISTS ix_store_article_id_added ON store (article_id, added, unpaid, quantity);
