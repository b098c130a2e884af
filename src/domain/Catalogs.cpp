/*
 * Builds the plain choice lists behind the choice boxes from a company database, and holds the
 * small fixed tables that those boxes and the printed documents need. The query loaders run one
 * statement on the connection's shared db.Query: they open it, walk it to Eof and close it,
 * filling a TChoiceList in query order. Those given an id to select set Selected through
 * IndexOfID, so -1 means the id was not listed. Because db.Query is reused, no loader may be
 * called while a caller is still walking it.
 */
#include "domain/Catalogs.h"

#include "db/DB.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace {

// The unit that LoadMeasures always puts first, whatever its name sorts to. MeasureAbbrev's
// fallback text stands for it, and the English table names it "pcs".
constexpr qint64 kPieceMeasure = 70;

const QString kPieceLong = QStringLiteral("Брой (бр.)");
const QString kPieceShort = QStringLiteral("бр.");

// One payment term: a day count as older records store it, with its Bulgarian and English wording.
// Both term lookups walk this one list.
struct TPaymentTerm
{
    int days;
    QString bg;
    QString en;
};

const QList<TPaymentTerm> &PaymentTerms()
{
    static const QList<TPaymentTerm> terms = {
        {1, QStringLiteral("1 ден"), QStringLiteral("1 day")},
        {2, QStringLiteral("2 дни"), QStringLiteral("2 days")},
        {3, QStringLiteral("3 дни"), QStringLiteral("3 days")},
        {7, QStringLiteral("1 седмица"), QStringLiteral("1 week")},
        {14, QStringLiteral("2 седмици"), QStringLiteral("2 weeks")},
        {30, QStringLiteral("1 месец"), QStringLiteral("1 month")},
    };
    return terms;
}

const QHash<qint64, QString> &EnglishMeasures()
{
    static const QHash<qint64, QString> names = [] {
        // Kept as UTF-8 char literals and converted in the loop below, because names such as µg
        // are not ASCII.
        const std::pair<qint64, const char *> table[] = {
            {10, "acre"}, {30, "US gal"}, {40, "a"}, {50, "barrel"}, {70, "pcs"}, {75, "sheaf"},
            {82, "GB"}, {90, "year"}, {110, "g"}, {130, "day"}, {150, "da"}, {160, "EB"}, {164, "ZB"},
            {170, "imperial gallon"}, {190, "inch"}, {200, "YB"}, {210, "carat"}, {230, "km<sup>2</sup>"},
            {250, "m<sup>2</sup>"}, {260, "KB"}, {270, "kWh"}, {290, "kg"}, {310, "km"}, {313, "set"},
            {315, "box"}, {320, "m<sup>3</sup>"}, {330, "l"}, {334, "shift"}, {336, "MB"}, {338, "MWh"},
            {340, "month"}, {350, "m"}, {370, "µg"}, {390, "µm"}, {410, "mile"}, {430, "min"}, {450, "mL"},
            {470, "mm"}, {490, "mg"}, {495, "moto hour"}, {497, "night"}, {498, "overnight"}, {500, "package"},
            {505, "PB"}, {506, "m<sup>3</sup> (solid)"}, {508, "m<sup>3</sup> (stacked)"}, {510, "cg"},
            {530, "cl"}, {550, "cm"}, {560, "week"}, {570, "s"}, {580, "TB"}, {590, "t"}, {592, "tkm"},
            {595, "bag"}, {610, "oz"}, {630, "lb"}, {650, "foot"}, {660, "ha"}, {670, "hl"}, {680, "kl"}, {690, "h"},
            {700, "pair"}, {705, "mhrs"}, {710, "yard"},
        };
        QHash<qint64, QString> result;
        for (const auto &[code, name] : table)
            result.insert(code, QString::fromUtf8(name));
        return result;
    }();
    return names;
}

} // namespace

