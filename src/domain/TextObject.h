#pragma once

#include "domain/IDObject.h"

// A standard text (table texts); Name is the title shown in lists.
struct TTextObject : TIDObject
{
    int TextType = 0;
    int Checked = 0;
    QString Description;
};
