/*
 * Keeps the installed print output in an atomic pointer and falls back to one static screen output
 * when none is set.
 */
#include "print/PrintOutput.h"

#include "print/PrintDialogs.h"

#include <atomic>

namespace {

std::atomic<TPrintOutput *> installed{nullptr};

} // namespace

void SetPrintOutput(TPrintOutput *output)
{
    installed = output;
}

TPrintOutput *CurrentPrintOutput()
{
    static TWidgetPrintOutput screen;
    TPrintOutput *output = installed;
    return output ? output : &screen;
}
