#pragma once

#include "domain/DocumentTypes.h"

#include <QString>

#include <optional>

struct TCompanyProfile;

// The seller block of an invoice and its notes prints the company's name and address from the
// profile: a VAT document without them is not a valid invoice.
bool IsSellerProfileComplete(const TCompanyProfile &profile);

// What to tell the user when a document of the type is saved or printed: for an invoice or a
// note while the profile lacks the name or the address, once per run of the program; nothing
// otherwise. Safe to call from any thread.
std::optional<QString> SellerProfileWarning(TDocType docType, const TCompanyProfile &profile);

// The next incomplete VAT document warns again (a new run, as far as the warning goes).
void ResetSellerProfileWarning();
