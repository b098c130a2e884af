#pragma once

#include "domain/Outcome.h"

class TDB;
struct TAccountObject;

// The checks an account must pass before it is stored, in order: a valid IBAN, then one that no
// other account of the company has. Every failure belongs to the IBAN field.
class TAccountValidator
{
public:
    static TOutcome Validate(TDB &db, const TAccountObject &account);
};
