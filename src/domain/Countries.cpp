/*
 * Maps ISO 3166-1 alpha-2 codes to Bulgarian and English country names, and settles which country
 * a client is treated as having. Names builds one static table on first use, and IsCountryCode,
 * CountryName and CountryOfVatNumber all look codes up in it. CountryOrDefault chains the steps: a
 * stored country is normalized and kept; failing that, the VAT number's two-letter prefix is
 * tried; failing that, kHomeCountry is returned. Lookups are exact on the table's upper-case keys,
 * so callers holding user text go through CountryName or NormalizedCountryCode, which trim and
 * upper-case first.
 */
#include "domain/Countries.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// The two display forms of one country. For a code missing from the table, a default-constructed
// pair with both strings empty comes back, and CountryName passes that on.
struct TCountryNames
{
    // Returned by CountryName when english is false.
    QString Bulgarian;
    // Returned by CountryName when english is true. Some names hold letters such as Å or ü; the
    // u""_s literals are UTF-16, so they need no conversion.
    QString English;
};

// ISO 3166-1 alpha-2 codes with the countries' names.
const QHash<QString, TCountryNames> &Names()
{
    // A function-local static, built once on the first call from any lookup. The language
    // guarantees that the initialization runs once even with concurrent first calls. Keys are
    // upper-case two-letter codes only: Greece is under GR, not the EL its VAT numbers use, and
    // the United Kingdom is under GB. That is why CountryOfVatNumber remaps those prefixes before
    // looking up.
    static const QHash<QString, TCountryNames> names = {
        {"AD", {u"Андора"_s, u"Andorra"_s}},
        {"AE", {u"Обединени арабски емирства"_s, u"United Arab Emirates"_s}},
        {"AF", {u"Афганистан"_s, u"Afghanistan"_s}},
        {"AG", {u"Антигуа и Барбуда"_s, u"Antigua and Barbuda"_s}},
        {"AI", {u"Ангила"_s, u"Anguilla"_s}},
        {"AL", {u"Албания"_s, u"Albania"_s}},
        {"AM", {u"Армения"_s, u"Armenia"_s}},
        {"AO", {u"Ангола"_s, u"Angola"_s}},
        {"AQ", {u"Антарктика"_s, u"Antarctica"_s}},
        {"AR", {u"Аржентина"_s, u"Argentina"_s}},
        {"AS", {u"Американска Самоа"_s, u"American Samoa"_s}},
        {"AT", {u"Австрия"_s, u"Austria"_s}},
        {"AU", {u"Австралия"_s, u"Australia"_s}},
        {"AW", {u"Аруба"_s, u"Aruba"_s}},
        {"AX", {u"Оландски острови"_s, u"Åland Islands"_s}},
        {"AZ", {u"Азербайджан"_s, u"Azerbaijan"_s}},
        {"BA", {u"Босна и Херцеговина"_s, u"Bosnia and Herzegovina"_s}},
        {"BB", {u"Барбадос"_s, u"Barbados"_s}},
        {"BD", {u"Бангладеш"_s, u"Bangladesh"_s}},
        {"BE", {u"Белгия"_s, u"Belgium"_s}},
        {"BF", {u"Буркина Фасо"_s, u"Burkina Faso"_s}},
        {"BG", {u"България"_s, u"Bulgaria"_s}},
        {"BH", {u"Бахрейн"_s, u"Bahrain"_s}},
        {"BI", {u"Бурунди"_s, u"Burundi"_s}},
        {"BJ", {u"Бенин"_s, u"Benin"_s}},
        {"BL", {u"Свети Вартоломей"_s, u"Saint Barthélemy"_s}},
        {"BM", {u"Бермудски острови"_s, u"Bermuda"_s}},
        {"BN", {u"Бруней"_s, u"Brunei Darussalam"_s}},
        {"BO", {u"Боливия"_s, u"Bolivia"_s}},
        {"BQ", {u"О-ви Бонер, Св. Евстатий и Саба"_s, u"Bonaire, Sint Eustatius and Saba"_s}},
        {"BR", {u"Бразилия"_s, u"Brazil"_s}},
        {"BS", {u"Бахами"_s, u"Bahamas"_s}},
        {"BT", {u"Бутан"_s, u"Bhutan"_s}},
        {"BV", {u"Остров Буве"_s, u"Bouvet Island"_s}},
        {"BW", {u"Ботсвана"_s, u"Botswana"_s}},
        {"BY", {u"Беларус"_s, u"Belarus"_s}},
        {"BZ", {u"Белиз"_s, u"Belize"_s}},
        {"CA", {u"Канада"_s, u"Canada"_s}},
        {"CC", {u"Кокосови острови"_s, u"Cocos (Keeling) Islands"_s}},
        {"CD", {u"Конго, Демократична република"_s, u"Congo, The Democratic Republic of the"_s}},
        {"CF", {u"Централноафриканска Република"_s, u"Central African Republic"_s}},
        {"CG", {u"Конго"_s, u"Congo"_s}},
        {"CH", {u"Швейцария"_s, u"Switzerland"_s}},
        {"CI", {u"Кот д'Ивоар"_s, u"Côte d'Ivoire"_s}},
        {"CK", {u"Острови Кук"_s, u"Cook Islands"_s}},
        {"CL", {u"Чили"_s, u"Chile"_s}},
        {"CM", {u"Камерун"_s, u"Cameroon"_s}},
        {"CN", {u"Китай"_s, u"China"_s}},
        {"CO", {u"Колумбия"_s, u"Colombia"_s}},
        {"CR", {u"Коста Рика"_s, u"Costa Rica"_s}},
        {"CU", {u"Куба"_s, u"Cuba"_s}},
        {"CV", {u"Кабо Верде"_s, u"Cabo Verde"_s}},
        {"CW", {u"Кюрасао"_s, u"Curaçao"_s}},
        {"CX", {u"Коледни острови"_s, u"Christmas Island"_s}},
        {"CY", {u"Кипър"_s, u"Cyprus"_s}},
        {"CZ", {u"Чехия"_s, u"Czechia"_s}},
        {"DE", {u"Германия"_s, u"Germany"_s}},
        {"DJ", {u"Джибути"_s, u"Djibouti"_s}},
        {"DK", {u"Дания"_s, u"Denmark"_s}},
        {"DM", {u"Доминика"_s, u"Dominica"_s}},
        {"DO", {u"Доминиканска република"_s, u"Dominican Republic"_s}},
        {"DZ", {u"Алжир"_s, u"Algeria"_s}},
        {"EC", {u"Еквадор"_s, u"Ecuador"_s}},
        {"EE", {u"Естония"_s, u"Estonia"_s}},
        {"EG", {u"Египет"_s, u"Egypt"_s}},
        {"EH", {u"Западна Сахара"_s, u"Western Sahara"_s}},
        {"ER", {u"Еритрея"_s, u"Eritrea"_s}},
        {"ES", {u"Испания"_s, u"Spain"_s}},
        {"ET", {u"Етиопия"_s, u"Ethiopia"_s}},
        {"FI", {u"Финландия"_s, u"Finland"_s}},
        {"FJ", {u"Фиджи"_s, u"Fiji"_s}},
        {"FK", {u"Фолклендски Острови (Малвини)"_s, u"Falkland Islands (Malvinas)"_s}},
        {"FM", {u"Микронезия, Обединени щати"_s, u"Micronesia, Federated States of"_s}},
        {"FO", {u"Фарьорски острови"_s, u"Faroe Islands"_s}},
        {"FR", {u"Франция"_s, u"France"_s}},
        {"GA", {u"Габон"_s, u"Gabon"_s}},
        {"GB", {u"Обединено кралство"_s, u"United Kingdom"_s}},
        {"GD", {u"Гренада"_s, u"Grenada"_s}},
        {"GE", {u"Грузия"_s, u"Georgia"_s}},
        {"GF", {u"Френска Гвиана"_s, u"French Guiana"_s}},
        {"GG", {u"Гърнси"_s, u"Guernsey"_s}},
        {"GH", {u"Гана"_s, u"Ghana"_s}},
        {"GI", {u"Гибралтар"_s, u"Gibraltar"_s}},
        {"GL", {u"Гренландия"_s, u"Greenland"_s}},
        {"GM", {u"Гамбия"_s, u"Gambia"_s}},
        {"GN", {u"Гвинея"_s, u"Guinea"_s}},
        {"GP", {u"Гваделупа"_s, u"Guadeloupe"_s}},
        {"GQ", {u"Екваториална Гвинея"_s, u"Equatorial Guinea"_s}},
        {"GR", {u"Гърция"_s, u"Greece"_s}},
        {"GS", {u"Южна Джорджия и Южни Сандвичеви острови"_s, u"South Georgia and the South Sandwich Islands"_s}},
        {"GT", {u"Гватемала"_s, u"Guatemala"_s}},
        {"GU", {u"Гуам"_s, u"Guam"_s}},
        {"GW", {u"Гвинея-Бисау"_s, u"Guinea-Bissau"_s}},
        {"GY", {u"Гвиана"_s, u"Guyana"_s}},
        {"HK", {u"Хонконг"_s, u"Hong Kong"_s}},
        {"HM", {u"Острови Хърд и МакДоналд"_s, u"Heard Island and McDonald Islands"_s}},
        {"HN", {u"Хондурас"_s, u"Honduras"_s}},
        {"HR", {u"Хърватия"_s, u"Croatia"_s}},
        {"HT", {u"Хаити"_s, u"Haiti"_s}},
        {"HU", {u"Унгария"_s, u"Hungary"_s}},
        {"ID", {u"Индонезия"_s, u"Indonesia"_s}},
        {"IE", {u"Ирландия"_s, u"Ireland"_s}},
        {"IL", {u"Израел"_s, u"Israel"_s}},
        {"IM", {u"Айл ъф мен"_s, u"Isle of Man"_s}},
        {"IN", {u"Индия"_s, u"India"_s}},
        {"IO", {u"Британска индоокеанска територия"_s, u"British Indian Ocean Territory"_s}},
        {"IQ", {u"Ирак"_s, u"Iraq"_s}},
        {"IR", {u"Иран"_s, u"Iran"_s}},
        {"IS", {u"Исландия"_s, u"Iceland"_s}},
        {"IT", {u"Италия"_s, u"Italy"_s}},
        {"JE", {u"Джърси"_s, u"Jersey"_s}},
        {"JM", {u"Ямайка"_s, u"Jamaica"_s}},
        {"JO", {u"Йордания"_s, u"Jordan"_s}},
        {"JP", {u"Япония"_s, u"Japan"_s}},
        {"KE", {u"Кения"_s, u"Kenya"_s}},
        {"KG", {u"Киргизстан"_s, u"Kyrgyzstan"_s}},
        {"KH", {u"Камбоджа"_s, u"Cambodia"_s}},
        {"KI", {u"Кирибати"_s, u"Kiribati"_s}},
        {"KM", {u"Коморски острови"_s, u"Comoros"_s}},
        {"KN", {u"Сейнт Китс и Невис"_s, u"Saint Kitts and Nevis"_s}},
        {"KP", {u"Северна Корея"_s, u"North Korea"_s}},
        {"KR", {u"Южна Корея"_s, u"South Korea"_s}},
        {"KW", {u"Кувейт"_s, u"Kuwait"_s}},
        {"KY", {u"Кайманови острови"_s, u"Cayman Islands"_s}},
        {"KZ", {u"Казахстан"_s, u"Kazakhstan"_s}},
        {"LA", {u"Лаос"_s, u"Laos"_s}},
        {"LB", {u"Ливан"_s, u"Lebanon"_s}},
        {"LC", {u"Сейнт Лусия"_s, u"Saint Lucia"_s}},
        {"LI", {u"Лихтенщайн"_s, u"Liechtenstein"_s}},
        {"LK", {u"Шри Ланка"_s, u"Sri Lanka"_s}},
        {"LR", {u"Либерия"_s, u"Liberia"_s}},
        {"LS", {u"Лесото"_s, u"Lesotho"_s}},
        {"LT", {u"Литва"_s, u"Lithuania"_s}},
        {"LU", {u"Люксембург"_s, u"Luxembourg"_s}},
        {"LV", {u"Латвия"_s, u"Latvia"_s}},
        {"LY", {u"Либия"_s, u"Libya"_s}},
        {"MA", {u"Мароко"_s, u"Morocco"_s}},
        {"MC", {u"Монако"_s, u"Monaco"_s}},
        {"MD", {u"Молдова"_s, u"Moldova"_s}},
        {"ME", {u"Черна гора"_s, u"Montenegro"_s}},
        {"MF", {u"Свети Мартин (френска част)"_s, u"Saint Martin (French part)"_s}},
        {"MG", {u"Мадагаскар"_s, u"Madagascar"_s}},
        {"MH", {u"Маршалски острови"_s, u"Marshall Islands"_s}},
        {"MK", {u"Северна Македония"_s, u"North Macedonia"_s}},
        {"ML", {u"Мали"_s, u"Mali"_s}},
        {"MM", {u"Мианмар"_s, u"Myanmar"_s}},
        {"MN", {u"Монголия"_s, u"Mongolia"_s}},
        {"MO", {u"Макао"_s, u"Macao"_s}},
        {"MP", {u"Северни Мариански острови"_s, u"Northern Mariana Islands"_s}},
        {"MQ", {u"Мартиника"_s, u"Martinique"_s}},
        {"MR", {u"Мавритания"_s, u"Mauritania"_s}},
        {"MS", {u"Монсерат"_s, u"Montserrat"_s}},
        {"MT", {u"Малта"_s, u"Malta"_s}},
        {"MU", {u"Мавриций"_s, u"Mauritius"_s}},
        {"MV", {u"Малдиви"_s, u"Maldives"_s}},
        {"MW", {u"Малави"_s, u"Malawi"_s}},
        {"MX", {u"Мексико"_s, u"Mexico"_s}},
        {"MY", {u"Малайзия"_s, u"Malaysia"_s}},
        {"MZ", {u"Мозамбик"_s, u"Mozambique"_s}},
        {"NA", {u"Намибия"_s, u"Namibia"_s}},
        {"NC", {u"Нова Каледония"_s, u"New Caledonia"_s}},
        {"NE", {u"Нигер"_s, u"Niger"_s}},
        {"NF", {u"Остров Норфолк"_s, u"Norfolk Island"_s}},
        {"NG", {u"Нигерия"_s, u"Nigeria"_s}},
        {"NI", {u"Никарагуа"_s, u"Nicaragua"_s}},
        {"NL", {u"Нидерландия"_s, u"Netherlands"_s}},
        {"NO", {u"Норвегия"_s, u"Norway"_s}},
        {"NP", {u"Непал"_s, u"Nepal"_s}},
        {"NR", {u"Науру"_s, u"Nauru"_s}},
        {"NU", {u"Ниуе"_s, u"Niue"_s}},
        {"NZ", {u"Нова Зеландия"_s, u"New Zealand"_s}},
        {"OM", {u"Оман"_s, u"Oman"_s}},
        {"PA", {u"Панама"_s, u"Panama"_s}},
        {"PE", {u"Перу"_s, u"Peru"_s}},
        {"PF", {u"Френска Полинезия"_s, u"French Polynesia"_s}},
        {"PG", {u"Папуа Нова Гвинея"_s, u"Papua New Guinea"_s}},
        {"PH", {u"Филипини"_s, u"Philippines"_s}},
        {"PK", {u"Пакистан"_s, u"Pakistan"_s}},
        {"PL", {u"Полша"_s, u"Poland"_s}},
        {"PM", {u"Сен Пиер и Микелон"_s, u"Saint Pierre and Miquelon"_s}},
        {"PN", {u"Питкеърн"_s, u"Pitcairn"_s}},
        {"PR", {u"Пуерто Рико"_s, u"Puerto Rico"_s}},
        {"PS", {u"Палестина, държава"_s, u"Palestine, State of"_s}},
        {"PT", {u"Португалия"_s, u"Portugal"_s}},
        {"PW", {u"Палау"_s, u"Palau"_s}},
        {"PY", {u"Парагвай"_s, u"Paraguay"_s}},
        {"QA", {u"Катар"_s, u"Qatar"_s}},
        {"RE", {u"Реюнион"_s, u"Réunion"_s}},
        {"RO", {u"Румъния"_s, u"Romania"_s}},
        {"RS", {u"Сърбия"_s, u"Serbia"_s}},
        {"RU", {u"Руска федерация"_s, u"Russian Federation"_s}},
        {"RW", {u"Руанда"_s, u"Rwanda"_s}},
        {"SA", {u"Саудитска Арабия"_s, u"Saudi Arabia"_s}},
        {"SB", {u"Соломонови острови"_s, u"Solomon Islands"_s}},
        {"SC", {u"Сейшели"_s, u"Seychelles"_s}},
        {"SD", {u"Судан"_s, u"Sudan"_s}},
        {"SE", {u"Швеция"_s, u"Sweden"_s}},
        {"SG", {u"Сингапур"_s, u"Singapore"_s}},
        {"SH", {u"Света Елена, Възнесение и Тристан да Куня"_s, u"Saint Helena, Ascension and Tristan da Cunha"_s}},
        {"SI", {u"Словения"_s, u"Slovenia"_s}},
        {"SJ", {u"Свалбард и Ян Майен"_s, u"Svalbard and Jan Mayen"_s}},
        {"SK", {u"Словакия"_s, u"Slovakia"_s}},
        {"SL", {u"Сиера Леоне"_s, u"Sierra Leone"_s}},
        {"SM", {u"Сан Марино"_s, u"San Marino"_s}},
        {"SN", {u"Сенегал"_s, u"Senegal"_s}},
        {"SO", {u"Сомалия"_s, u"Somalia"_s}},
        {"SR", {u"Суринам"_s, u"Suriname"_s}},
        {"SS", {u"Южен Судан"_s, u"South Sudan"_s}},
        {"ST", {u"Сао Томе и Принсипи"_s, u"Sao Tome and Principe"_s}},
        {"SV", {u"Салвадор"_s, u"El Salvador"_s}},
        {"SX", {u"Синт Мартен (холандска част)"_s, u"Sint Maarten (Dutch part)"_s}},
        {"SY", {u"Сирия"_s, u"Syria"_s}},
        {"SZ", {u"Есватини"_s, u"Eswatini"_s}},
        {"TC", {u"Търкс и Кайкос"_s, u"Turks and Caicos Islands"_s}},
        {"TD", {u"Чад"_s, u"Chad"_s}},
        {"TF", {u"Френски южни територии"_s, u"French Southern Territories"_s}},
        {"TG", {u"Того"_s, u"Togo"_s}},
        {"TH", {u"Тайланд"_s, u"Thailand"_s}},
        {"TJ", {u"Таджикистан"_s, u"Tajikistan"_s}},
        {"TK", {u"Токелау"_s, u"Tokelau"_s}},
        {"TL", {u"Тимор-Лест"_s, u"Timor-Leste"_s}},
        {"TM", {u"Туркменистан"_s, u"Turkmenistan"_s}},
        {"TN", {u"Тунис"_s, u"Tunisia"_s}},
        {"TO", {u"Тонга"_s, u"Tonga"_s}},
        {"TR", {u"Турция"_s, u"Türkiye"_s}},
        {"TT", {u"Тринидад и Тобаго"_s, u"Trinidad and Tobago"_s}},
        {"TV", {u"Тувалу"_s, u"Tuvalu"_s}},
        {"TW", {u"Тайван"_s, u"Taiwan"_s}},
        {"TZ", {u"Танзания"_s, u"Tanzania"_s}},
        {"UA", {u"Украйна"_s, u"Ukraine"_s}},
        {"UG", {u"Уганда"_s, u"Uganda"_s}},
        {"UM", {u"Малки далечни острови на САЩ"_s, u"United States Minor Outlying Islands"_s}},
        {"US", {u"Съединени американски щати"_s, u"United States"_s}},
        {"UY", {u"Уругвай"_s, u"Uruguay"_s}},
        {"UZ", {u"Узбекистан"_s, u"Uzbekistan"_s}},
        {"VA", {u"Ватикана"_s, u"Holy See (Vatican City State)"_s}},
        {"VC", {u"Сейнт Винсент и Гренадини"_s, u"Saint Vincent and the Grenadines"_s}},
        {"VE", {u"Венецуела"_s, u"Venezuela"_s}},
        {"VG", {u"Вирджински острови, Британски"_s, u"Virgin Islands, British"_s}},
        {"VI", {u"Вирджински острови, САЩ"_s, u"Virgin Islands, U.S."_s}},
        {"VN", {u"Виетнам"_s, u"Vietnam"_s}},
        {"VU", {u"Вануату"_s, u"Vanuatu"_s}},
        {"WF", {u"Уолис и Футуна"_s, u"Wallis and Futuna"_s}},
        {"WS", {u"Самоа"_s, u"Samoa"_s}},
        {"YE", {u"Йемен"_s, u"Yemen"_s}},
        {"YT", {u"Майот"_s, u"Mayotte"_s}},
        {"ZA", {u"Южна Африка"_s, u"South Africa"_s}},
        {"ZM", {u"Замбия"_s, u"Zambia"_s}},
        {"ZW", {u"Зимбабве"_s, u"Zimbabwe"_s}},
    };
    // Returned by reference, so every caller reads the same table and none copies or changes it.
    return names;
}

} // namespace

