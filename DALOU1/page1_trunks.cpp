// SPDX-License-Identifier: MIT
// Trunks page: sizes a trunk group with the Erlang B model. The planner picks the desired
// result with four radio buttons, types the known values and presses Calculate.
#include "DALOU1.h"

#include "pagecalc/conversions.h"
#include "pagecalc/limits.h"
#include "pagestyle.h"
#include "tilepanel.h"
#include "trf1/trf1.h"
#include "valuefield.h"
#include "waitcursor.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace {

// Whole number nearest to x, halves to even (the default rounding mode).
double roundHalfEven(long double x) {
    return static_cast<double>(std::nearbyint(x));
}

// Traffic in Erlangs of the interval's calls (calls x seconds / 3600, scaled to an hour);
// 0 for an empty or zero interval.
float intervalTraffic() {
    TForm1 *const f = Form1;
    const double calls = f->edTrkCalls->RealValue();
    const float e1 =
        static_cast<float>(static_cast<long double>(f->edTrkSeconds->RealValue()) * calls / 3600);
    const std::int32_t m = f->edTrkMinutes->IntValue();
    return m > 0 ? static_cast<float>(60.0L / m * e1) : 0.0f;
}

// Erlang-hours in the interval that the typed trunks carry at the typed blocking; the top
// result shows it rounded. 0 for an empty or zero interval.
float carriedWorkload() {
    TForm1 *const f = Form1;
    const float trunks = static_cast<float>(f->edTrkTrunks->RealValue());
    const float target = pagecalc::PercentToFraction(f->edTrkPercent->RealValue());
    const float traffic = trf1::TrafficForBlocking(trunks, target);
    const std::int32_t m = f->edTrkMinutes->IntValue();
    return m > 0 ? static_cast<float>(static_cast<long double>(m) / 60 * traffic) : 0.0f;
}

// Runs the calculation of the selected radio button on the page's fields.
void calculateTrunks() {
    TForm1 *const f = Form1;
    if (f->rbTrkOffered->isChecked() || f->rbTrkHold->isChecked()) {
        // The bottom result comes from the unrounded workload: calls for a given call length,
        // or the call length for a given number of calls.
        const float w = carriedWorkload();
        f->edTRKResultTop->setRealValue(roundHalfEven(w));
        const double per = f->rbTrkOffered->isChecked() ? f->edTrkSeconds->RealValue()
                                                        : f->edTrkCalls->RealValue();
        f->edTrkResultBottom->setRealValue(
            per == 0 ? 0.0 : roundHalfEven(static_cast<long double>(w) * 3600 / per));
    } else if (f->rbtrkblockage->isChecked()) {
        const float trunks = static_cast<float>(f->edTrkTrunks->RealValue());
        const float e = intervalTraffic();
        const float retry = pagecalc::PercentToFraction(f->edTrkRetries->RealValue());
        f->edTRKResultTop->setRealValue(e);
        f->edTrkResultBottom->setRealValue(
            pagecalc::FractionToPercent(trf1::ErlangBRetry(trunks, e, retry)));
    } else if (f->rbTrkNumTrunks->isChecked()) {
        const float target = pagecalc::PercentToFraction(f->edTrkPercent->RealValue());
        const float e = intervalTraffic();
        f->edTRKResultTop->setRealValue(e);
        f->edTrkResultBottom->setRealValue(trf1::TrunksForBlocking(e, target));
    }
}

} // namespace

