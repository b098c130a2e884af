#pragma once

#include "shell/SettingsPage.h"

class QLabel;
class QPlainTextEdit;

// Settings page 15, "Условия за ползване": what the licence allows, in a few Bulgarian lines,
// and the licence itself, the GNU General Public License as the program carries it.
class TSettingsTermsPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsTermsPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

    // The notice of the about box and the page: free software under GPL 3 or later.
    static QString LicenceNotice();

private:
    QLabel *lblSummary = nullptr;
    QPlainTextEdit *memTerms = nullptr;
};
