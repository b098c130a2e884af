#pragma once

#include <array>

// The languages of document prints.
enum class TPrintLanguage { Bulgarian = 0, English = 1 };

inline constexpr std::array<TPrintLanguage, 2> kPrintLanguages = {TPrintLanguage::Bulgarian, TPrintLanguage::English};