void TForm1::buildPage1() {
    using Kind = ValueField::Kind;
    QWidget *const p = bmpPanel2;

    KORVAN_PLACE(GroupBox1, p, QRect(8, 6, 400, 78), QStringLiteral("Values Known"));
    page::fillGroup(GroupBox1);
    KORVAN_ROW(GroupBox1, 22, Qt::AlignLeft, lbtrkKnownTop, "Interval", edTrkMinutes, Kind::Integer,
               lbtrkKnownToprt, "Minutes");
    KORVAN_ROW(GroupBox1, 48, Qt::AlignLeft, lbtrkKnownBottom, "Retry Probability", edTrkRetries,
               Kind::Retry, lbtrkKnownBottomrt, "Percent");

    // A frame only: the radio buttons lie over it on the panel and form one group there.
    KORVAN_PLACE(RadioGroup1, p, QRect(8, 92, 164, 138), QStringLiteral("Desired Result"));
    page::fillGroup(RadioGroup1);
    KORVAN_PLACE(rbTrkOffered, p, QRect(20, 114, 144, 22), QStringLiteral("Calls Offered"));
    KORVAN_PLACE(rbTrkHold, p, QRect(20, 142, 144, 22), QStringLiteral("Trunk Hold Time"));
    KORVAN_PLACE(rbtrkblockage, p, QRect(20, 170, 144, 22), QStringLiteral("Blockage Probability"));
    KORVAN_PLACE(rbTrkNumTrunks, p, QRect(20, 198, 144, 22), QStringLiteral("Number of Trunks"));
    for (QRadioButton *const rb : {rbTrkOffered, rbTrkHold, rbtrkblockage, rbTrkNumTrunks})
        page::tint(rb, page::Tone::Maroon);

    KORVAN_PLACE(GroupBox2, p, QRect(180, 92, 228, 138), QStringLiteral("Values Known"));
    page::fillGroup(GroupBox2);
    KORVAN_FIELD_ROW(GroupBox2, 22, edTrkCalls, Kind::Integer, lbtrkcalls, "Calls");
    KORVAN_FIELD_ROW(GroupBox2, 50, edTrkSeconds, Kind::Integer, lbtrkseconds, "Seconds per Call");
    KORVAN_FIELD_ROW(GroupBox2, 78, edTrkPercent, Kind::Real, lbtrkpercent, "Percent Blockage");
    KORVAN_FIELD_ROW(GroupBox2, 106, edTrkTrunks, Kind::Integer, lbtrktrunks, "Trunks");

    KORVAN_PLACE(GroupBox3, p, QRect(8, 238, 400, 78), QStringLiteral("Calculated Results"));
    page::fillGroup(GroupBox3);
    KORVAN_ROW(GroupBox3, 22, Qt::AlignRight, lbtrkresulttop, "Workload", edTRKResultTop,
               Kind::Result, lbtrkresulttoprt, "Erlangs");
    KORVAN_ROW(GroupBox3, 48, Qt::AlignRight, lbtrkresultbottom, "Calls Offered", edTrkResultBottom,
               Kind::Result, lbtrkresultbottomrt, "Calls");

    KORVAN_PLACE(btnCalc, p, QRect(158, 326, 100, 28), QStringLiteral("&Calculate"));

    page::integerEntry(edTrkMinutes, 10, pagecalc::kMaxIntervalMinutes);
    page::retryEntry(edTrkRetries);
    page::integerEntry(edTrkCalls, 10, pagecalc::kMaxCalls);
    page::integerEntry(edTrkSeconds, 10, pagecalc::kMaxCallSeconds);
    page::realEntry(edTrkPercent, -pagecalc::kRealFieldLimit, pagecalc::kRealFieldLimit);
    page::integerEntry(edTrkTrunks, 4, pagecalc::kMaxTrunks);
    page::result(edTRKResultTop, 3);
    page::result(edTrkResultBottom, 3);
    for (ValueField *const vf : {edTrkMinutes, edTrkRetries, edTrkCalls, edTrkSeconds, edTrkPercent,
                                 edTrkTrunks, edTRKResultTop, edTrkResultBottom})
        vf->setController(OvcController1);

    rbtrkblockage->setChecked(true);
    page::tabOrder({edTrkMinutes, edTrkRetries, edTrkCalls, edTrkSeconds, edTrkPercent, edTrkTrunks,
                    btnCalc, rbTrkOffered, rbTrkHold, rbtrkblockage, rbTrkNumTrunks});

    // A radio button's handler runs when it becomes selected, by click, arrow key or code.
    const auto onSelect = [this](QRadioButton *rb, void (TForm1::*handler)()) {
        connect(rb, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on) (this->*handler)();
        });
    };
    onSelect(rbTrkOffered, &TForm1::rbTrkOfferedClick);
    onSelect(rbTrkHold, &TForm1::rbTrkHoldClick);
    onSelect(rbtrkblockage, &TForm1::rbtrkblockageClick);
    onSelect(rbTrkNumTrunks, &TForm1::rbTrkNumTrunksClick);
    connect(btnCalc, &QPushButton::clicked, this, &TForm1::btntrkCalcClick);
    page::nameAfterLabels(p);
}

void UpdateTrunkMode() {
    TForm1 *const f = Form1;
    f->edTRKResultTop->setRealValue(0);
    f->edTrkResultBottom->setRealValue(0);

    struct Mode {
        QRadioButton *TForm1::*button;
        const char *bottom;
        const char *bottomUnit;
        bool calls, seconds, percent, trunks, retry;
    };
    // The field of the desired result is hidden; retries are asked only for the blocking.
    static const Mode modes[] = {
        {&TForm1::rbTrkOffered, "Calls Offered", "Calls", false, true, true, true, false},
        {&TForm1::rbTrkHold, "Hold Time", "Seconds", true, false, true, true, false},
        {&TForm1::rbtrkblockage, "Blockage", "Percent", true, true, false, true, true},
        {&TForm1::rbTrkNumTrunks, "Number of Trunks", "Trunks", true, true, true, false, false},
    };
    for (const Mode &mode : modes) {
        QRadioButton *const rb = f->*mode.button;
        // Tab reaches only the selected button, as in a radio group.
        rb->setFocusPolicy(rb->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
    for (const Mode &mode : modes) {
        if (!(f->*mode.button)->isChecked()) continue;
        f->lbtrkresulttop->setText(QStringLiteral("Workload"));
        f->lbtrkresulttoprt->setText(QStringLiteral("Erlangs"));
        f->lbtrkresultbottom->setText(QString::fromLatin1(mode.bottom));
        f->lbtrkresultbottomrt->setText(QString::fromLatin1(mode.bottomUnit));
        f->edTrkCalls->setVisible(mode.calls);
        f->lbtrkcalls->setVisible(mode.calls);
        f->edTrkSeconds->setVisible(mode.seconds);
        f->lbtrkseconds->setVisible(mode.seconds);
        f->edTrkPercent->setVisible(mode.percent);
        f->lbtrkpercent->setVisible(mode.percent);
        f->edTrkTrunks->setVisible(mode.trunks);
        f->lbtrktrunks->setVisible(mode.trunks);
        f->lbtrkKnownBottom->setVisible(mode.retry);
        f->edTrkRetries->setVisible(mode.retry);
        f->lbtrkKnownBottomrt->setVisible(mode.retry);
        break;
    }
    // The bottom result is named after its new labels.
    page::nameAfterLabels(f->bmpPanel2);
}

void TForm1::rbTrkOfferedClick() {
    UpdateTrunkMode();
}
void TForm1::rbTrkHoldClick() {
    UpdateTrunkMode();
}
void TForm1::rbtrkblockageClick() {
    UpdateTrunkMode();
}
void TForm1::rbTrkNumTrunksClick() {
    UpdateTrunkMode();
}

void TForm1::btntrkCalcClick() {
    TForm1 *const f = Form1;
    {
        const WaitCursor hourglass(f);
        calculateTrunks();
    }
    f->edTrkMinutes->setFocus(Qt::OtherFocusReason);
}