// Lists only the offices of bankId, sorted by place, then name, then id, so among offices that
// show the same line the first in that order is kept. Example: place Varna with name Center shows
// "Varna, Center", and place and name both Varna show "Varna".
TChoiceList<TOfficeObject> LoadOffices(TDB &db, qint64 bankId)
{
    TQuery &q = db.Query;
    q.Open(QStringLiteral("SELECT id, name, place, address FROM offices WHERE bank_id = %1 ORDER BY %2, %3, id")
               .arg(bankId)
               .arg(db.Collated(QStringLiteral("place")), db.Collated(QStringLiteral("name"))));
    TChoiceList<TOfficeObject> list;
    for (; !q.Eof(); q.Next()) {
        TOfficeObject office;
        office.ID = q.FieldAsInteger(QStringLiteral("id"));
        office.Name = q.FieldAsString(QStringLiteral("name"));
        office.Place = q.FieldAsString(QStringLiteral("place"));
        office.Address = q.FieldAsString(QStringLiteral("address"));
        const QString text =
            office.Name == office.Place ? office.Name : office.Place + QStringLiteral(", ") + office.Name;
        auto same = std::find_if(list.Items.begin(), list.Items.end(),
                                 [&](const TChoiceItem<TOfficeObject> &item) { return item.Text == text; });
        // A repeat is not listed. The office already listed keeps its line, but its Address is
        // cleared because two offices share that text. A third repeat clears it again, with no
        // further effect.
        if (same != list.Items.end())
            same->Object.Address.clear();
        else
            list.Add(text, office);
    }
    q.Close();
    return list;
}

// Reads columns by their bare names, so the caller's SELECT must yield id, iban, bank_id, notes,
// bic and bank under those names, as the query in LoadAccounts does.
TAccountObject ReadAccountRow(const TQuery &q)
{
    TAccountObject account;
    account.ID = q.FieldAsInteger(QStringLiteral("id"));
    account.IBAN = q.FieldAsString(QStringLiteral("iban"));
    account.Name = account.IBAN;
    account.BankID = q.FieldAsInteger(QStringLiteral("bank_id"));
    account.Notes = q.FieldAsString(QStringLiteral("notes"));
    account.BIC = q.FieldAsString(QStringLiteral("bic"));
    account.Bank = q.FieldAsString(QStringLiteral("bank"));
    return account;
}

TChoiceList<TAccountObject> LoadAccounts(TDB &db, qint64 accountId, bool withBank)
{
    TQuery &q = db.Query;
    q.Open(QStringLiteral("SELECT accounts.id, accounts.iban, accounts.bank_id, accounts.notes, banks.bic, banks.bank "
                          "FROM accounts LEFT JOIN banks ON accounts.bank_id = banks.id ORDER BY accounts.id"));
    TChoiceList<TAccountObject> list;
    for (; !q.Eof(); q.Next()) {
        const TAccountObject account = ReadAccountRow(q);
        list.Add(withBank ? account.IBAN + QStringLiteral(" / ") + account.Bank : account.IBAN, account);
    }
    q.Close();
    // -1 when accountId matches no listed account; the list itself is in id order, with accounts
    // that have no bank kept by the LEFT JOIN.
    list.Selected = IndexOfID(list, accountId);
    return list;
}

// A supplierId of -1 leaves nothing selected; any other id that is not in the list also gives -1,
// through IndexOfID.
TChoiceList<TSupplierObject> LoadSuppliers(TDB &db, qint64 supplierId, const QString &firstText)
{
    TChoiceList<TSupplierObject> list;
    TSupplierObject none;
    none.Name = firstText;
    list.Add(firstText, none);
    TQuery &q = db.Query;
    q.Open(QStringLiteral("SELECT id, supplier_name FROM suppliers ORDER BY %1, id")
               .arg(db.Collated(QStringLiteral("supplier_name"))));
    for (; !q.Eof(); q.Next()) {
        TSupplierObject supplier;
        supplier.ID = q.FieldAsInteger(QStringLiteral("id"));
        supplier.Name = q.FieldAsString(QStringLiteral("supplier_name"));
        list.Add(supplier.Name, supplier);
    }
    q.Close();
    if (supplierId != -1)
        list.Selected = IndexOfID(list, supplierId);
    return list;
}

TChoiceList<TGroupObject> LoadGroups(TDB &db, qint64 groupId, const QString &firstText)
{
    TChoiceList<TGroupObject> list;
    TGroupObject none;
    none.Name = firstText;
    list.Add(firstText, none);
    TQuery &q = db.Query;
    // A reserved word on MySQL 8; SQLite takes the back quotes too.
    q.Open(QStringLiteral("SELECT id, group_name FROM `groups` ORDER BY %1, id")
               .arg(db.Collated(QStringLiteral("group_name"))));
    for (; !q.Eof(); q.Next()) {
        TGroupObject group;
        group.ID = q.FieldAsInteger(QStringLiteral("id"));
        group.Name = q.FieldAsString(QStringLiteral("group_name"));
        list.Add(group.Name, group);
    }
    q.Close();
    list.Selected = IndexOfID(list, groupId);
    return list;
}

