#pragma once

#include "store/GainReport.h"
#include "store/MovementLine.h"
#include "store/QuantitiesExtendedReport.h"
#include "store/QuantitiesReport.h"
#include "store/StoreConditionReport.h"

#include <QStringList>

// The cells of the store reports' rows, as their pages show them and as their exports write
// them, the windows' and the command line's alike.
QStringList QuantitiesCells(const TQuantitiesLine &line);
QStringList QuantitiesExtendedCells(const TQuantitiesExtendedLine &line);
QStringList StoreConditionCells(const TStoreConditionLine &line);
QStringList GainDayCells(const TGainReport::TDay &day);
// One delivery, or one supplier's deliveries of a day ("-" where a day has no value).
QStringList DeliveryCells(const TMovementLine &line);
QStringList DeliveryDayCells(const TMovementLine &line);
QStringList QuantitiesOutCells(const TMovementLine &line);
