#pragma once

#include "catalogs/CatalogMemo.h"

// A memo of the settings pages: a length-limited memo that tells when the focus leaves it.
class TSettingsMemo : public TCatalogMemo
{
    Q_OBJECT
public:
    TSettingsMemo(QWidget *parent, const char *name, int maxLength, int lines = 2)
        : TCatalogMemo(parent, name, maxLength, lines)
    {
    }

signals:
    void left();

protected:
    void focusOutEvent(QFocusEvent *event) override;
};
