#pragma once

#include <QString>

#include <functional>

// A short line about what was just done ("Фактура № 0000000001 е записана."), for the main
// window's status bar. file, when given, is a file the line offers to show in its folder.
void ShowStatusNotice(const QString &text, const QString &file = QString());

// Where the lines go: the main window installs itself; nullptr: nowhere.
using TStatusNoticeSink = std::function<void(const QString &text, const QString &file)>;
void SetStatusNoticeSink(TStatusNoticeSink sink);
