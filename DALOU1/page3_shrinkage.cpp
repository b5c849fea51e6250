// SPDX-License-Identifier: MIT
// Shrinkage page: turns the paid time lost to eight kinds of event, each in one of six rate
// units, into percentages of paid time and their total.
#include "DALOU1.h"

#include "controls.h"
#include "pagestyle.h"
#include "picklist.h"
#include "tilepanel.h"
#include "valuefield.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cfenv>

namespace {

// One event row: caption label, amount field, rate list, percent result.
struct EventRow {
    QLabel *TForm1::*caption;
    const char *captionName;
    const char *text;
    ValueField *TForm1::*amount;
    const char *amountName;
    PickList *TForm1::*rate;
    const char *rateName;
    ValueField *TForm1::*percent;
    const char *percentName;
};

#define KORVAN_ROW(n, text, key)                                                                   \
    {                                                                                              \
        &TForm1::sl##n, "sl" #n, text, &TForm1::sed_##key, "sed_" #key, &TForm1::scb_##key,        \
            "scb_" #key, &TForm1::slbp_##key, "slbp_" #key                                         \
    }

const EventRow eventRows[] = {
    KORVAN_ROW(1, "Breaks", breaks),          KORVAN_ROW(2, "Illness", illness),
    KORVAN_ROW(3, "Holidays", holidays),      KORVAN_ROW(4, "Vacation", vacation),
    KORVAN_ROW(5, "Meetings", meetings),      KORVAN_ROW(6, "Training", training),
    KORVAN_ROW(7, "Non-Productive", nonprod), KORVAN_ROW(8, "Other", other),
};

#undef KORVAN_ROW

// Rows of the event table: a header row, then one row per event.
constexpr int rowTop = 36;
constexpr int rowStep = 25;
// Columns: event, amount, rate unit, percent.
constexpr int colEvent = 8, wEvent = 96;
constexpr int colAmount = 110, wAmount = 74;
constexpr int colRate = 190, wRate = 136;
constexpr int colPercent = 332, wPercent = 60;

} // namespace

void TForm1::buildPage3() {
    using page::Tone;
    QWidget *const p = bmpPanel4;

    KORVAN_PLACE(GroupBox7, p, QRect(8, 6, 400, 244));
    page::fillGroup(GroupBox7);
    KORVAN_PLACE(StaticText6, GroupBox7, QRect(colEvent, 12, wEvent, 18), QStringLiteral("Events"));
    KORVAN_PLACE(StaticText7, GroupBox7, QRect(colAmount, 12, wAmount, 18),
                 QStringLiteral("Amount"));
    KORVAN_PLACE(StaticText11, GroupBox7, QRect(colRate, 12, wRate, 18), QStringLiteral("Rate"));
    KORVAN_PLACE(StaticText12, GroupBox7, QRect(colPercent, 12, wPercent, 18),
                 QStringLiteral("Percent"));

    QWidget *chain[2 * std::size(eventRows) + 2] = {};
    int link = 0;
    for (int i = 0; i < static_cast<int>(std::size(eventRows)); ++i) {
        const EventRow &row = eventRows[i];
        const int y = rowTop + i * rowStep;
        QLabel *const caption = this->*row.caption = make<QLabel>(GroupBox7, row.captionName,
                                                                  QRect(colEvent, y, wEvent, 21),
                                                                  QString::fromLatin1(row.text));
        caption->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        page::tint(caption, Tone::Maroon, Qt::AlignHCenter);
        page::pixelHeight(caption, 12);
        ValueField *const amount =
            this->*row.amount =
                make<ValueField>(GroupBox7, row.amountName, QRect(colAmount, y, wAmount, 21),
                                 ValueField::Kind::Real);
        page::realEntry(amount, -1.7e38, 1.7e38);
        amount->setController(OvcController1);
        PickList *const rate =
            this->*row.rate = make<PickList>(GroupBox7, row.rateName, QRect(colRate, y, wRate, 21));
        page::whiteList(rate);
        ValueField *const percent =
            this->*row.percent =
                make<ValueField>(GroupBox7, row.percentName, QRect(colPercent, y, wPercent, 21),
                                 ValueField::Kind::Result);
        page::result(percent, 2);
        percent->setController(OvcController1);
        chain[link++] = amount;
        chain[link++] = rate;
    }
    // Only the first list holds the units in the layout; start-up copies them to the others.
    scb_breaks->addItems({QStringLiteral("Minutes per 8 Hr Day"),
                          QStringLiteral("Minutes per Week"), QStringLiteral("Hours per Week"),
                          QStringLiteral("Hours per Month"), QStringLiteral("Hours per Year"),
                          QStringLiteral("Weeks per Year")});

    KORVAN_PLACE(GroupBox9, p, QRect(8, 256, 400, 64), QStringLiteral("Calculated Shrinkage"));
    page::fillGroup(GroupBox9);
    KORVAN_PLACE(sl9, GroupBox9, QRect(8, 16, 236, 18), QStringLiteral("FTE Hours per"));
    KORVAN_PLACE(StaticText8, GroupBox9, QRect(8, 37, 44, 18), QStringLiteral("Week"));
    KORVAN_PLACE(sed_ftehours, GroupBox9, QRect(54, 35, 70, 21), ValueField::Kind::Real);
    KORVAN_PLACE(StaticText9, GroupBox9, QRect(130, 37, 40, 18), QStringLiteral("Year"));
    KORVAN_PLACE(sed_ftehoursyr, GroupBox9, QRect(172, 35, 72, 21), ValueField::Kind::Result);
    KORVAN_PLACE(sl10, GroupBox9, QRect(258, 16, 134, 18), QStringLiteral("Shrinkage Percentage"));
    KORVAN_PLACE(slbp_shrinkage, GroupBox9, QRect(290, 35, 70, 21), ValueField::Kind::Result);

    KORVAN_PLACE(btncalcshrinkage, p, QRect(158, 328, 100, 28), QStringLiteral("&Calculate"));

    for (QLabel *const l : {StaticText6, StaticText7, StaticText11, StaticText12, sl9, StaticText8,
                            StaticText9, sl10}) {
        page::tint(l, Tone::Maroon, Qt::AlignHCenter);
        page::pixelHeight(l, 13);
    }
    page::realEntry(sed_ftehours, -1.7e38, 1.7e38);
    page::result(sed_ftehoursyr, 2);
    page::result(slbp_shrinkage, 2);
    for (ValueField *const vf : {sed_ftehours, sed_ftehoursyr, slbp_shrinkage})
        vf->setController(OvcController1);

    chain[link++] = sed_ftehours;
    chain[link++] = btncalcshrinkage;
    for (int i = 1; i < link; ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);

    connect(btncalcshrinkage, &QPushButton::clicked, this, &TForm1::btncalcshrinkageClick);
}

