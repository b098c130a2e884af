/*
 * Declares the suppliers page, a named catalog page with no code of its own.
 */
#pragma once

#include "catalogs/NamedCatalogPage.h"

// The suppliers page.
class TfrmSuppliers : public TNamedCatalogPage
{
    Q_OBJECT
public:
    explicit TfrmSuppliers(TDB &db, QWidget *parent = nullptr);
};
