#pragma once

#include "domain/Currency.h"
#include "interchange/ExportLayout.h"

class TQuery;

// The catalogs, each read from its list's statement: articles (prices in the company's
// currency), clients and bank accounts.
TExportLayout LayoutArticles(TQuery &query, TCurrency currency);
TExportLayout LayoutClients(TQuery &query);
TExportLayout LayoutAccounts(TQuery &query);
