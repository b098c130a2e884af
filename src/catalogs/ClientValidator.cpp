/*
 * Runs the checks on a client's fields one by one and returns the first failure, with its message
 * and the field to focus, or nothing when the client passes every check.
 */
#include "catalogs/ClientValidator.h"

#include "app/SystemSettings.h"
#include "domain/ClientObject.h"
#include "domain/Countries.h"
#include "domain/UtilsEGN.h"
#include "domain/UtilsEIK.h"
#include "domain/UtilsEmail.h"
#include "domain/UtilsIBAN.h"

std::optional<TClientCheckFailure> TClientValidator::Validate(const TClientObject &client)
{
    using F = TClientField;
    if (client.Name.isEmpty())
        return TClientCheckFailure{QStringLiteral("Моля въведете име на клиента!"), F::Name};
    if (client.Place.isEmpty())
        return TClientCheckFailure{QStringLiteral("Моля въведете населено място!"), F::Place};
    if (client.Address.isEmpty())
        return TClientCheckFailure{QStringLiteral("Моля въведете адрес!"), F::Address};
    QString message;
    // An EIK passes when it is valid as either an EIK or an EGN. The message filled in by those
    // checks is not used.
    if (SysSettings.check_client_eik && !CheckEIK(client.EIK, message) && !CheckEGN(client.EIK, message))
        return TClientCheckFailure{
            QStringLiteral("Моля въведете валиден ЕИК (ЕГН) или заместете с 000000000. Ако не желаете да ползвате "
                           "тази проверка, отворете меню \"Настройки\" > \"Общи настройки\" > \"Програмен "
                           "интерфейс\" и изключете опцията \"Проверка при въвеждане на ЕИК/ЕГН\"."),
            F::EIK};
    if (client.Receiver.isEmpty())
        return TClientCheckFailure{QStringLiteral("Моля въведете получател!"), F::Receiver};
    // The trimmed mail is checked, so a mail made only of blanks counts as empty and passes.
    const QString mail = client.Mail.trimmed();
    if (!mail.isEmpty() && !CheckEmailAddress(mail))
        return TClientCheckFailure{QStringLiteral("Моля въведете валиден e-mail адрес!"), F::Mail};
    // Blanks alone count as no IBAN, but a non-blank IBAN is checked as typed, blanks included.
    if (!client.IBAN.trimmed().isEmpty() && !CheckIBAN(client.IBAN, message))
        return TClientCheckFailure{QStringLiteral("Моля въведете валиден валиден IBAN или го изтрийте!"), F::IBAN};
    // The normalized code is checked, while the message shows the text as the user typed it.
    const QString country = NormalizedCountryCode(client.Country);
    if (!country.isEmpty() && !IsCountryCode(country))
        return TClientCheckFailure{QStringLiteral("Държавата „%1“ не е двубуквен код по ISO 3166. Въведете кода на "
                                                  "държавата на клиента (например AT за Австрия) или оставете полето "
                                                  "празно за България.")
                                       .arg(client.Country),
                                   F::Country};
    return std::nullopt;
}
