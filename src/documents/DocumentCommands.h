#pragma once

#include "domain/DocumentTypes.h"

#include "documents/DocumentRow.h"
#include "domain/ArticleObject.h"
#include "domain/ClientObject.h"
#include "domain/Currency.h"
#include "domain/TextObject.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TDB;
struct TCompanyProfile;
struct TMyCompany;

// The rules behind the document editor's commands, apart from its widgets.

inline const QString kChangedQuestion =
    QStringLiteral("Документът е променен! Желаете ли промените да бъдат запазени?");

// A text and its caret after the identifier clean-up.
struct TNormalizedText
{
    QString Text;
    int Caret = 0;
};

// Letters to capitals; blanks, tabs and "-" removed; then cut to maxLength (no cut when it is
// negative). The caret stays behind the same characters.
TNormalizedText NormalizeIdentifier(const QString &text, int caret, int maxLength);
// An EIK, or else an EGN.
bool IsValidEIKOrEGN(const QString &text);
// The check behind the client's e-mail icon: one "@" part before and a dotted part after it,
// of ASCII letters, digits, "-", "." and "_" only, no "..".
bool IsSimpleEmail(const QString &text);

enum class TPriceCommand { BgnToEur, EurToBgn, NetPrice };
// The price field's text after the command, written with the price decimals; none when the
// field does not read as a number.
std::optional<QString> ApplyPriceCommand(TPriceCommand command, const QString &fieldText, double levaPerEuro,
                                         int vatRate);
// The VAT moved by cents hundredths, on whole cents.
double AdjustedVat(double vat, int cents);
// The same on a VAT text, two decimals; none when it does not read as a number.
std::optional<QString> AdjustedVat(const QString &vatText, int cents);

// The company's zero-VAT reasons that are not blank, in order.
QStringList ZeroVatReasonLines(const QString &nullValues);
// "Неначислен ДДС съгласно " + the line, cut to 117 characters + "..." when longer than 120.
QString ZeroVatReasonFromLine(const QString &line);

// The row's quick look-up: the articles whose name, code or barcode contain the text. Article
// holds every value of the one article found; with none or several it stays empty.
struct TArticleLookup
{
    int Matches = 0;
    TArticleObject Article;
};
TArticleLookup FindArticleByText(TDB &db, const QString &text);
// The article with that id, read as the look-up reads it; none when there is no such article.
std::optional<TArticleObject> FindArticleById(TDB &db, qint64 id);

// The place of the deal and the creator that a new document starts with: the company's own
// defaults of the settings file, else those of its profile. The company may be nullptr.
struct TDocumentDefaults
{
    QString Place;
    QString Creator;
};
TDocumentDefaults DocumentDefaults(const TMyCompany *company, const TCompanyProfile &profile);

// Clients whose name, place, address or EIK contain the text.
QList<qint64> FindClientsByText(TDB &db, const QString &text);

QStringList LoadPlaces(TDB &db);
QStringList LoadCreators(TDB &db);

// The standard texts of a document: reasons for notes (type 0, named), payment notes (type 1)
// and, for a new document, the descriptions filled in by default for its type.
struct TStandardTexts
{
    QList<TTextObject> Reasons;
    QList<TTextObject> PaymentNotes;
    std::optional<QString> DefaultReason;
    std::optional<QString> DefaultPaymentNote;
};
TStandardTexts LoadStandardTexts(TDB &db, TDocType docType);

// Orders of the articles taken from the client's group: added, name, code, price.
enum class TGroupOrder { Added, Name, Code, Price };
inline const QString kTooManyGroupArticles =
    QStringLiteral("Продуктите в тази група са повече от позволения брой редове в документ!");
qint64 CountGroupArticles(TDB &db, qint64 groupId);
QList<TArticleObject> LoadGroupArticles(TDB &db, qint64 groupId, TGroupOrder order);
// The rows after the group's articles were written in: first into the empty rows, in order,
// then into new rows at the end; each with quantity 1 and discount 0. Typed rows stay.
QList<TDocumentRow> RowsWithArticles(QList<TDocumentRow> rows, const QList<TArticleObject> &articles,
                                     const TDocumentRow &newRow, bool withCode);
bool IsEmptyRow(const TDocumentRow &row);
// A catalog article, whose money is kept in the company's currency, with its sale and purchase
// prices in a document's currency.
TArticleObject ArticleInCurrency(TArticleObject article, TCurrency currency);

// The types a stored document can be converted into from the editor, in menu order.
QList<TDocType> ConversionTargets(TDocType sourceType);
// The CreateDocumentFrom mode that makes that type.
int ConversionMode(TDocType targetType);
QString ConvertedMessage(TDocType targetType);
QString ClonedMessage(TDocType type, bool nextWasDisabled);
// After the second print button of a proforma or protocol made an invoice of it.
QString InvoiceCreatedMessage(const QString &invoiceNumber, TDocType sourceType, const QString &sourceNumber);

// The name of one document, its kind included: "фактура", "кредитно известие", "протокол".
QString DocumentName(TDocType type, TDocKind kind, bool capitalised);
// "Фактура № 0000000001 е записана.": what the status bar says after a save.
QString DocumentStoredMessage(TDocType type, TDocKind kind, const QString &number);
// Before the changes of a stored document are written: "Запис на промените във фактура № …?".
QString SaveChangesQuestion(TDocType type, TDocKind kind, const QString &number);
// The questions before a document is annulled (or its annulment is taken back) and deleted.
QString AnnulQuestion(TDocType type, TDocKind kind, const QString &number, bool annulled);
QString DeleteDocumentQuestion(TDocType type, TDocKind kind, const QString &number);
// Before every document of the type is deleted, with how many there are.
QString DeleteAllDocumentsQuestion(TDocType type, qint64 count);

// The title above the header: none for invoices (their kind selector stands there), else by
// the receipt setting or the company's protocol kind.
QString DocumentTitle(TDocType docType, int receiptType, int protocolType);
// The company's own block above the client, from its profile.
QString CompanyBlockText(const TCompanyProfile &profile);
// The zero-VAT reasons list is offered at rate "0" when the company keeps any reason.
bool OffersZeroVatReasons(const QString &vatRate, const QString &nullValues);
