/*
 * Registers the movement report commands. Three menu commands map to their show functions, and the
 * notes search is added as a command with a caption and a fixed shortcut.
 */
#include "store/ReportsRegistration.h"

#include "app/CommandRegistry.h"
#include "store/ReportDeliveries.h"
#include "store/ReportGain.h"
#include "store/ReportMotions.h"
#include "store/ReportQuantitiesOut.h"

void RegisterMovementReportsCommands(TCommandRegistry &registry)
{
    registry.Enable(QStringLiteral("miDeliveries"), [](TCommandHost &host) { ShowReportDeliveries(host); });
    registry.Enable(QStringLiteral("miWriteOffs"), [](TCommandHost &host) { ShowReportQuantitiesOut(host); });
    registry.Enable(QStringLiteral("miProfit"), [](TCommandHost &host) { ShowReportGain(host); });

    // Reached only by its key: no menu entry, no button.
    TCommand motions;
    motions.name = QStringLiteral("miMotions");
    motions.caption = QStringLiteral("Търсене на складови движения по пояснения");
    motions.fixedShortcut = QStringLiteral("Ctrl+Shift+Q");
    motions.run = [](TCommandHost &host) { ShowReportMotions(host); };
    registry.Add(motions);
}
