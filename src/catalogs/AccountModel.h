#pragma once

#include "db/BankObject.h"
#include "domain/AccountObject.h"

// The account editor's state: the record being edited and the bank that its IBAN points at.
struct TAccountModel
{
    TAccountObject Account;
    // The whole bank, for its address and site beside the name and BIC kept in Account.
    TBankObject Bank;

    // The IBAN field's text as typed with the caret at `caret`: the cleaned text becomes the IBAN
    // and the bank is looked up by its code. Returns the caret's place among the kept characters.
    int TypeIBAN(const QString &typed, int caret);
    // The bank of the IBAN's code (characters 5 to 8); none clears the bank and its id.
    void FindBank();
};
