#pragma once

#include <QString>

#include <optional>

struct TClientObject;

// Controls of the client editor that a failed check puts the focus on.
enum class TClientField { None, Name, Place, Address, EIK, Receiver, Mail, IBAN, Country };

// Why a client cannot be stored: the message for the user and where the focus goes.
struct TClientCheckFailure
{
    QString Message;
    TClientField Focus = TClientField::None;
};

// The checks a client must pass before it is stored, in their fixed order; the first failure
// stops them. A text counts as empty only when it is "" (blanks are content), except the e-mail
// and the IBAN, which are trimmed first. The EIK is checked only with check_client_eik on.
class TClientValidator
{
public:
    static std::optional<TClientCheckFailure> Validate(const TClientObject &client);
};
