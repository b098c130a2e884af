#pragma once

#include "shell/SettingsPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// Settings page 2, "Чуждоезикови настройки": the company data of English prints, and the euro
// figures that English prints of leva documents show.
class TSettingsLanguagePage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsLanguagePage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

private:
    void PrintCurrencyChosen();
    static QString FixingText(double fixing);

    QCheckBox *cbLanguageOn = nullptr;
    QComboBox *cbLanguage = nullptr;
    QLineEdit *edtNameEn = nullptr;
    QLineEdit *edtAddressEn = nullptr;
    QLineEdit *edtPlaceEn = nullptr;
    QLineEdit *edtFaceEn = nullptr;
    QLineEdit *edtPhoneEn = nullptr;
    QComboBox *cbPrintCurrency = nullptr;
    QLabel *lblFixing = nullptr;
    QLineEdit *edtFixing = nullptr;
    QLabel *lblLoadFixing = nullptr;
};
