// SPDX-License-Identifier: MIT
// Agents page: sizes a group of agents with the Erlang C model. The planner picks one of six
// calculations, types the known values and presses Calculate; the page shows the workload
// and the answer of the chosen calculation.
#include "DALOU1.h"

#include "controls.h"
#include "pagestyle.h"
#include "picklist.h"
#include "trf1/trf1.h"
#include "valuefield.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Single-precision fraction of a percentage, divided in extended precision.
float fraction(double percent) {
    return static_cast<float>(static_cast<long double>(percent) / 100);
}

// A returned fraction as the percentage the page shows, unrounded.
double percentOf(float value) {
    return static_cast<double>(static_cast<long double>(value) * 100);
}

// Sets the percent field's upper limit from a text. A field that already failed has shown its
// error box; reporting it again here would raise a new box after each box closes, without end,
// because the activation that follows a box runs this refresh.
void limitPercent(ValueField *field, const QString &text, double high) {
    if (field->errorCode() == ValueField::NoError)
        field->setRangeHigh(text);
    else
        field->setRange(field->RangeLow(), high);
}

// A staff of 0 counts as one agent where the solver needs a group.
float atLeastOne(float staff) {
    return staff == 0 ? 1.0f : staff;
}

} // namespace

void TForm1::buildPage2() {
    using page::Tone;
    QWidget *const p = Page2;

    KORVAN_PLACE(GroupBox4, p, QRect(8, 6, 400, 86));
    page::fillGroup(GroupBox4);
    KORVAN_PLACE(StaticText4, GroupBox4, QRect(12, 8, 120, 15), QStringLiteral("Find"));
    KORVAN_PLACE(cbagtcalclist, GroupBox4, QRect(12, 24, 376, 22));
    KORVAN_PLACE(StaticText3, GroupBox4, QRect(8, 58, 120, 17), QStringLiteral("Interval"));
    KORVAN_PLACE(edagtminutes, GroupBox4, QRect(136, 56, 90, 21), ValueField::Kind::Integer);
    KORVAN_PLACE(StaticText5, GroupBox4, QRect(234, 58, 150, 17), QStringLiteral("Minutes"));

    KORVAN_PLACE(GroupBox5, p, QRect(8, 98, 400, 128), QStringLiteral("Values Known"));
    page::fillGroup(GroupBox5);
    KORVAN_PLACE(StaticText13, GroupBox5, QRect(8, 22, 120, 17), QStringLiteral("Workload"));
    KORVAN_PLACE(edagtcalls, GroupBox5, QRect(136, 20, 90, 21), ValueField::Kind::Integer);
    KORVAN_PLACE(lbagtcalls, GroupBox5, QRect(234, 22, 150, 17), QStringLiteral("Number of Calls"));
    KORVAN_PLACE(StaticText14, GroupBox5, QRect(8, 48, 120, 17),
                 QStringLiteral("(Talk and Wrap Time)"));
    KORVAN_PLACE(edagtseconds, GroupBox5, QRect(136, 46, 90, 21), ValueField::Kind::Integer);
    KORVAN_PLACE(lbagtseconds, GroupBox5, QRect(234, 48, 150, 17), QStringLiteral("AHT (Seconds)"));
    KORVAN_PLACE(lbagtextra2, GroupBox5, QRect(8, 74, 120, 17), QStringLiteral("Test"));
    KORVAN_PLACE(edagtpercent, GroupBox5, QRect(136, 72, 90, 21), ValueField::Kind::Real);
    KORVAN_PLACE(lbagtpercent, GroupBox5, QRect(234, 74, 150, 17), QStringLiteral("Percent"));
    KORVAN_PLACE(lbagtextraleft, GroupBox5, QRect(8, 100, 120, 17), QStringLiteral("Test"));
    KORVAN_PLACE(edagtextra, GroupBox5, QRect(136, 98, 90, 21), ValueField::Kind::Real);
    KORVAN_PLACE(lbagtextra, GroupBox5, QRect(234, 100, 150, 17), QStringLiteral("Staff"));

    KORVAN_PLACE(GroupBox6, p, QRect(8, 232, 400, 78), QStringLiteral("Calculated Results"));
    page::fillGroup(GroupBox6);
    KORVAN_PLACE(lbagtresulttop, GroupBox6, QRect(8, 24, 120, 17), QStringLiteral("Workload"));
    KORVAN_PLACE(edagtresulttop, GroupBox6, QRect(136, 22, 90, 21), ValueField::Kind::Result);
    KORVAN_PLACE(lbagtresulttoprt, GroupBox6, QRect(234, 24, 150, 17), QStringLiteral("Erlangs"));
    KORVAN_PLACE(lbagtresultbottom, GroupBox6, QRect(8, 50, 120, 17),
                 QStringLiteral("Staff Required"));
    KORVAN_PLACE(edagtresultbottom, GroupBox6, QRect(136, 48, 90, 21), ValueField::Kind::Result);
    KORVAN_PLACE(lbagtresultbottomrt, GroupBox6, QRect(234, 50, 150, 17), QStringLiteral("FTE"));

    KORVAN_PLACE(agtbuttoncalc, p, QRect(158, 322, 100, 28), QStringLiteral("&Calculate"));

    cbagtcalclist->addItems({QStringLiteral("STAFF (from workload and service level)"),
                             QStringLiteral("STAFF (from workload and average delay)"),
                             QStringLiteral("ASA (from workload and staff)"),
                             QStringLiteral("SERVICE LEVEL (from workload and staff)"),
                             QStringLiteral("CALLS DELAYED (from workload and staff)"),
                             QStringLiteral("AGENT UTILIZATION (from workload and staff)")});

    page::whiteList(cbagtcalclist);
    page::tint(StaticText4, Tone::Maroon, Qt::AlignLeft);
    page::tint(StaticText3, Tone::Maroon, Qt::AlignLeft);
    for (QLabel *const l : {StaticText13, StaticText14, lbagtextra2, lbagtextraleft, lbagtresulttop,
                            lbagtresultbottom})
        page::tint(l, Tone::Maroon, Qt::AlignRight);
    for (QLabel *const l : {StaticText5, lbagtcalls, lbagtseconds, lbagtpercent, lbagtextra,
                            lbagtresulttoprt, lbagtresultbottomrt})
        page::tint(l, Tone::Black, Qt::AlignLeft);

    page::integerEntry(edagtminutes, 10, 99999);
    page::integerEntry(edagtcalls, 10, 99999999);
    page::integerEntry(edagtseconds, 10, 99999);
    page::realEntry(edagtpercent, 0, 99.99);
    page::realEntry(edagtextra, 0, 99999);
    page::result(edagtresulttop, 3);
    page::result(edagtresultbottom, 3);
    for (ValueField *const vf : {edagtminutes, edagtcalls, edagtseconds, edagtpercent, edagtextra,
                                 edagtresulttop, edagtresultbottom})
        vf->setController(OvcController1);

    page::tabOrder({cbagtcalclist, edagtminutes, edagtcalls, edagtseconds, edagtpercent, edagtextra,
                    agtbuttoncalc});

    connect(cbagtcalclist, &PickList::userChanged, this, &TForm1::cbagtcalclistChange);
    connect(agtbuttoncalc, &QPushButton::clicked, this, &TForm1::agtbuttoncalcClick);
}

