#pragma once

#include <QtGlobal>

#include <functional>

class TCommandHost;

// A double-click on a row of the groups page: the articles list filtered to that group (id 0
// for the general group). Set by whoever shows the articles list; until then the page says that
// the function is not there yet.
extern std::function<void(TCommandHost &host, qint64 groupId)> ShowGroupArticlesHook;
