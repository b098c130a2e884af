#pragma once

class TCommandRegistry;

// The reports' part of the main window: the "Справки" menu and the report entries of the
// "Склад" menu, the toolbar button, the home page link, the search field and the summary.
void RegisterReportsCommands(TCommandRegistry &registry);

// Each group of reports registers its own commands.
void RegisterDocsReportCommands(TCommandRegistry &registry);
void RegisterStockReportsCommands(TCommandRegistry &registry);
void RegisterMovementReportsCommands(TCommandRegistry &registry);
