#include "catalogs/AccountModel.h"

#include "domain/Catalogs.h"
#include "domain/UtilsIBAN.h"

int TAccountModel::TypeIBAN(const QString &typed, int caret)
{
    Account.IBAN = CleanIBAN(typed);
    FindBank();
    // The caret stays behind the same character: every one removed before it moves it back.
    return int(CleanIBAN(typed.left(caret)).size());
}

void TAccountModel::FindBank()
{
    Bank = BankByIBAN(Account.IBAN);
    Account.BankID = Bank.ID;
    Account.Bank = Bank.Name;
    Account.BIC = Bank.BIC;
}
