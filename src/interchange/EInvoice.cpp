/*
 * Totals and VAT breakdown of an e-invoice's lines. Both are rounded to cents. VatBreakdown folds
 * the document's rounding into the first group before rounding and computes tax only for
 * standard-rated groups.
 */
#include "interchange/EInvoice.h"

#include "domain/Formats.h"
#include "domain/Vat.h"

double LinesTotal(const TEInvoice &invoice)
{
    double total = 0;
    for (const TEInvoiceLine &line : invoice.Lines)
        total += line.LineAmount;
    return RoundTo(total, 2);
}

QList<TEInvoiceVatGroup> VatBreakdown(const TEInvoice &invoice)
{
    QList<TEInvoiceVatGroup> groups;
    for (const TEInvoiceLine &line : invoice.Lines) {
        auto found = std::find_if(groups.begin(), groups.end(), [&](const TEInvoiceVatGroup &g) {
            return g.Category == line.Category && g.Percent == line.VatPercent;
        });
        if (found == groups.end()) {
            groups.append({line.Category, line.VatPercent, 0, 0});
            // A new category and rate pair is appended, so groups follow the order in which lines
            // first name them: lines at 20 %, 0 % and 20 % give two groups, 20 % first.
            found = groups.end() - 1;
        }
        found->Taxable += line.LineAmount;
    }
    if (!groups.isEmpty())
        groups.first().Taxable += invoice.Rounding;
    for (TEInvoiceVatGroup &g : groups) {
        g.Taxable = RoundTo(g.Taxable, 2);
        g.Vat = g.Category == TVatCategory::Standard ? VatAmount(g.Taxable, g.Percent) : 0;
    }
    return groups;
}
