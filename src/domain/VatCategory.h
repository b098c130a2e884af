#pragma once

#include <QList>
#include <QString>

#include <optional>

// The VAT categories of the European e-invoice standard that this program's documents use. A
// receiver books each one differently, so a 0 % document must carry the one its reason means.
enum class TVatCategory {
    Standard,       // S: a rate above zero
    Exempt,         // E: exempt supplies (чл. 39 to чл. 50 ЗДДС)
    NotSubject,     // O: the seller is not registered for VAT
    ReverseCharge,  // AE: the buyer accounts for the VAT (чл. 21, ал. 2, чл. 82, чл. 163а)
    IntraCommunity, // K: intra-community supply of goods (чл. 53)
    Export,         // G: export outside the EU (чл. 28)
};

// The category's code in the standard: "S", "E", "O", "AE", "K" or "G".
QString VatCategoryCode(TVatCategory category);
std::optional<TVatCategory> VatCategoryFromCode(const QString &code);
// The categories a zero-VAT reason can have, in the order a user chooses among them.
const QList<TVatCategory> &ZeroVatCategories();
// The choice's text, in Bulgarian, with its code in front.
QString VatCategoryTitle(TVatCategory category);

// The category the law gives a zero-VAT reason by the article it cites; none when the text
// cites no article the rules know.
std::optional<TVatCategory> ZeroVatCategoryByLaw(const QString &reason);

// The categories the user set for the lines of the company's zero-VAT reasons, stored one a line
// as "code<TAB>reason".
struct TZeroVatCategoryChoice
{
    QString Reason;
    TVatCategory Category = TVatCategory::Exempt;
};
QList<TZeroVatCategoryChoice> ReadZeroVatCategoryChoices(const QString &stored);
QString WriteZeroVatCategoryChoices(const QList<TZeroVatCategoryChoice> &choices);

// Each reason line of the company's list with its category: the one the user set, else the one
// the law gives, else exempt.
QList<TZeroVatCategoryChoice> ZeroVatCategoriesOfLines(const QString &nullValues, const QString &stored);

struct TZeroVatCategoryFound
{
    TVatCategory Category = TVatCategory::Exempt;
    // Neither the company's list nor the rules know the reason: exempt is a guess.
    bool Guessed = false;
};
// The category of a document's zero-VAT reason text: the longest line of the company's list the
// text holds decides, else the article the text cites.
TZeroVatCategoryFound ZeroVatCategoryOfReason(const QString &documentReason, const QString &nullValues,
                                              const QString &stored);
