#pragma once

#include "domain/Currency.h"
#include "domain/Formats.h"

#include <QString>

#include <optional>

// The typing rules of the article editor, apart from its widgets.

// A number field's text after a change: the paste check runs until the text stays as it is, so
// a text with several surplus decimals is cut back to what the settings allow at once. The first
// message met is the one to show. An empty text stays empty; a text that does not read falls back
// to the zero amount text.
TPasteCheck NormaliseEntry(const QString &text, bool money);

// "Печалба: " + sale price - delivery price + the currency sign; the zero amount when either
// price does not read.
QString GainText(const QString &priceText, const QString &priceBaseText, TCurrency currency);

// A price field's value in the other currency at the fixed rate, rounded to the cent; none when
// the field does not hold a number.
std::optional<QString> ConvertPriceText(const QString &text, TCurrency from, TCurrency to);

// As many characters as the server's column keeps: five EAN-13 codes and their commas.
inline constexpr int kBarcodesLength = 70;

// The message for codes that do not fit; nothing when they do.
QString BarcodesTooLong(const QString &barcodes);

inline const QString kAskClearBarcodes = QStringLiteral("Желаете ли да изтриете всички баркодове на стоката?");

// What Enter in the barcode field did.
enum class TBarcodeStep { Added, NothingNew, TooLong };

struct TBarcodeOutcome
{
    TBarcodeStep Step = TBarcodeStep::Added;
    QString Text;    // the field's new text
    QString Message; // why a code was refused
};

// The barcodes of an article as a scanner types them, each ended by Enter. Every code is kept
// whole: one that does not fit beside the others is refused, never cut.
struct TBarcodeEntry
{
    QString Accepted; // the codes taken so far, separated by ","
    // Enter in the field: what was added to the accepted codes becomes one more code. Nothing
    // new leaves the codes as they are: only the window, after asking, empties them.
    TBarcodeOutcome Enter(const QString &fieldText);
};
