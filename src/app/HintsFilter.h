#pragma once

#include <QObject>

// Drops the control hints of the whole application while the setting show_hints is off, so
// that switching it takes effect at once in every window.
class THintsFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Installs the filter on the application object once; later calls do nothing.
void InstallHintsFilter();
