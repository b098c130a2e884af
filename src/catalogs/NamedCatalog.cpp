/*
 * Builds the groups and suppliers descriptions as function-local statics, so each is built once on
 * its first call and the returned references stay valid. The values are bound by position in
 * TNamedCatalog's declaration order, so a new field needs a value at the same place in both lists.
 * The other catalog classes take everything table-specific from these values: table and column
 * names, dialog and page texts, object names and log lines.
 */
#include "catalogs/NamedCatalog.h"

const TNamedCatalog &GroupsCatalog()
{
    // The fourth value is the unstored first row, which the page shows with id 0 and the count of
    // articles whose group_id is 0. The header text gets kCatalogNameLength when the static is
    // built.
    static const TNamedCatalog catalog = {
        // A reserved word on MySQL 8; SQLite takes the back quotes too.
        QStringLiteral("`groups`"),
        QStringLiteral("group_name"),
        QStringLiteral("group_id"),
        QStringLiteral("Обща (служебна) група"),
        "frmGroup",
        QStringLiteral("ДОБАВЯНЕ НА ТЪРГОВСКА ГРУПА"),
        QStringLiteral("РЕДАКЦИЯ НА ТЪРГОВСКА ГРУПА"),
        QStringLiteral("Наименование:"),
        QStringLiteral("Стоките и услугите са в „Обща (служебна) група“, докато не бъдат поставени в друга група. "
                       "Наименованието на групата може да бъде до %1 знака.")
            .arg(kCatalogNameLength),
        QStringLiteral("Моля въведете наименование на групата!"),
        QStringLiteral("Добавяне на група: %1"),
        QStringLiteral("Промяна на група: %1"),
        "frmGroups",
        QStringLiteral("ТЪРГОВСКИ ГРУПИ"),
        "lvGroups",
        {QStringLiteral("Наименование"), QStringLiteral("Брой продукти")},
        QStringLiteral("Желаете ли да добавите нова търговска група?"),
        QStringLiteral("В тази група има добавени стоки и не може да бъде изтрита!"),
        QStringLiteral("Зареждане на номенклатурен списък с групи"),
    };
    return catalog;
}

const TNamedCatalog &SuppliersCatalog()
{
    // Empty firstRow and headerText mean the page has no id 0 row and the dialog has no header
    // label.
    static const TNamedCatalog catalog = {
        QStringLiteral("suppliers"),
        QStringLiteral("supplier_name"),
        QStringLiteral("supplier_id"),
        QString(),
        "frmSupplier",
        QStringLiteral("ДОБАВЯНЕ НА ДОСТАВЧИК"),
        QStringLiteral("РЕДАКЦИЯ НА ДОСТАВЧИК"),
        QStringLiteral("Име:"),
        QString(),
        QStringLiteral("Моля въведете име на доставчика!"),
        QStringLiteral("Добавяне на доставчик: %1"),
        QStringLiteral("Промяна на доставчик: %1"),
        "frmSuppliers",
        QStringLiteral("ДОСТАВЧИЦИ"),
        "lvSuppliers",
        {QStringLiteral("Име"), QStringLiteral("Брой продукти")},
        QStringLiteral("Желаете ли да добавите нов доставчик?"),
        QStringLiteral("Има асоциирани стоки с този доставчик и не може да бъде изтрит!"),
        QStringLiteral("Зареждане на номенклатурен списък с доставчици"),
    };
    return catalog;
}
