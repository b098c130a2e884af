#pragma once

#include <QString>

#include <optional>

// Document types: 0 invoice, 1 proforma invoice, 2 goods receipt, 3 protocol.
// Invoice kinds: 0 invoice, 1 credit note, 2 debit note.
inline constexpr int kInvoice = 0;
inline constexpr int kProforma = 1;
inline constexpr int kReceipt = 2;
inline constexpr int kProtocol = 3;

inline constexpr int kCreditNote = 1;
inline constexpr int kDebitNote = 2;

// Store codes of movements: the type, except 4 credit note and 5 debit note.
inline constexpr int kStoreCreditNote = 4;
inline constexpr int kStoreDebitNote = 5;

bool IsDocumentType(int type);
// Raises EDatabaseError for anything but the four types: a type picks the tables of a statement.
void RequireType(int type);

// "invoice", "proinvoice", "receipt", "protocol"; an unknown type raises EDatabaseError, since
// the stem is written into SQL.
QString DocTypeStem(int type);
QString DocTypeStemEn(int type);
QString HeaderTable(int type);
QString RowTable(int type);

// The type's name; a protocol is named by the company option protocol_type.
QString DocTypeName(int type, bool capitalised);

// The type of one of the four stems; none for any other text.
std::optional<int> TypeFromStem(const QString &stem);

int StoreCode(int type, int kind);
