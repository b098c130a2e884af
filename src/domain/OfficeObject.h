#pragma once

#include "domain/IDObject.h"

// A bank office; Name is the office name.
struct TOfficeObject : TIDObject
{
    QString Place;
    QString Address;
};
