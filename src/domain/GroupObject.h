#pragma once

#include "domain/IDObject.h"

// A commercial group; Count is the number of goods in it, filled by the store window.
struct TGroupObject : TIDObject
{
    int Count = 0;
};