double ShrinkagePercent(std::int32_t unit, double amount) {
    // Division by zero, invalid operations and overflow give 0 for this event only; the
    // caller's floating-point flags are left as they were.
    std::fenv_t caller;
    std::feholdexcept(&caller);
    TForm1 *const f = Form1;
    const long double a = amount;
    long double r = 0;
    switch (unit) {
    case 0: // minutes per 8-hour day, whatever the week hours
        r = a / 60 / 8 * 100;
        break;
    case 1: // minutes per week
        r = a / 60 / static_cast<long double>(f->sed_ftehours->RealValue()) * 100;
        break;
    case 2: // hours per week
        r = a / static_cast<long double>(f->sed_ftehours->RealValue()) * 100;
        break;
    case 3: // hours per month, a month being a twelfth of the year hours
        r = a / (static_cast<long double>(f->sed_ftehoursyr->RealValue()) / 12) * 100;
        break;
    case 4: // hours per year
        r = a / static_cast<long double>(f->sed_ftehoursyr->RealValue()) * 100;
        break;
    case 5: { // weeks per year, turned into hours by the week hours
        const long double week = f->sed_ftehours->RealValue();
        r = week * a / static_cast<long double>(f->sed_ftehoursyr->RealValue()) * 100;
        break;
    }
    default: // no such unit: nothing is lost
        break;
    }
    // Stored before the flags are tested, so the conversion's own overflow counts too.
    volatile double percent = static_cast<double>(r);
    const bool failed = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW) != 0;
    std::fesetenv(&caller);
    return failed ? 0.0 : static_cast<double>(percent);
}

void CalcShrinkage() {
    TForm1 *const f = Form1;
    f->sed_ftehoursyr->setRealValue(
        static_cast<double>(static_cast<long double>(f->sed_ftehours->RealValue()) * 52));
    for (const EventRow &row : eventRows) {
        const double amount = (f->*row.amount)->RealValue();
        const std::int32_t unit = (f->*row.rate)->ItemIndex();
        (f->*row.percent)->setRealValue(ShrinkagePercent(unit, amount));
    }
    // The total adds the percentages as their fields hold them, so it matches what is shown.
    long double total = 0;
    for (const EventRow &row : eventRows)
        total += (f->*row.percent)->RealValue();
    f->slbp_shrinkage->setRealValue(static_cast<double>(total));
}

void TForm1::btncalcshrinkageClick() {
    CalcShrinkage();
}
