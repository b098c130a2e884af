#pragma once

#include "domain/ExportSource.h"
#include "interchange/ExportLayout.h"

// The store reports (quantities, store condition, profit, extended quantities, deliveries by day
// and one by one, quantities out), from the rows they show. Their amounts are in the company's
// currency; the extended quantities' title names the period.
TExportLayout LayoutStoreReport(const TExportSource &source);
