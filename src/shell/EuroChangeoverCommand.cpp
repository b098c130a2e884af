/*
 * Converts the company's amounts from leva to euro. RunEuroChangeover refuses when amounts are
 * already in euro, shows the rate and asks, then calls ChangeOverToEuro under the hourglass. It
 * reports either the failure text or the counts and backup path that ChangeOverToEuro put into
 * TEuroChangeover. The registered command is offered only while amounts are in BGN. It first
 * leaves the editors and, after a successful changeover, refreshes the menus and reapplies the
 * settings.
 */
#include "shell/EuroChangeoverCommand.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "db/DB.h"
#include "domain/Currency.h"
#include "domain/EuroChangeover.h"

#include <QApplication>

namespace {

const QString kCaption = QStringLiteral("Преминаване към евро");

QString Question()
{
    return QStringLiteral("Програмата ще направи резервно копие на данните на фирмата и след това ще превалутира "
                          "по фиксирания курс %1 лв. за 1 евро, закръглено до цент:\n"
                          "- продажните, доставните и средните доставни цени на стоките и услугите;\n"
                          "- цените, доставните цени и печалбите в складовите движения.\n"
                          "Издадените документи остават непроменени, всеки в своята валута. Новите документи ще "
                          "се издават в евро.\n"
                          "Преминаването се прави само веднъж и програмата не може да го отмени.\n\n"
                          "Желаете ли фирмата да премине към евро?")
        .arg(QString::number(kLevaPerEuro, 'g', 6));
}

// The hourglass while the copy and the conversion run, taken down however they end.
class THourglass
{
public:
    // The cursor is set in the constructor and restored in the destructor. Because the object
    // lives inside the try block, the cursor is already back before the catch logs or shows
    // anything.
    THourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~THourglass() { QApplication::restoreOverrideCursor(); }
    THourglass(const THourglass &) = delete;
    THourglass &operator=(const THourglass &) = delete;
};

} // namespace

bool RunEuroChangeover(TDB &db)
{
    if (AmountCurrency() == TCurrency::EUR) {
        ShowSysMessage(QStringLiteral("Фирмата вече работи в евро."), kCaption);
        return false;
    }
    // Only an explicit Yes goes on; No and Cancel both return false with nothing changed.
    if (AskSysYesNoCancel(Question(), kCaption) != TAnswer::Yes)
        return false;

    TEuroChangeover done;
    TOutcome outcome;
    try {
        THourglass hourglass;
        // done is filled by ChangeOverToEuro, and its counts and BackupPath are read only after a
        // successful outcome.
        outcome = ChangeOverToEuro(db, &done);
    } catch (const EVelError &e) {
        Log.Write(e.ClassName() + QStringLiteral(": ") + e.Message());
        outcome = TOutcome::Failed(QStringLiteral("Преминаването към евро не беше извършено: %1\nЦените, складът и "
                                                  "документите остават в лева, както бяха. Отстранете причината и "
                                                  "опитайте отново.")
                                       .arg(e.Message()));
    }
    // A failed outcome shows its Message, whether it came from ChangeOverToEuro or from the catch
    // above.
    if (!outcome) {
        ShowSysMessage(outcome.Message, kCaption);
        return false;
    }
    ShowSysMessage(QStringLiteral("Фирмата премина към евро.\nПревалутирани са цените на %1 стоки и услуги и %2 "
                                  "складови движения. Новите документи се издават в евро; издадените остават в "
                                  "своята валута.\nРезервно копие на данните отпреди промяната: %3")
                       .arg(done.Articles)
                       .arg(done.Movements)
                       .arg(done.BackupPath),
                   kCaption);
    return true;
}

void RegisterEuroChangeoverCommand(TCommandRegistry &registry)
{
    TCommand command;
    command.name = QStringLiteral("miEuroChangeover");
    command.caption = kCaption;
    command.place = {QStringLiteral("miSettingsMenu"), QStringLiteral("miCompanies")};
    // RunEuroChangeover repeats the euro check itself, because the settings window calls it
    // without going through this command.
    command.available = [] { return AmountCurrency() == TCurrency::BGN; };
    command.run = [](TCommandHost &host) {
        // A document open in an editor keeps the prices from before the changeover.
        if (DB && host.LeaveEditors() && RunEuroChangeover(*DB)) {
            // ApplySettings also reloads the shown page and the home summary, so the converted
            // prices appear without switching pages.
            host.RefreshMenus();
            host.ApplySettings();
        }
    };
    registry.Add(command);
}
