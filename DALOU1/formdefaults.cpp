// SPDX-License-Identifier: MIT
// The window's first state and its activation refresh. Nothing is read at start-up and
// nothing is stored: every run starts from these defaults.
#include "DALOU1.h"

#include "pagecalc/shrinkage.h"
#include "picklist.h"
#include "tilepanel.h"
#include "valuefield.h"

#include <QTabWidget>

void TForm1::FormCreate() {
    bmpPanel3->setBitmap(bmpPanel2->Bitmap());
    bmpPanel4->setBitmap(bmpPanel2->Bitmap());

    edagtminutes->setIntValue(60);
    cbagtcalclist->setItemIndex(0);
    OvcNotebook1->setCurrentIndex(1);
}

void TForm1::trunksDefaults() {
    edTrkRetries->setRealValue(0);
    edTrkMinutes->setIntValue(60);
}

void TForm1::shrinkageDefaults() {
    QStringList units;
    for (int i = 0; i < scb_breaks->count(); ++i)
        units << scb_breaks->itemText(i);
    for (PickList *const list : {scb_illness, scb_holidays, scb_vacation, scb_meetings,
                                 scb_training, scb_nonprod, scb_other}) {
        list->clear();
        list->addItems(units);
    }

    using pagecalc::RateUnit;
    const std::pair<PickList *, RateUnit> rates[] = {
        {scb_breaks, RateUnit::MinutesPer8HourDay},  {scb_illness, RateUnit::HoursPerYear},
        {scb_holidays, RateUnit::HoursPerYear},      {scb_vacation, RateUnit::WeeksPerYear},
        {scb_meetings, RateUnit::HoursPerMonth},     {scb_training, RateUnit::HoursPerMonth},
        {scb_nonprod, RateUnit::MinutesPer8HourDay}, {scb_other, RateUnit::MinutesPer8HourDay},
    };
    for (const auto &[list, unit] : rates)
        list->setItemIndex(static_cast<int>(unit));

    sed_ftehours->setRealValue(40);
    // From the field, not the constant: the year follows the week hours as the field holds them.
    sed_ftehoursyr->setRealValue(pagecalc::YearHours(sed_ftehours->RealValue()));

    const std::pair<ValueField *, double> amounts[] = {
        {sed_breaks, 30},  {sed_illness, 24}, {sed_holidays, 56}, {sed_vacation, 2},
        {sed_meetings, 2}, {sed_training, 2}, {sed_nonprod, 15},  {sed_other, 15},
    };
    for (const auto &[field, amount] : amounts)
        field->setRealValue(amount);

    CalcShrinkage();
}

void TForm1::FormActivate() {
    if (btnCalc) UpdateTrunkMode(); // a Trunks page still to be built gets its refresh then
    UpdateAgentMode();
    // When an error box of a field on the Trunks or Shrinkage page has closed, the Agents
    // page is hidden: the focus stays in the field that failed instead of leaving it.
    if (OvcNotebook1->currentWidget() == Page2) edagtminutes->setFocus(Qt::OtherFocusReason);
    emit formActivated();
}
