#pragma once

#include "store/GainReport.h"
#include "store/MovementLine.h"

#include <QList>
#include <QString>

// The prints of the profit, deliveries and write-offs pages, through the quantities layouts:
// their headers and title are set to what these lists hold.

// The days with their turnover and profit, the period in the title and the totals at the end.
void PrintGainDays(const QList<TGainReport::TDay> &days, const QString &orderField, const QString &orderType,
                   const QString &fromText, const QString &toText);

enum class TMovementPrintKind { Deliveries, DeliveriesByDay, QuantitiesOut };

// One line per movement (or per supplier and day): the article with its code and supplier or
// group, the date, the quantity, the price, the value and the measure.
void PrintMovementLines(TMovementPrintKind kind, const QList<TMovementLine> &lines, const QString &orderType,
                        const QString &fromText, const QString &toText);

// "за периода от 01.01.2025 г. до 31.01.2025 г.", an open side left out; empty for both open.
QString PeriodTitle(const QString &fromText, const QString &toText);
