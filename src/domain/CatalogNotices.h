#pragma once

#include <QObject>

// Tells the open windows that a list behind their choice boxes changed, whichever window changed
// it: the measures window, the article form, the settings window.
class TCatalogNotices : public QObject
{
    Q_OBJECT
public:
    static TCatalogNotices &Instance();

signals:
    void MeasuresChanged();
    // The setting dds_values, the VAT rates a document offers.
    void VatRatesChanged();
};
