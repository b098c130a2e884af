#pragma once

#include <QString>
#include <QStringList>

// One line of the public company data file split at "^". A field that starts with a quote and
// has its closing quote runs to that quote, "^" inside it included, and keeps its quotes. Fields
// keep their positions (an empty field stays empty); a line of fewer than five fields is padded
// with " ".
QStringList SplitNapLine(const QString &line);
