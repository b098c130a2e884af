#pragma once

#include "catalogs/CatalogModel.h"
#include "domain/TextObject.h"

#include <QList>
#include <QStringList>

#include <optional>

class TDB;

// Standard texts: reasons for a change on credit and debit notes (type 0) and notes to
// documents (type 1).
constexpr int kReasonType = 0;
constexpr int kNoteType = 1;
constexpr int kTextNameLength = 65;

QString TextTypeName(int type);
// The auto-fill choices of a text; the index is the value stored in column checked.
const QStringList &AutoFillChoices();
// The longest description a text of the type takes: a reason goes into a document's column.
int DescriptionLimit(int type);

// Why a text cannot be stored, and the field that gets the focus.
struct TTextCheck
{
    enum class TField { Name, Description };
    QString Message;
    TField Focus = TField::Name;
};

// The columns the texts page sorts by, by the column clicked.
enum class TTextOrder { Type, Name, Description };

// Reads, stores and deletes standard texts.
class TReasonStore
{
public:
    explicit TReasonStore(TDB &db) : db(db) {}

    static std::optional<TTextCheck> Check(const TTextObject &text);
    // Stores the text (a new one for id 0) with its name as typed, in one transaction with the
    // clearing of its auto-fill choice on every other text of its type. Returns its id.
    qint64 Save(const TTextObject &text);
    TTextObject Read(qint64 id);
    void Delete(qint64 id);
    // The page's rows: type name, title and description.
    QList<TCatalogRow> Rows(TTextOrder order, bool descending);

private:
    TDB &db;
};
