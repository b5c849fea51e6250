// SPDX-License-Identifier: MIT
// Agents page: sizes a group of agents with the Erlang C model. The planner picks one of six
// calculations, types the known values and presses Calculate; the page shows the workload
// and the answer of the chosen calculation.
#include "DALOU1.h"

#include "pagecalc/conversions.h"
#include "pagecalc/limits.h"
#include "pagestyle.h"
#include "picklist.h"
#include "trf1/trf1.h"
#include "valuefield.h"
#include "waitcursor.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <optional>

namespace {

// The page's six calculations, in the order of its list: a choice is the list's ItemIndex.
enum class Calculation {
    StaffForServiceLevel,
    StaffForAsa,
    Asa,
    ServiceLevel,
    CallsDelayed,
    Utilization,
};

// What the page shows for a calculation: its list item, the bottom result's labels and the
// labels of rows 3 and 4 of the known values. Indexed by Calculation.
struct Mode {
    const char *item;
    const char *bottom, *bottomUnit;
    const char *row3; // label of edagtpercent; nullptr hides the row
    const char *row3Unit;
    const char *row4, *row4Unit;
};
constexpr Mode modes[] = {
    {"STAFF (from workload and service level)", "Staff", "FTE(s)", "Service Level", "Percent",
     "Response Time", "Seconds"},
    {"STAFF (from workload and average delay)", "Staff", "FTE(s)", nullptr, "Percent",
     "Desired ASA", "Seconds"},
    {"ASA (from workload and staff)", "ASA (Average Delay)", "Seconds", nullptr, "Percent", "Staff",
     "FTE(s)"},
    {"SERVICE LEVEL (from workload and staff)", "% of Calls Answered", "Percent", "Response Time",
     "Seconds", "Staff", "FTE(s)"},
    {"CALLS DELAYED (from workload and staff)", "% Calls Delayed", "Percent", nullptr, "Percent",
     "Staff", "FTE(s)"},
    {"AGENT UTILIZATION (from workload and staff)", "% Utilization", "Percent", nullptr, "Percent",
     "Staff", "FTE(s)"},
};

// The list's choice; std::nullopt while nothing valid is selected.
std::optional<Calculation> chosen(const PickList *list) {
    const int index = list->ItemIndex();
    if (index < 0 || index >= static_cast<int>(std::size(modes))) return std::nullopt;
    return static_cast<Calculation>(index);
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

float single(double value) {
    return static_cast<float>(value);
}

// Runs one calculation on the page's fields: the calls, the AHT and the calculation's own
// inputs are read in that order, then the interval; the workload is written to the top result
// before the solver runs. Returns the bottom result.
double calculate(Calculation calculation) {
    TForm1 *const f = Form1;
    const float calls = single(f->edagtcalls->RealValue());
    const std::int32_t aht = f->edagtseconds->IntValue();
    const auto load = [f, calls, aht] {
        const pagecalc::AgentsLoad read =
            pagecalc::AgentsPageLoad(calls, aht, f->edagtminutes->IntValue());
        f->edagtresulttop->setRealValue(read.workload);
        return read;
    };
    using pagecalc::AtLeastOneAgent;
    using pagecalc::FractionToPercent;
    switch (calculation) {
    case Calculation::StaffForServiceLevel: {
        const float answerTime = single(f->edagtextra->RealValue());
        const float target = pagecalc::PercentToFraction(f->edagtpercent->RealValue());
        const pagecalc::AgentsLoad l = load();
        return trf1::AgentsForServiceLevel(l.handleTime, target, answerTime, l.callsPerHour);
    }
    case Calculation::StaffForAsa: {
        const float asaTarget = single(f->edagtextra->RealValue());
        const pagecalc::AgentsLoad l = load();
        return trf1::AgentsForASA(l.handleTime, asaTarget, l.callsPerHour);
    }
    case Calculation::Asa: { // the staff as read: the solver treats 0 itself
        const float staff = single(f->edagtextra->RealValue());
        const pagecalc::AgentsLoad l = load();
        return trf1::AverageSpeedOfAnswer(l.handleTime, staff, l.callsPerHour);
    }
    case Calculation::ServiceLevel: {
        const float answerTime = single(f->edagtpercent->RealValue());
        const float staff = AtLeastOneAgent(single(f->edagtextra->RealValue()));
        const pagecalc::AgentsLoad l = load();
        return FractionToPercent(
            trf1::ServiceLevel(l.handleTime, staff, answerTime, l.callsPerHour));
    }
    case Calculation::CallsDelayed: {
        const float staff = AtLeastOneAgent(single(f->edagtextra->RealValue()));
        const pagecalc::AgentsLoad l = load();
        return FractionToPercent(trf1::ProbabilityDelayed(l.handleTime, staff, l.callsPerHour));
    }
    case Calculation::Utilization: {
        const float staff = AtLeastOneAgent(single(f->edagtextra->RealValue()));
        const pagecalc::AgentsLoad l = load();
        return FractionToPercent(trf1::AgentOccupancy(l.handleTime, staff, l.callsPerHour));
    }
    }
    return 0;
}

} // namespace

void TForm1::buildPage2() {
    using Kind = ValueField::Kind;
    QWidget *const p = Page2;

    KORVAN_PLACE(GroupBox4, p, QRect(8, 6, 400, 86));
    page::fillGroup(GroupBox4);
    page::tint(KORVAN_PLACE(StaticText4, GroupBox4, QRect(12, 8, 120, 15), QStringLiteral("Find")),
               page::Tone::Maroon, Qt::AlignLeft);
    KORVAN_PLACE(cbagtcalclist, GroupBox4, QRect(12, 24, 376, 22));
    page::tie(cbagtcalclist, {StaticText4});
    KORVAN_ROW(GroupBox4, 56, Qt::AlignLeft, StaticText3, "Interval", edagtminutes, Kind::Integer,
               StaticText5, "Minutes");

    KORVAN_PLACE(GroupBox5, p, QRect(8, 98, 400, 128), QStringLiteral("Values Known"));
    page::fillGroup(GroupBox5);
    KORVAN_ROW(GroupBox5, 20, Qt::AlignRight, StaticText13, "Workload", edagtcalls, Kind::Integer,
               lbagtcalls, "Number of Calls");
    KORVAN_ROW(GroupBox5, 46, Qt::AlignRight, StaticText14, "(Talk and Wrap Time)", edagtseconds,
               Kind::Integer, lbagtseconds, "AHT (Seconds)");
    // "Workload" over "(Talk and Wrap Time)" is one caption left of both rows: each of the two
    // fields is named by its unit alone ("Number of Calls", "AHT (Seconds)").
    StaticText13->setBuddy(nullptr);
    StaticText14->setBuddy(nullptr);
    KORVAN_ROW(GroupBox5, 72, Qt::AlignRight, lbagtextra2, "Test", edagtpercent, Kind::Real,
               lbagtpercent, "Percent");
    KORVAN_ROW(GroupBox5, 98, Qt::AlignRight, lbagtextraleft, "Test", edagtextra, Kind::Real,
               lbagtextra, "Staff");

    KORVAN_PLACE(GroupBox6, p, QRect(8, 232, 400, 78), QStringLiteral("Calculated Results"));
    page::fillGroup(GroupBox6);
    KORVAN_ROW(GroupBox6, 22, Qt::AlignRight, lbagtresulttop, "Workload", edagtresulttop,
               Kind::Result, lbagtresulttoprt, "Erlangs");
    KORVAN_ROW(GroupBox6, 48, Qt::AlignRight, lbagtresultbottom, "Staff Required",
               edagtresultbottom, Kind::Result, lbagtresultbottomrt, "FTE");

    KORVAN_PLACE(agtbuttoncalc, p, QRect(158, 322, 100, 28), QStringLiteral("&Calculate"));

    for (const Mode &mode : modes)
        cbagtcalclist->addItem(QString::fromLatin1(mode.item));
    page::whiteList(cbagtcalclist);

    page::integerEntry(edagtminutes, 10, pagecalc::kMaxIntervalMinutes);
    page::integerEntry(edagtcalls, 10, pagecalc::kMaxCalls);
    page::integerEntry(edagtseconds, 10, pagecalc::kMaxCallSeconds);
    page::realEntry(edagtpercent, 0, 99.99);
    page::realEntry(edagtextra, 0, pagecalc::kMaxStaffOrSeconds);
    page::result(edagtresulttop, 3);
    page::result(edagtresultbottom, 3);
    for (ValueField *const vf : {edagtminutes, edagtcalls, edagtseconds, edagtpercent, edagtextra,
                                 edagtresulttop, edagtresultbottom})
        vf->setController(OvcController1);

    page::tabOrder({cbagtcalclist, edagtminutes, edagtcalls, edagtseconds, edagtpercent, edagtextra,
                    agtbuttoncalc});

    connect(cbagtcalclist, &PickList::userChanged, this, &TForm1::cbagtcalclistChange);
    connect(agtbuttoncalc, &QPushButton::clicked, this, &TForm1::agtbuttoncalcClick);
    page::nameAfterLabels(p);
}

void UpdateAgentMode() {
    TForm1 *const f = Form1;
    f->edagtresulttop->setRealValue(0);
    f->edagtresultbottom->setRealValue(0);
    // Capped below the narrowed limit, so the limit set next never finds the value above it.
    if (static_cast<long double>(f->edagtpercent->RealValue()) > 99.9L)
        f->edagtpercent->setRealValue(99.9);
    limitPercent(f->edagtpercent, QStringLiteral("99.99"), 99.99);

    const std::optional<Calculation> calculation = chosen(f->cbagtcalclist);
    if (!calculation) return;
    const Mode &mode = modes[static_cast<int>(*calculation)];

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
    if (*calculation == Calculation::ServiceLevel)
        limitPercent(f->edagtpercent, QStringLiteral("9999"), 9999);

    f->lbagtextraleft->setText(QString::fromLatin1(mode.row4));
    f->lbagtextra->setText(QString::fromLatin1(mode.row4Unit));
    f->lbagtextraleft->setVisible(true);
    f->edagtextra->setVisible(true);
    f->lbagtextra->setVisible(true);
    // Rows 3 and 4 and the bottom result are named after their new labels.
    page::nameAfterLabels(f->Page2);
}

void TForm1::cbagtcalclistChange() {
    UpdateAgentMode();
}

void TForm1::agtbuttoncalcClick() {
    TForm1 *const f = Form1;
    {
        const WaitCursor hourglass(f);
        if (const std::optional<Calculation> calculation = chosen(f->cbagtcalclist))
            f->edagtresultbottom->setRealValue(calculate(*calculation));
    }
    f->edagtminutes->setFocus(Qt::OtherFocusReason);
}
