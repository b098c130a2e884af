#pragma once

class TCommandRegistry;
class TDB;

// "Преминаване към евро" of the settings menu, enabled while the company is in leva.
void RegisterEuroChangeoverCommand(TCommandRegistry &registry);

// Tells what the changeover does, asks, runs it under the hourglass and tells the outcome;
// true when the company is in euro afterwards. The settings window offers the same step.
bool RunEuroChangeover(TDB &db);