// The answer of CountryOrDefault when neither the stored country nor the VAT number gives one, so
// a client with both empty counts as domestic.
const QString kHomeCountry = u"BG"_s;

// True only for an exact key, with no trimming or case folding: "BG" gives true, while "bg" and "
// BG" give false. CountryOfVatNumber upper-cases before calling it.
bool IsCountryCode(const QString &code)
{
    // Uses the same table as the name lookups, so the accepted codes and the named countries are
    // always the same set.
    return Names().contains(code);
}

// Tolerant of user text: " bg " is trimmed and upper-cased to "BG" before the lookup.
QString CountryName(const QString &code, bool english)
{
    // QHash::value returns a default-constructed pair for an unknown code, so "XX" or an empty
    // code gives an empty name in either language rather than an error.
    const TCountryNames names = Names().value(code.trimmed().toUpper());
    // The flag only chooses a field; the lookup is the same for both languages.
    return english ? names.English : names.Bulgarian;
}

// Only trims and upper-cases, without checking the result against the table: "xx" becomes "XX",
// and a blank text becomes empty.
QString NormalizedCountryCode(const QString &text)
{
    return text.trimmed().toUpper();
}

// Derives a country from the first two letters of a VAT number, for rows that store no country.
QString CountryOfVatNumber(const QString &vatNumber)
{
    // simplified turns every run of whitespace into one space, and remove then drops those spaces,
    // so "bg 123 456 789" becomes "BG123456789".
    const QString n = vatNumber.simplified().remove(u' ').toUpper();
    // Requires at least one character after the prefix, and both prefix characters must be letters
    // no higher than 'Z'. After toUpper, that leaves exactly A to Z. "BG" alone, "123456789" and a
    // Cyrillic prefix all give empty.
    if (n.size() < 3 || !n.at(0).isLetter() || !n.at(1).isLetter() || n.at(0).unicode() > 'Z' || n.at(1).unicode() > 'Z')
        return QString();
    // Taken only after the checks, so the prefix is always two upper-case ASCII letters.
    const QString prefix = n.left(2);
    // VAT numbers of Greece begin with EL, of Northern Ireland with XI.
    if (prefix == u"EL"_s)
        return u"GR"_s;
    // Reached after the EL case: an XI prefix maps to GB, so "XI123456789" gives "GB".
    if (prefix == u"XI"_s)
        return u"GB"_s;
    // Any other prefix counts only when it is a table key: "DE123456789" gives "DE", while a
    // prefix such as "EU" that is no country code gives empty.
    return IsCountryCode(prefix) ? prefix : QString();
}

// The country a client is treated as having, used both when a client is read and when two clients
// are compared.
QString CountryOrDefault(const QString &country, const QString &vatNumber)
{
    // A stored country wins even when it is not in the table: " de " gives "DE", and "xx" gives
    // "XX".
    const QString code = NormalizedCountryCode(country);
    // Only an empty or all-blank stored country falls through to the VAT number.
    if (!code.isEmpty())
        return code;
    // With an empty country, VAT "ATU12345678" gives "AT" here, while VAT "123456789" gives empty.
    const QString fromVat = CountryOfVatNumber(vatNumber);
    // The empty case takes kHomeCountry, so the result is never empty.
    return fromVat.isEmpty() ? kHomeCountry : fromVat;
}