void UpdateAgentMode() {
    TForm1 *const f = Form1;
    f->edagtresulttop->setRealValue(0);
    f->edagtresultbottom->setRealValue(0);
    // Capped below the narrowed limit, so the limit set next never finds the value above it.
    if (static_cast<long double>(f->edagtpercent->RealValue()) > 99.9L)
        f->edagtpercent->setRealValue(99.9);
    limitPercent(f->edagtpercent, QStringLiteral("99.99"), 99.99);

    struct Mode {
        const char *bottom, *bottomUnit;
        const char *row3; // label of edagtpercent; nullptr hides the row
        const char *row3Unit;
        const char *row4, *row4Unit;
    };
    static const Mode modes[] = {
        {"Staff", "FTE(s)", "Service Level", "Percent", "Response Time", "Seconds"},
        {"Staff", "FTE(s)", nullptr, "Percent", "Desired ASA", "Seconds"},
        {"ASA (Average Delay)", "Seconds", nullptr, "Percent", "Staff", "FTE(s)"},
        {"% of Calls Answered", "Percent", "Response Time", "Seconds", "Staff", "FTE(s)"},
        {"% Calls Delayed", "Percent", nullptr, "Percent", "Staff", "FTE(s)"},
        {"% Utilization", "Percent", nullptr, "Percent", "Staff", "FTE(s)"},
    };
    const int choice = f->cbagtcalclist->ItemIndex();
    if (choice < 0 || choice >= static_cast<int>(std::size(modes))) return;
    const Mode &mode = modes[choice];

    f->lbagtresulttop->setText(QStringLiteral("Workload"));
    f->lbagtresulttoprt->setText(QStringLiteral("Erlangs"));
    f->lbagtresultbottom->setText(QString::fromLatin1(mode.bottom));
    f->lbagtresultbottomrt->setText(QString::fromLatin1(mode.bottomUnit));
    for (QWidget *const w :
         {static_cast<QWidget *>(f->edagtcalls), static_cast<QWidget *>(f->lbagtcalls),
          static_cast<QWidget *>(f->edagtseconds), static_cast<QWidget *>(f->lbagtseconds)})
        w->setVisible(true);

    const bool row3 = mode.row3 != nullptr;
    if (row3) f->lbagtextra2->setText(QString::fromLatin1(mode.row3));
    f->lbagtpercent->setText(QString::fromLatin1(mode.row3Unit));
    f->lbagtextra2->setVisible(row3);
    f->edagtpercent->setVisible(row3);
    f->lbagtpercent->setVisible(row3);
    // Answer times of up to 9999 seconds share the field with the percentage.
    if (choice == 3) limitPercent(f->edagtpercent, QStringLiteral("9999"), 9999);

    f->lbagtextraleft->setText(QString::fromLatin1(mode.row4));
    f->lbagtextra->setText(QString::fromLatin1(mode.row4Unit));
    f->lbagtextraleft->setVisible(true);
    f->edagtextra->setVisible(true);
    f->lbagtextra->setVisible(true);
}

