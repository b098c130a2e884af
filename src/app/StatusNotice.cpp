#include "app/StatusNotice.h"

#include "app/Messages.h"

namespace {

TStatusNoticeSink &Sink()
{
    static TStatusNoticeSink sink;
    return sink;
}

} // namespace

void ShowStatusNotice(const QString &text, const QString &file)
{
    // A print on a worker reports as well; the status bar lives on the GUI thread.
    RunOnGuiThread([&] {
        if (Sink())
            Sink()(text, file);
    });
}

void SetStatusNoticeSink(TStatusNoticeSink sink)
{
    Sink() = std::move(sink);
}
