// The settings file as the program reads it at start: the settings, the companies list and
// the overlay of a second file.
#include "FuzzSupport.h"

#include "app/CommaText.h"
#include "app/Companies.h"
#include "app/IniFile.h"
#include "app/SystemSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const TIniFile ini = TIniFile::FromBytes(bytes);
    const TSystemSettings settings = ReadSystemSettings(ini, QStringLiteral("/tmp/data/"));
    LocalDatabase = true;
    BuildCompanies(ini, settings);
    FUZZ_CHECK(!Companies.isEmpty());
    FUZZ_CHECK(CurrentCompanyIndex >= 0 && CurrentCompanyIndex < Companies.size());
    for (const auto &[key, value] : ini.ReadSectionValues(kMainSection))
        ParseCommaText(value);

    // The file laid over itself reads the same.
    TIniFile copy = TIniFile::FromBytes(bytes);
    copy.Overlay(ini);
    for (const QString &section : {kMainSection, kCompaniesSection})
        FUZZ_CHECK(ini.ReadSectionValues(section) == copy.ReadSectionValues(section));
    // A written value reads back as written, line breaks aside.
    copy.WriteString(kMainSection, QStringLiteral("fuzz_key"), QStringLiteral("a b"));
    FUZZ_CHECK(copy.ReadString(kMainSection, QStringLiteral("fuzz_key"), QString()) == QStringLiteral("a b"));
    return 0;
}
