#pragma once

#include "shell/SettingsPage.h"

class QComboBox;
class QLineEdit;

// Settings page 3, "Автоматичнa номерация": the series in use, its first numbers and the empty
// rows new documents start with.
class TSettingsNumberingPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsNumberingPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

private:
    void ShowSeries();

    QComboBox *cbUsedNumbers = nullptr;
    QLineEdit *edtInvoiceNumber = nullptr;
    QLineEdit *edtProInvoiceNumber = nullptr;
    QLineEdit *edtReceiptNumber = nullptr;
    QLineEdit *edtProtocolNumber = nullptr;
    QComboBox *cbInvoiceRows = nullptr;
    QComboBox *cbProInvoiceRows = nullptr;
    QComboBox *cbReceiptRows = nullptr;
    QComboBox *cbProtocolRows = nullptr;
};
