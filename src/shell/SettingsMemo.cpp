/*
 * Emits left once the base memo has handled the loss of focus.
 */
#include "shell/SettingsMemo.h"

void TSettingsMemo::focusOutEvent(QFocusEvent *event)
{
    TCatalogMemo::focusOutEvent(event);
    emit left();
}
