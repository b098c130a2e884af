#pragma once

#include "shell/SettingsPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Settings page 7, "Възможности при печат", with the company logo.
class TSettingsPrintPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsPrintPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

    // Takes a picture file as the pending logo after its checks; false (with the message shown)
    // when it is refused, and the pending logo stays as it was.
    bool ChooseLogo(const QString &path);

private:
    void AskLogo();
    void DeleteLogo();
    void ShowLogo();

    QRadioButton *rbColorPrint = nullptr;
    QRadioButton *rbPrintGray = nullptr;
    QCheckBox *cbShowCipher = nullptr;
    QLabel *imgLogo = nullptr;
    QPushButton *btnLogoChoice = nullptr;
    QPushButton *btnLogoDel = nullptr;
    QComboBox *cbPrintTemplateIndex = nullptr;
    QComboBox *cbPrintCopies = nullptr;
    QCheckBox *cbPrintDirect = nullptr;
    QCheckBox *cbShowPrintDialog = nullptr;
    QCheckBox *cbShowReceiverCreator = nullptr;
    QCheckBox *cbPrintLeva = nullptr;
    QCheckBox *cbEInvoiceXml = nullptr;

    QString pendingLogo; // the picture chosen as the logo, a full path; empty for none
};
