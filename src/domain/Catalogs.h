#pragma once

#include "db/BankObject.h"
#include "domain/AccountObject.h"
#include "domain/ChoiceList.h"
#include "domain/GroupObject.h"
#include "domain/IDObject.h"
#include "domain/OfficeObject.h"
#include "domain/SupplierObject.h"

#include <QStringList>

class TDB;
class TQuery;

// Loaders of the choice boxes, read from a company database.

// Offices of a bank by place and name, shown as "place, name" (the name alone when both are the
// same). When a line would repeat one already listed, the office is dropped and the address of
// the listed one cleared: the office is ambiguous.
TChoiceList<TOfficeObject> LoadOffices(TDB &db, qint64 bankId);
// The account on the query's current row: its columns id, iban, bank_id, notes, bic and bank (the
// bank's name as stored). Its Name is the IBAN.
TAccountObject ReadAccountRow(const TQuery &q);
// The company's bank accounts, shown as "IBAN / bank" or the IBAN alone; selects accountId.
TChoiceList<TAccountObject> LoadAccounts(TDB &db, qint64 accountId, bool withBank);
// A first line with id 0 and firstText, then the suppliers by name; selects supplierId unless -1.
TChoiceList<TSupplierObject> LoadSuppliers(TDB &db, qint64 supplierId, const QString &firstText);
// A first line with id 0 and firstText, then the groups by name; selects groupId.
TChoiceList<TGroupObject> LoadGroups(TDB &db, qint64 groupId, const QString &firstText);
// Unit 70 first, then the company's units by name: "name (abbreviation)" in the long form,
// the abbreviation alone in the short form. The item's ID is the unit code.
TChoiceList<TIDObject> LoadMeasures(TDB &db, bool longForm);
// The cached bank list of the database, in its order.
TChoiceList<TBankObject> LoadBankNames(TDB &db);

// The text of the unit with that code in a measures list; "бр." when it is not there.
QString MeasureAbbrev(const TChoiceList<TIDObject> &measures, qint64 id);
// The English name of a unit code as the English templates print it (an HTML fragment);
// empty for an unknown code.
QString MeasureNameEn(qint64 code);

// The bank whose IBAN code (the first four characters of iban_start) equals characters 5 to 8 of
// the IBAN, or, for a code stored shorter, begins them: the longest match wins, the first bank by
// name among equals. An empty record when none matches or the IBAN is too short to hold a code.
TBankObject BankByIBAN(const QString &iban);
TBankObject BankByIBAN(TDB &db, const QString &iban);

// A 22-character IBAN in groups of four ("BG80 BNBG 9661 1020 3456 78"); other texts unchanged.
QString GroupIBAN(const QString &iban);

// Payment terms of the older day codes (1, 2, 3, 7, 14, 30); empty for any other number.
QString PaymentTermText(int days, bool english);
// The English text of one of those Bulgarian terms; empty for any other text.
QString PaymentTermToEnglish(const QString &text);

// The parts of a text separated by "^".
QStringList SplitCaretList(const QString &text);
