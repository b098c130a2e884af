/*
 * Validation, storage and listing of standard texts kept in the table texts. Check returns the
 * first problem it finds and the field to focus. Save runs in one transaction: it first takes the
 * text's auto-fill choice away from other texts of the same type, then updates or inserts the
 * text. Read and Delete work on a single row by id. Rows builds the page's rows, sorted by the
 * chosen column with id as the second key.
 */
#include "catalogs/ReasonStore.h"

#include "db/DB.h"
#include "db/FieldLimits.h"
#include "db/Query.h"
#include "db/Transaction.h"

QString TextTypeName(int type)
{
    // Every type other than kReasonType gets the note's name.
    return type == kReasonType ? QStringLiteral("Основание за промяна при известие")
                               : QStringLiteral("Пояснение към документ");
}

const QStringList &AutoFillChoices()
{
    // The position of a choice is its stored value: 0 means not filled automatically, and Save
    // treats any value above 0 as a choice claimed by one text.
    static const QStringList choices = {
        QStringLiteral("Не се попълва автоматично в документа"),
        QStringLiteral("Попълва се автоматично при издаване на фактура"),
        QStringLiteral("Попълва се автоматично при издаване на проформа-фактура"),
        QStringLiteral("Попълва се автоматично при издаване на стокова разписка"),
        QStringLiteral("Попълва се автоматично при издаване на протокол"),
    };
    return choices;
}

int DescriptionLimit(int type)
{
    // A reason is bounded by its column's length; every other type allows 10000 characters.
    return type == kReasonType ? MaxLength(TTextField::Reason) : 10000;
}

std::optional<TTextCheck> TReasonStore::Check(const TTextObject &text)
{
    using F = TTextCheck::TField;
    // A name of spaces only is rejected, but a valid name is stored untrimmed.
    if (text.Name.trimmed().isEmpty())
        return TTextCheck{QStringLiteral("Моля въведете заглавие!"), F::Name};
    if (text.Description.trimmed().isEmpty())
        return TTextCheck{QStringLiteral("Моля въведете пълно описание!"), F::Description};
    const int limit = DescriptionLimit(text.TextType);
    // The untrimmed length is checked. With a limit of 250 and a 300-character description, the
    // message cites 250 and 300 and the focus goes to the description.
    if (text.Description.size() > limit)
        return TTextCheck{QStringLiteral("Пълното описание може да бъде до %1 знака, а въведеното е %2 знака. "
                                         "Моля съкратете го!")
                              .arg(limit)
                              .arg(text.Description.size()),
                          F::Description};
    return std::nullopt;
}

qint64 TReasonStore::Save(const TTextObject &text)
{
    TTransaction transaction(db);
    // With Checked 2, every text of the same type holding 2 is reset to 0 before this text is
    // written with 2, so the choice moves to this text.
    if (text.Checked > 0)
        db.ExecuteSQL(QStringLiteral("UPDATE texts SET checked = 0 WHERE (text_type = %1) AND (checked = %2)")
                          .arg(text.TextType)
                          .arg(text.Checked));
    TQuery &q = db.AuxQuery;
    if (text.ID > 0) {
        q.SetSQL(QStringLiteral("UPDATE texts SET name = :name, description = :description, text_type = :text_type, "
                                "checked = :checked WHERE id = :id"));
        q.SetParam(QStringLiteral("id"), text.ID);
    } else {
        q.SetSQL(QStringLiteral("INSERT INTO texts (name, description, text_type, checked) "
                                "VALUES (:name, :description, :text_type, :checked)"));
    }
    q.SetParam(QStringLiteral("name"), text.Name);
    q.SetParam(QStringLiteral("description"), text.Description);
    q.SetParam(QStringLiteral("text_type"), text.TextType);
    q.SetParam(QStringLiteral("checked"), text.Checked);
    q.Execute();
    // A new row takes the id the insert produced; an existing one keeps its own.
    const qint64 id = text.ID > 0 ? text.ID : q.LastInsertId();
    // An exception before this line skips the commit.
    transaction.Commit();
    return id;
}

TTextObject TReasonStore::Read(qint64 id)
{
    // An id with no row returns a text left at TTextObject's defaults.
    TTextObject text;
    TQuery &q = db.Query;
    q.Open(QStringLiteral("SELECT id, name, description, text_type, checked FROM texts WHERE id = %1").arg(id));
    if (!q.Eof()) {
        text.ID = q.FieldAsInteger(QStringLiteral("id"));
        text.Name = q.FieldAsString(QStringLiteral("name"));
        text.Description = q.FieldAsString(QStringLiteral("description"));
        text.TextType = int(q.FieldAsInteger(QStringLiteral("text_type")));
        text.Checked = int(q.FieldAsInteger(QStringLiteral("checked")));
    }
    q.Close();
    return text;
}

void TReasonStore::Delete(qint64 id)
{
    // An id with no row changes nothing.
    db.ExecuteSQL(QStringLiteral("DELETE FROM texts WHERE id = %1").arg(id));
}

QList<TCatalogRow> TReasonStore::Rows(TTextOrder order, bool descending)
{
    const QString direction = descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    QString field;
    switch (order) {
    case TTextOrder::Type:
        field = QStringLiteral("text_type");
        break;
    case TTextOrder::Name:
        // Name and description sort through the database's collation; type sorts by its number.
        field = db.Collated(QStringLiteral("name"));
        break;
    case TTextOrder::Description:
        field = db.Collated(QStringLiteral("description"));
        break;
    }
    QList<TCatalogRow> rows;
    TQuery &q = db.Query;
    // Id breaks ties in the same direction, so texts with equal values keep a fixed order between
    // reloads.
    q.Open(QStringLiteral("SELECT id, name, description, text_type, checked FROM texts ORDER BY %1 %2, id %2")
               .arg(field, direction));
    rows.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        // One line per row: a long note shows its beginning.
        QString description = q.FieldAsString(QStringLiteral("description"));
        // Line breaks become spaces so each description fits on one line of the list.
        description.replace(QLatin1Char('\n'), QLatin1Char(' '));
        rows.append({q.FieldAsInteger(QStringLiteral("id")),
                     {TextTypeName(int(q.FieldAsInteger(QStringLiteral("text_type")))),
                      q.FieldAsString(QStringLiteral("name")), description}});
    }
    q.Close();
    return rows;
}