void TForm1::cbagtcalclistChange() {
    UpdateAgentMode();
}

void TForm1::agtbuttoncalcClick() {
    Form1->setCursor(Qt::WaitCursor);
    TForm1 *const f = Form1;
    const int choice = f->cbagtcalclist->ItemIndex();
    if (choice >= 0 && choice <= 5) {
        const float calls = static_cast<float>(f->edagtcalls->RealValue());
        std::int32_t aht = f->edagtseconds->IntValue();
        if (aht == 0) aht = 1;

        // The choice's own inputs, in the order the choice reads them.
        float answerTime = 0, target = 0, asaTarget = 0, staff = 0;
        switch (choice) {
        case 0:
            answerTime = static_cast<float>(f->edagtextra->RealValue());
            target = fraction(f->edagtpercent->RealValue());
            break;
        case 1:
            asaTarget = static_cast<float>(f->edagtextra->RealValue());
            break;
        case 3:
            answerTime = static_cast<float>(f->edagtpercent->RealValue());
            staff = static_cast<float>(f->edagtextra->RealValue());
            break;
        default:
            staff = static_cast<float>(f->edagtextra->RealValue());
            break;
        }

        const std::int32_t m = f->edagtminutes->IntValue();
        const float perHour = m > 0 ? static_cast<float>(60.0L / m * calls) : 0.0f;
        f->edagtresulttop->setRealValue(
            perHour > 0 ? static_cast<double>(static_cast<long double>(aht) * perHour / 3600)
                        : 0.0);

        double bottom = 0;
        switch (choice) {
        case 0:
            bottom = trf1::AgentsForServiceLevel(aht, target, answerTime, perHour);
            break;
        case 1:
            bottom = trf1::AgentsForASA(aht, asaTarget, perHour);
            break;
        case 2:
            bottom = trf1::AverageSpeedOfAnswer(aht, staff, perHour);
            break;
        case 3:
            bottom = percentOf(trf1::ServiceLevel(aht, atLeastOne(staff), answerTime, perHour));
            break;
        case 4:
            bottom = percentOf(trf1::ProbabilityDelayed(aht, atLeastOne(staff), perHour));
            break;
        case 5:
            bottom = percentOf(trf1::AgentOccupancy(aht, atLeastOne(staff), perHour));
            break;
        }
        f->edagtresultbottom->setRealValue(bottom);
    }
    Form1->unsetCursor();
    f->edagtminutes->setFocus(Qt::OtherFocusReason);
}
