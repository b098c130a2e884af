#pragma once

#include <QString>

// Countries by their ISO 3166-1 two-letter code, as a client's country is kept.
extern const QString kHomeCountry; // "BG"

bool IsCountryCode(const QString &code);
// The Bulgarian (or English) name of the country; empty for a code that names none.
QString CountryName(const QString &code, bool english = false);
// The code as stored: trimmed, in capitals.
QString NormalizedCountryCode(const QString &text);
// The country a VAT number's prefix names ("EL" is Greece); empty when it has no known prefix.
QString CountryOfVatNumber(const QString &vatNumber);
// A client's country: the one kept, else the VAT number's, else Bulgaria.
QString CountryOrDefault(const QString &country, const QString &vatNumber);
