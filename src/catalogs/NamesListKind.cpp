/*
 * Describes the three names-list dialogs as function-local statics, each built once on first call.
 * Each kind gives the object names, captions, table and column, a line limit, where the default is
 * kept and the help page. The places and creators kinds give a TMyCompany member and an option
 * name for the default. The faces kind gives nullptr and an empty string there, and instead fills
 * the slot the other two leave empty. All three point at their TCompanyProfile field.
 */
#include "catalogs/NamesListKind.h"

#include "app/Companies.h"
#include "db/CompanyProfile.h"

namespace {

// All three kinds open the same help page.
const QString kHelpPage = QStringLiteral("catalogs.html");

} // namespace

const TNamesListKind &PlacesList()
{
    // The server's column holds 40 characters, fewer than a document's place of deal.
    static const TNamesListKind kind = {
        "frmPlaces",
        QStringLiteral("МЯСТО НА СДЕЛКАТА"),
        QStringLiteral("places"),
        QStringLiteral("place"),
        "memPlace",
        QStringLiteral("Добавяне на филиал / място:"),
        40,
        "lbPlaces",
        QStringLiteral("Активни населени места / филиали:"),
        QStringLiteral("Избор на основен филиал (място):"),
        &TMyCompany::DefaultPlace,
        QStringLiteral("_default_place"),
        &TCompanyProfile::place,
        QString(),
        kHelpPage,
    };
    return kind;
}

const TNamesListKind &CreatorsList()
{
    // Built like the places kind, but with 50 where places has 40.
    static const TNamesListKind kind = {
        "frmCreators",
        QStringLiteral("СЪСТАВИТЕЛИ"),
        QStringLiteral("creators"),
        QStringLiteral("creator"),
        "memCreator",
        QStringLiteral("Добавяне на съставител:"),
        50,
        "lbCreators",
        QStringLiteral("Активни имена на съставители:"),
        QStringLiteral("Избор на основен съставител:"),
        &TMyCompany::DefaultCreator,
        QStringLiteral("_default_creator"),
        &TCompanyProfile::creator,
        QString(),
        kHelpPage,
    };
    return kind;
}

const TNamesListKind &FacesList()
{
    // The only kind with no TMyCompany member or option name.
    static const TNamesListKind kind = {
        "frmFaces",
        QStringLiteral("МАТЕРИАЛНО-ОТГОВОРНИ ЛИЦА"),
        QStringLiteral("faces"),
        QStringLiteral("face"),
        "memFace",
        QStringLiteral("Добавяне на М.О.Л.:"),
        50,
        "lbFaces",
        QStringLiteral("Активни материално-отговорни лица:"),
        QStringLiteral("Избор на основно М.О.Л.:"),
        nullptr,
        QString(),
        &TCompanyProfile::face,
        QStringLiteral("face"),
        kHelpPage,
    };
    return kind;
}
