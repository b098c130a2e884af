/*
 * Extends TIDObject with an integer Count that starts at zero.
 */
#pragma once

#include "domain/IDObject.h"

struct TSupplierObject : TIDObject
{
    int Count = 0;
};
