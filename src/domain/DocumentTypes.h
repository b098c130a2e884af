#pragma once

#include "domain/DocumentTypes.h"

#include <QString>

#include <array>
#include <optional>

// Document types; the values are the stored ones (column doc_type, file and link names).
enum class TDocType { Invoice = 0, Proforma = 1, Receipt = 2, Protocol = 3 };

inline constexpr std::array<TDocType, 4> kDocTypes = {TDocType::Invoice, TDocType::Proforma,
                                                      TDocType::Receipt, TDocType::Protocol};

// Invoice kinds; the values are the stored ones (column doc_kind).
enum class TDocKind { Invoice = 0, CreditNote = 1, DebitNote = 2 };

// Paid states; the values are the stored ones (column paid).
enum class TPaidState { NotPaid = 0, Paid = 1, PartlyPaid = 2 };

inline constexpr std::array<TPaidState, 3> kPaidStates = {TPaidState::NotPaid, TPaidState::Paid,
                                                          TPaidState::PartlyPaid};

// Store codes of movements: the type, except 4 credit note and 5 debit note.
inline constexpr int kStoreCreditNote = 4;
inline constexpr int kStoreDebitNote = 5;

// The type of a stored value; none outside the four.
std::optional<TDocType> DocTypeFromInt(int value);
// The type of a stored value; raises EDatabaseError for anything but the four, since a type picks
// the tables of a statement.
TDocType RequireDocType(int value);
// False, or EDatabaseError, for a value cast from outside the four.
bool IsDocumentType(TDocType type);
void RequireType(TDocType type);

// "invoice", "proinvoice", "receipt", "protocol".
QString DocTypeStem(TDocType type);
QString DocTypeStemEn(TDocType type);
QString HeaderTable(TDocType type);
QString RowTable(TDocType type);

// The type's name; a protocol is named by the company option protocol_type.
QString DocTypeName(TDocType type, bool capitalised);

// The type of one of the four stems; none for any other text.
std::optional<TDocType> TypeFromStem(const QString &stem);

// The kind of a stored value; anything but the three is a plain invoice, as such rows always showed.
TDocKind DocKindFromStored(int value);

// The state of a stored value; anything but the three reads as not paid, as the list shows it.
TPaidState PaidStateFromInt(int value);
// False for a value cast from outside the three.
bool IsPaidState(TPaidState state);

int StoreCode(TDocType type, TDocKind kind);