TChoiceList<TIDObject> LoadMeasures(TDB &db, bool longForm)
{
    TChoiceList<TIDObject> list;
    const QString pieceText = longForm ? kPieceLong : kPieceShort;
    list.Add(pieceText, TIDObject{kPieceMeasure, pieceText});
    TQuery &q = db.Query;
    q.Open(QStringLiteral("SELECT measures.measure_id, measures_base.measure, measures_base.abbrev_bg FROM measures "
                          "LEFT JOIN measures_base ON measures.measure_id = measures_base.measure_id "
                          "ORDER BY %1, measures.measure_id")
               .arg(db.Collated(QStringLiteral("measures_base.measure"))));
    for (; !q.Eof(); q.Next()) {
        // The IndexOfID check also skips a unit code listed twice, so each code appears at most
        // once.
        const qint64 id = q.FieldAsInteger(QStringLiteral("measure_id"));
        // Unit 70 is already the first line; listing it again would show it twice.
        if (id == kPieceMeasure || IndexOfID(list, id) >= 0)
            continue;
        const QString abbrev = q.FieldAsString(QStringLiteral("abbrev_bg"));
        // Example: measure "Metre" with abbreviation "m" shows "Metre (m)" in the long form and
        // "m" in the short one.
        const QString text =
            longForm ? q.FieldAsString(QStringLiteral("measure")) + QStringLiteral(" (") + abbrev + QLatin1Char(')')
                     : abbrev;
        list.Add(text, TIDObject{id, text});
    }
    q.Close();
    return list;
}

TChoiceList<TBankObject> LoadBankNames(TDB &db)
{
    TChoiceList<TBankObject> list;
    for (const TBankObject &bank : db.Banks())
        list.Add(bank.Name, bank);
    return list;
}

// Returns the line's text, which is the abbreviation only when the list was loaded in the short
// form. A long-form list gives "name (abbreviation)".
QString MeasureAbbrev(const TChoiceList<TIDObject> &measures, qint64 id)
{
    const int index = IndexOfID(measures, id);
    return index >= 0 ? measures.Items[index].Text : kPieceShort;
}

QString MeasureNameEn(qint64 code)
{
    return EnglishMeasures().value(code);
}

TBankObject BankByIBAN(const QString &iban)
{
    return BankByIBAN(*DB, iban);
}

TBankObject BankByIBAN(TDB &db, const QString &iban)
{
    QString clean = iban;
    clean.remove(QLatin1Char(' '));
    // The four characters after the country code and check digits: "BG80 BNBG 9661 1020 3456 78"
    // becomes "BNBG". For a text shorter than 8 characters, mid returns fewer than four, and the
    // size check rejects it.
    const QString code = clean.mid(4, 4).toUpper();
    if (code.size() != 4)
        return TBankObject();
    // A stored code may be shorter than the four letters (older files keep "TBI" for "TBIB"):
    // it still matches as their beginning, and the longest such code wins.
    const TBankObject *found = nullptr;
    qsizetype foundLength = 0;
    for (const TBankObject &bank : db.Banks()) {
        const QString stored = bank.IBANStart.left(4).toUpper();
        // Only a strictly longer code replaces the match, so among codes of equal length the first
        // in db.Banks() order stays. An empty stored code never matches. Example: for the code
        // "TBIB", a bank storing "TBI" matches at length 3, and one storing "TBIB" then wins at
        // length 4.
        if (stored.size() > foundLength && code.startsWith(stored)) {
            found = &bank;
            foundLength = stored.size();
        }
    }
    return found ? *found : TBankObject();
}

// Only exactly 22 characters are grouped, so a text already holding spaces, or an IBAN of another
// length, comes back unchanged. Nothing besides the length is checked.
QString GroupIBAN(const QString &iban)
{
    if (iban.size() != 22)
        return iban;
    QString grouped;
    // Five groups of four cover characters 0 to 19, each followed by a space; the last two
    // characters close the text with no trailing space.
    for (int i = 0; i < 20; i += 4)
        grouped += iban.mid(i, 4) + QLatin1Char(' ');
    return grouped + iban.right(2);
}

QString PaymentTermText(int days, bool english)
{
    for (const TPaymentTerm &term : PaymentTerms()) {
        if (term.days == days)
            return english ? term.en : term.bg;
    }
    return QString();
}

// An exact, case-sensitive match with the Bulgarian wording: "1 седмица" gives "1 week", and
// English or any other text gives empty.
QString PaymentTermToEnglish(const QString &text)
{
    for (const TPaymentTerm &term : PaymentTerms()) {
        if (term.bg == text)
            return term.en;
    }
    return QString();
}

// An empty text gives an empty list, where split would give one empty part. Empty parts inside are
// kept, so "a^^b" gives "a", "" and "b".
QStringList SplitCaretList(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('^'));
}
