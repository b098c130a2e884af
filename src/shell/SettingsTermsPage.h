#pragma once

#include "shell/SettingsPage.h"

class QPlainTextEdit;

// Settings page 15, "Условия за ползване": the terms.txt beside the program, when there is one.
class TSettingsTermsPage : public TSettingsPage
{
    Q_OBJECT
public:
    explicit TSettingsTermsPage(QWidget *parent = nullptr);

    void Fill() override;
    std::optional<TSettingsFailure> Write() override;
    QString Explanation() const override;

private:
    QPlainTextEdit *memTerms = nullptr;
};
