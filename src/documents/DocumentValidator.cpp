/*
 * Checks a document model before it is stored and returns the first failed check as a message with
 * the field and row to focus, or nothing when every check passes. The checks run in a fixed order:
 * client identity and address, country code, dates, deal place, note reference, row count and each
 * row, the sign of a note's amount due, IBAN, receiver and creator, fixing rate, VAT rate, and
 * last the length of every stored text. Only the first failure is reported, so a model with
 * several faults needs several rounds of saving.
 */
#include "documents/DocumentValidator.h"

#include "app/SystemSettings.h"
#include "db/FieldLimits.h"
#include "documents/DocumentModel.h"
#include "domain/Countries.h"
#include "domain/Dates.h"
#include "domain/Formats.h"
#include "domain/UtilsEGN.h"
#include "domain/UtilsEIK.h"
#include "domain/UtilsIBAN.h"

namespace {

// Shared by the document date, event date and note date checks, which differ only in the field
// they focus.
const QString kBadDate = QStringLiteral("Моля въведете коректна дата!");

// True only for a non-empty text of the ASCII digits 0 to 9: "12" passes, while "", "1a", "-3" and
// " 7" fail. QChar compares UTF-16 code units, so digits from other scripts fail too.
bool IsDigitsOnly(const QString &text)
{
    for (QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return false;
    }
    // An empty text has no bad character, so the loop alone would accept it; the emptiness test
    // refuses it.
    return !text.isEmpty();
}

} // namespace

