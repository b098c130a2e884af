#pragma once

#include <QString>

// Syntax of an e-mail address: a dotted or quoted local part, "@", and at least two domain
// labels of ASCII letters, digits and inner hyphens. Control characters are refused everywhere
// because the address goes into mail headers. The text is taken as passed, untrimmed.
bool CheckEmailAddress(const QString &address);
