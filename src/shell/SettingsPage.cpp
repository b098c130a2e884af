/*
 * Gives a page its form layout of labelled rows, topped inside a vertical layout.
 */
#include "shell/SettingsPage.h"

#include <QFormLayout>
#include <QVBoxLayout>

QFormLayout *TSettingsPage::AddForm()
{
    auto *form = new QFormLayout;
    // The outer layout is set on the page itself, and a widget takes only one layout, so each page
    // calls AddForm once.
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(form);
    outer->addStretch(1);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    return form;
}