std::optional<TCheckFailure> TDocumentValidator::Validate(const TDocumentModel &m)
{
    using F = TDocumentField;
    QString message;
    // With the setting on, the text in the EIK field passes if it is valid either as an EIK or as
    // an EGN. The EGN check runs only after the EIK check fails, and the message they fill is not
    // used here.
    if (SysSettings.check_client_eik && !CheckEIK(m.Client.EIK, message) && !CheckEGN(m.Client.EIK, message))
        return TCheckFailure{QStringLiteral("Моля въведете валиден ЕИК (ЕГН) или заместете с 000000000. Ако не желаете да "
                                            "ползвате тази проверка, отворете меню \"Настройки\" > \"Общи настройки\" > "
                                            "\"Програмен интерфейс\" и изключете опцията \"Проверка при въвеждане на "
                                            "ЕИК/ЕГН\"."),
                             F::EIK};
    // isEmpty is true only for zero length, so a name, place or address of spaces alone passes
    // these three checks.
    if (m.Client.Name.isEmpty())
        return TCheckFailure{QStringLiteral("Моля въведете или изберете клиент!"), F::ClientName};
    if (m.Client.Place.isEmpty())
        return TCheckFailure{QStringLiteral("Моля въведете населено място!"), F::ClientPlace};
    if (m.Client.Address.isEmpty())
        return TCheckFailure{QStringLiteral("Моля въведете адрес!"), F::ClientAddress};
    // The code is normalised first. An empty code passes, and any other must be a known country
    // code. The message quotes the text as typed, not the normalised code.
    if (const QString country = NormalizedCountryCode(m.Client.Country); !country.isEmpty() && !IsCountryCode(country))
        return TCheckFailure{QStringLiteral("Държавата на клиента „%1“ не е двубуквен код по ISO 3166. Въведете кода на "
                                            "държавата (например AT за Австрия) или оставете полето празно за България.")
                                 .arg(m.Client.Country),
                             F::Country};
    if (!IsValidDate(m.Date))
        return TCheckFailure{kBadDate, F::Date};
    // The event date is checked only when the document shows a payment panel.
    if (m.HasPaymentPanel() && !IsValidDate(m.EventDate))
        return TCheckFailure{kBadDate, F::EventDate};
    if (m.Place.isEmpty())
        return TCheckFailure{QStringLiteral("Моля въведете място на сделката!"), F::Place};
    // The note's number is stored as a number, so a text that is not one is refused here too.
    if (m.DocType == TDocType::Invoice
        && ((m.IsNote() && m.NoteNumber.isEmpty()) || (!m.NoteNumber.isEmpty() && !IsDigitsOnly(m.NoteNumber))))
        return TCheckFailure{QStringLiteral("Посочете номера на документа, към който издавате известието!"),
                             F::NoteNumber};
    // Together with the check above, a plain invoice that carries a note number must also have
    // digits only and a valid note date, not just a credit or debit note.
    if (m.DocType == TDocType::Invoice && !m.NoteNumber.isEmpty() && !IsValidDate(m.NoteDate))
        return TCheckFailure{kBadDate, F::NoteDate};
    // The editor offers no more rows and no longer names; a document made elsewhere must fit it.
    if (m.Rows.size() > kMaxDocumentRows)
        return TCheckFailure{QStringLiteral("Документът може да съдържа най-много %1 реда.").arg(kMaxDocumentRows)};
    // Rows are checked in order, and within a row in the order name, quantity, measure, price. The
    // failure carries the zero-based index i, while the message counts from 1: the third row gives
    // Row 2 and "ред 3".
    for (int i = 0; i < m.Rows.size(); ++i) {
        const TDocumentRow &row = m.Rows[i];
        // Length is counted in UTF-16 code units, as QString::size returns it.
        if (row.NameText.size() > TDocumentRow::kMaxNameLength)
            return TCheckFailure{QStringLiteral("Името на ред %1 може да съдържа най-много %2 знака, а сега съдържа %3. "
                                                "Моля, съкратете текста.")
                                     .arg(i + 1)
                                     .arg(TDocumentRow::kMaxNameLength)
                                     .arg(row.NameText.size()),
                                 F::RowName, i};
        if (!IsValidNumber(row.QuantityText))
            return TCheckFailure{QStringLiteral("Моля въведете количество!"), F::RowQuantity, i};
        // A negative MeasureID means no measure was chosen; 0 is accepted.
        if (row.MeasureID < 0)
            return TCheckFailure{QStringLiteral("Моля изберете мерна единица!"), F::RowMeasure, i};
        if (!IsValidNumber(row.PriceText))
            return TCheckFailure{QStringLiteral("Моля въведете цена!"), F::RowPrice, i};
    }
    // An amount due of exactly 0 passes for both kinds of note. These failures name no field, so
    // the focus stays None and Row stays -1.
    if (m.DocType == TDocType::Invoice && m.Kind == TDocKind::CreditNote && m.AmountDue > 0)
        return TCheckFailure{QStringLiteral("Сумата за плащане на кредитното известие трябва да бъде отрицателна!")};
    if (m.DocType == TDocType::Invoice && m.Kind == TDocKind::DebitNote && m.AmountDue < 0)
        return TCheckFailure{QStringLiteral("Сумата за плащане на дебитното известие трябва да бъде положителна!")};
    // The IBAN is checked only when the payment panel is shown and Bank is set. It is trimmed
    // first, and the same trimmed text is measured in the length checks below.
    if (m.HasPaymentPanel() && m.Bank && !CheckIBAN(m.Account.IBAN.trimmed(), message))
        return TCheckFailure{QStringLiteral("Моля въведете валиден IBAN!"), F::IBAN};
    if (m.Creator.isEmpty())
        return TCheckFailure{QStringLiteral("Моля въведете съставител!"), F::Creator};
    if (m.Receiver.isEmpty())
        return TCheckFailure{QStringLiteral("Моля въведете получател – лицето, което приема документа "
                                            "(полето \"Получател:\" над \"Съставител:\")!"),
                             F::Receiver};
    // The rate is stored as a number; an empty field takes the default rate at save.
    if (!m.Fixing.trimmed().isEmpty() && !IsValidNumber(m.Fixing))
        return TCheckFailure{QStringLiteral("Моля въведете коректен фиксинг за 1 EUR!"), F::Fixing};
    // A rate missing from the offered rates would be saved as 0 % under a VAT sum of another rate.
    if (m.VatRate.isEmpty())
        return TCheckFailure{QStringLiteral("Моля изберете ставка на ДДС!"), F::VatRate};
    // A text longer than its field is refused here, by name, on both back ends: the server's
    // columns would refuse it with a database error, a local file would keep it.
    using T = TTextField;
    // Pairs a length-limited field with the text to measure and the field that takes the focus
    // when it is too long.
    struct TText
    {
        T field;
        QString text;
        F focus;
    };
    // The group ids have no field of their own to focus, so a failure there focuses nothing.
    QList<TText> texts = {{T::ClientName, m.Client.Name, F::ClientName},
                          {T::ClientPlace, m.Client.Place, F::ClientPlace},
                          {T::ClientAddress, m.Client.Address, F::ClientAddress},
                          {T::ClientEIK, m.Client.EIK, F::EIK},
                          {T::ClientVATNumber, m.Client.VATNumber, F::VATNumber},
                          {T::ClientFace, m.Client.Face, F::Face},
                          {T::ClientPhone, m.Client.Phone, F::Phone},
                          {T::DealPlace, m.Place, F::Place},
                          {T::Receiver, m.Receiver, F::Receiver},
                          {T::Creator, m.Creator, F::Creator},
                          {T::Reason, m.Reason, F::Reason},
                          {T::ZeroVatReason, m.NullValue, F::ZeroVatReason},
                          {T::GroupIds, m.GroupIds(), F::None}};
    // Payment fields are measured only when the panel is shown. A pay term that equals kNoPayTerm
    // after trimming is measured as empty, so it never fails on length.
    if (m.HasPaymentPanel())
        texts += {{T::IBAN, m.Account.IBAN.trimmed(), F::IBAN},
                  {T::BIC, m.Account.BIC, F::BIC},
                  {T::Bank, m.Account.Bank, F::Bank},
                  {T::PayUntil, m.PayUntil.trimmed() == kNoPayTerm ? QString() : m.PayUntil, F::PayUntil}};
    // The first text that is too long, in list order, is reported. TooLongMessage gives an empty
    // text when the value fits.
    for (const TText &t : texts) {
        const QString message = TooLongMessage(t.field, t.text);
        if (!message.isEmpty())
            return TCheckFailure{message, t.focus};
    }
    // Every check passed.
    return std::nullopt;
}
