#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QFormLayout;

// A failed check of a settings page: the message for the user and the field to put the focus on.
struct TSettingsFailure
{
    QString Message;
    QWidget *Field = nullptr;
};

// A page of the settings window. Fill shows the running program's values; the window calls it
// the first time the page is shown. Write checks the page and, when its checks pass, stores it
// and updates the running program at once; a failed check stores nothing of this page.
class TSettingsPage : public QWidget
{
    Q_OBJECT
public:
    explicit TSettingsPage(QWidget *parent = nullptr) : QWidget(parent) {}

    virtual void Fill() = 0;
    virtual std::optional<TSettingsFailure> Write() = 0;
    // What the page is for, shown above it.
    virtual QString Explanation() const { return QString(); }

protected:
    // The page's form of labelled rows; a stretch below keeps the rows at their own height on a
    // tall page.
    QFormLayout *AddForm();
};
