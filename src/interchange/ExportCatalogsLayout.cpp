/*
 * Turns catalog query results into export layouts for articles, clients and bank accounts. Each
 * layout fills a titled table with sized columns and, in the same pass over the query, adds one
 * XML element per row with named attributes. The query must already be open; each function walks
 * it from its current row to the end, so it is consumed once. The two outputs can carry different
 * fields: for articles the XML holds id and measure but no group.
 */
#include "interchange/ExportCatalogsLayout.h"

#include "db/Query.h"
#include "domain/Countries.h"

namespace {

using V = TExportValue;

// Shorthand for reading a column as text.
QString Field(const TQuery &q, const QString &name)
{
    return q.FieldAsString(name);
}

} // namespace

TExportLayout LayoutArticles(TQuery &q, TCurrency currency)
{
    TExportLayout layout;
    TExportTable &t = layout.table;
    t.sheetName = QStringLiteral("Списък със стоки");
    t.title = QStringLiteral("СПИСЪК СЪС СТОКИ/УСЛУГИ");
    // Columns given no kind keep TExportTable's default kind; here only the name and price columns
    // set one.
    t.columns = {{QStringLiteral("Наименование"), 40, TColumnKind::Text},
                 {QStringLiteral("Мерна единица"), 18},
                 {QStringLiteral("Код (кат. №)"), 18},
                 {QStringLiteral("Търговска група"), 30},
                 {QStringLiteral("Цена без ДДС"), 18, TColumnKind::Money}};
    layout.xml.root = QStringLiteral("products");
    layout.xml.element = QStringLiteral("product");
    // Articles without a group get this name in the table only; the XML row has no group
    // attribute.
    const QString commonGroup = QStringLiteral("Обща (служебна) група");
    for (; !q.Eof(); q.Next()) {
        const QString group = Field(q, QStringLiteral("group_name"));
        // The price is read once and used twice: as a number tagged with the caller's currency in
        // the table, and through ExportAmountText in the XML.
        const double price = q.FieldAsFloat(QStringLiteral("price"));
        TExportLine line;
        line.currency = currency;
        line.values = {V::Text(Field(q, QStringLiteral("name"))), V::Text(Field(q, QStringLiteral("abbrev_bg"))),
                       V::Text(Field(q, QStringLiteral("code"))), V::Text(group.isEmpty() ? commonGroup : group),
                       V::Number(price)};
        t.rows.append(line);
        layout.xml.rows.append({{QStringLiteral("id"), Field(q, QStringLiteral("id"))},
                                {QStringLiteral("code"), Field(q, QStringLiteral("code"))},
                                {QStringLiteral("name"), Field(q, QStringLiteral("name"))},
                                {QStringLiteral("price"), ExportAmountText(price)},
                                {QStringLiteral("measure"), Field(q, QStringLiteral("measure"))},
                                {QStringLiteral("abbrev_bg"), Field(q, QStringLiteral("abbrev_bg"))}});
    }
    return layout;
}

TExportLayout LayoutClients(TQuery &q)
{
    TExportLayout layout;
    TExportTable &t = layout.table;
    t.sheetName = QStringLiteral("Списък с клиенти");
    t.title = QStringLiteral("СПИСЪК С КЛИЕНТИ");
    // names drives both outputs in the same order. Table column i and XML attribute i come from
    // names[i], so adding a field means adding both a name and a column.
    const QStringList names = {QStringLiteral("id"),    QStringLiteral("name"),         QStringLiteral("place"),
                               QStringLiteral("address"), QStringLiteral("address_mail"), QStringLiteral("eik"),
                               QStringLiteral("dds"),   QStringLiteral("phone"),        QStringLiteral("mail"),
                               QStringLiteral("face"),  QStringLiteral("receiver"),     QStringLiteral("iban"),
                               QStringLiteral("country")};
    t.columns = {{QStringLiteral("Номер"), 6},
                 {QStringLiteral("Име на клиент"), 40},
                 {QStringLiteral("Населено място"), 20},
                 {QStringLiteral("Данъчен адрес"), 40},
                 {QStringLiteral("Адрес за кореспонденция"), 40},
                 {QStringLiteral("ЕИК"), 11},
                 {QStringLiteral("ИН по ДДС"), 12},
                 {QStringLiteral("Телефон"), 15},
                 {QStringLiteral("E-mail адрес"), 26},
                 {QStringLiteral("М.О.Л."), 26},
                 {QStringLiteral("Получател"), 26},
                 {QStringLiteral("IBAN"), 20},
                 {QStringLiteral("Държава"), 8}};
    layout.xml.root = QStringLiteral("clients");
    layout.xml.element = QStringLiteral("client");
    for (; !q.Eof(); q.Next()) {
        TExportLine line;
        TExportXml::TAttributes attributes;
        // Only the id goes in as a number; every other field is text, including EIK and VAT
        // number.
        line.values.append(V::Number(double(q.FieldAsInteger(names[0]))));
        // Rows kept before countries were have none: the VAT number tells, else Bulgaria.
        const auto value = [&q](const QString &name) {
            // The country goes through CountryOrDefault with the dds field; every other name is
            // read as stored.
            return name == QLatin1String("country") ? CountryOrDefault(Field(q, name), Field(q, QStringLiteral("dds")))
                                                    : Field(q, name);
        };
        for (int i = 1; i < names.size(); ++i)
            line.values.append(V::Text(value(names[i])));
        // The XML gets every name, the id included as text, so both outputs carry the same
        // thirteen values.
        for (const QString &name : names)
            attributes.append({name, value(name)});
        t.rows.append(line);
        layout.xml.rows.append(attributes);
    }
    return layout;
}

TExportLayout LayoutAccounts(TQuery &q)
{
    TExportLayout layout;
    TExportTable &t = layout.table;
    t.sheetName = QStringLiteral("Списък с банкови сметки");
    t.title = QStringLiteral("СПИСЪК С БАНКОВИ СМЕТКИ");
    // IBAN, BIC and bank are text columns; the number column keeps the default kind and receives
    // the id as a number.
    t.columns = {{QStringLiteral("Номер"), 8},
                 {QStringLiteral("IBAN"), 26, TColumnKind::Text},
                 {QStringLiteral("BIC"), 12, TColumnKind::Text},
                 {QStringLiteral("Банка"), 50, TColumnKind::Text}};
    layout.xml.root = QStringLiteral("accounts");
    layout.xml.element = QStringLiteral("account");
    for (; !q.Eof(); q.Next()) {
        TExportLine line;
        line.values = {V::Number(double(q.FieldAsInteger(QStringLiteral("id")))), V::Text(Field(q, QStringLiteral("iban"))),
                       V::Text(Field(q, QStringLiteral("bic"))), V::Text(Field(q, QStringLiteral("bank")))};
        t.rows.append(line);
        // The XML repeats the same four fields, with the id as read text.
        layout.xml.rows.append({{QStringLiteral("id"), Field(q, QStringLiteral("id"))},
                                {QStringLiteral("iban"), Field(q, QStringLiteral("iban"))},
                                {QStringLiteral("bic"), Field(q, QStringLiteral("bic"))},
                                {QStringLiteral("bank"), Field(q, QStringLiteral("bank"))}});
    }
    return layout;
}
