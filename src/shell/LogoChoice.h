#pragma once

#include <QString>

// The largest logo the document templates have room for, in pixels.
constexpr int kLogoMaxWidth = 210;
constexpr int kLogoMaxHeight = 70;

// Checks a picture chosen as the company logo: an empty text when it can be taken, else the
// message for the user (not a picture of a known format, or larger than the limits).
QString CheckLogoPicture(const QString &path);

// The name the logo of a company gets in the data folder: ours, never the user's file name,
// with the extension of the picture's real format ("logo_121212123.jpg"). Companies share the
// data folder, so the EIK keeps their logos apart. Empty when the file is not a known picture.
QString LogoFileName(const QString &picturePath, const QString &eik);

// Stores the logo chosen on the print page: a picture outside the stored one is copied into
// dataDir under LogoFileName and the previous logo file (previousName) removed; an empty
// chosenPath removes the previous logo. storedName gets the name to keep in logo_file. False
// when the copy failed; then the previous logo stays as it was.
bool StoreLogo(const QString &chosenPath, const QString &previousName, const QString &dataDir,
               const QString &eik, QString &storedName);
