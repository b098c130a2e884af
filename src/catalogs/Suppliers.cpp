/*
 * Supplier page: the named catalog page over the suppliers catalog.
 */
#include "catalogs/Suppliers.h"

TfrmSuppliers::TfrmSuppliers(TDB &db, QWidget *parent) : TNamedCatalogPage(db, SuppliersCatalog(), parent) {}
