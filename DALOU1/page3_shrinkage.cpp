// SPDX-License-Identifier: MIT
// Shrinkage page: turns the paid time lost to eight kinds of event, each in one of six rate
// units, into percentages of paid time and their total.
#include "DALOU1.h"

#include "controls.h"
#include "pagecalc/limits.h"
#include "pagecalc/shrinkage.h"
#include "pagestyle.h"
#include "picklist.h"
#include "tilepanel.h"
#include "valuefield.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

namespace {

// One event row: caption label, amount field, rate list, percent result.
struct EventRow {
    // The table holds pointers to members, not controls, so it can be constant and exist before
    // the form does. buildPage3 fills the members through this->*, and CalcShrinkage reads them
    // back through Form1.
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

// A row's controls as members with their names, each name written once.
#define KORVAN_EVENT(caption, text, amount, rate, percent)                                         \
    {                                                                                              \
        &TForm1::caption, #caption, text, &TForm1::amount, #amount, &TForm1::rate, #rate,          \
            &TForm1::percent, #percent                                                             \
    }

// The order here sets the order of the rows on the page, of the tab stops and of the percentages
// handed to the total. The loops and arrays take their size from the table.
const EventRow eventRows[] = {
    KORVAN_EVENT(sl1, "Breaks", sed_breaks, scb_breaks, slbp_breaks),
    KORVAN_EVENT(sl2, "Illness", sed_illness, scb_illness, slbp_illness),
    KORVAN_EVENT(sl3, "Holidays", sed_holidays, scb_holidays, slbp_holidays),
    KORVAN_EVENT(sl4, "Vacation", sed_vacation, scb_vacation, slbp_vacation),
    KORVAN_EVENT(sl5, "Meetings", sed_meetings, scb_meetings, slbp_meetings),
    KORVAN_EVENT(sl6, "Training", sed_training, scb_training, slbp_training),
    KORVAN_EVENT(sl7, "Non-Productive", sed_nonprod, scb_nonprod, slbp_nonprod),
    KORVAN_EVENT(sl8, "Other", sed_other, scb_other, slbp_other),
};

#undef KORVAN_EVENT

// Rows of the event table: a header row, then one row per event.
constexpr int rowTop = 36;
// Row i starts at 36 + i * 25: the first at 36, the eighth at 211, ending at 232 with its height
// of 21. That fits the group box of 244; a ninth row would end at 257 and need a taller box.
constexpr int rowStep = 25;
// Columns: event, amount, rate unit, percent.
constexpr int colEvent = 8, wEvent = 96;
// Each column starts 6 pixels after the one before ends: 8 + 96 + 6 = 110, 110 + 74 + 6 = 190, 190
// + 136 + 6 = 332. The last ends at 392, inside the box's 400.
constexpr int colAmount = 110, wAmount = 74;
constexpr int colRate = 190, wRate = 136;
constexpr int colPercent = 332, wPercent = 60;

} // namespace

// Creates the event rows in a loop over the table and places the other controls one by one. It has
// to run before CalcShrinkage, which follows the member pointers assigned here.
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

    // Tab stops in order: an amount and a rate for each event, then the weekly hours and the
    // button, so 2 * 8 + 2 = 18 slots. The result fields are left out of the chain.
    QWidget *chain[2 * std::size(eventRows) + 2] = {};
    int link = 0;
    for (int i = 0; i < static_cast<int>(std::size(eventRows)); ++i) {
        const EventRow &row = eventRows[i];
        const int y = rowTop + i * rowStep;
        // The new label goes into the form's own member as well as the local name; the amount,
        // rate and percent below are stored the same way.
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
        // The lower limit is the upper one negated, so the range admits amounts below zero.
        page::realEntry(amount, -pagecalc::kRealFieldLimit, pagecalc::kRealFieldLimit);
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
        // A sighted user reads each control by its row's event and its column's heading.
        const QString event = caption->text();
        page::tie(amount, {caption});
        // The caption alone would give the row's three controls one name, so each gets its own,
        // such as "Breaks amount", "Breaks rate" and "Breaks percent".
        amount->setAccessibleName(event + QStringLiteral(" amount"));
        rate->setAccessibleName(event + QStringLiteral(" rate"));
        percent->setAccessibleName(event + QStringLiteral(" percent"));
        chain[link++] = amount;
        chain[link++] = rate;
    }
    // Only the first list holds the units in the layout; start-up copies them to the others.
    for (const pagecalc::RateUnit unit : pagecalc::kRateUnits) {
        const std::string_view caption = pagecalc::RateUnitCaption(unit);
        // The item's position is later cast back to a RateUnit, so the order of kRateUnits must
        // agree with the enum's values. The caption is a string_view, which need not end in a
        // null, hence the explicit length.
        scb_breaks->addItem(QString::fromLatin1(caption.data(), qsizetype(caption.size())));
    }

    KORVAN_PLACE(GroupBox9, p, QRect(8, 256, 400, 64), QStringLiteral("Calculated Shrinkage"));
    page::fillGroup(GroupBox9);
    KORVAN_PLACE(sl9, GroupBox9, QRect(8, 16, 236, 18), QStringLiteral("FTE Hours per"));
    KORVAN_PLACE(StaticText8, GroupBox9, QRect(8, 37, 44, 18), QStringLiteral("Week"));
    KORVAN_PLACE(sed_ftehours, GroupBox9, QRect(54, 35, 70, 21), ValueField::Kind::Real);
    KORVAN_PLACE(StaticText9, GroupBox9, QRect(130, 37, 40, 18), QStringLiteral("Year"));
    // The yearly hours are a result, worked out from the weekly ones by CalcShrinkage.
    KORVAN_PLACE(sed_ftehoursyr, GroupBox9, QRect(172, 35, 72, 21), ValueField::Kind::Result);
    KORVAN_PLACE(sl10, GroupBox9, QRect(258, 16, 134, 18), QStringLiteral("Shrinkage Percentage"));
    KORVAN_PLACE(slbp_shrinkage, GroupBox9, QRect(290, 35, 70, 21), ValueField::Kind::Result);

    KORVAN_PLACE(btncalcshrinkage, p, QRect(158, 328, 100, 28), QStringLiteral("&Calculate"));

    for (QLabel *const l : {StaticText6, StaticText7, StaticText11, StaticText12, sl9, StaticText8,
                            StaticText9, sl10}) {
        page::tint(l, Tone::Maroon, Qt::AlignHCenter);
        page::pixelHeight(l, 13);
    }
    // "FTE Hours per" heads the week and the year fields.
    page::tie(sed_ftehours, {StaticText8});
    page::tie(sed_ftehoursyr, {StaticText9});
    page::tie(slbp_shrinkage, {sl10});
    // Joins the shared heading to each field's own label, giving "FTE Hours per Week" here and
    // "FTE Hours per Year" below.
    sed_ftehours->setAccessibleName(sl9->text() + u' ' + StaticText8->text());
    sed_ftehoursyr->setAccessibleName(sl9->text() + u' ' + StaticText9->text());
    slbp_shrinkage->setAccessibleName(sl10->text());
    page::realEntry(sed_ftehours, -pagecalc::kRealFieldLimit, pagecalc::kRealFieldLimit);
    page::result(sed_ftehoursyr, 2);
    page::result(slbp_shrinkage, 2);
    for (ValueField *const vf : {sed_ftehours, sed_ftehoursyr, slbp_shrinkage})
        vf->setController(OvcController1);

    // After eight rows link is 16, so these two take slots 16 and 17 and fill the array exactly. A
    // further stop needs a larger array.
    chain[link++] = sed_ftehours;
    chain[link++] = btncalcshrinkage;
    // Starts at 1 because each step links a control to its predecessor.
    for (int i = 1; i < link; ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);

    connect(btncalcshrinkage, &QPushButton::clicked, this, &TForm1::btncalcshrinkageClick);
}

// Converts one row's amount to a percentage. The unit is the index of the item chosen in the rate
// list, cast directly to RateUnit.
double ShrinkagePercent(std::int32_t unit, double amount) {
    // The hours are read from their fields, each time, and only by the units that need them.
    TForm1 *const f = Form1;
    return pagecalc::ShrinkagePercent(
        static_cast<pagecalc::RateUnit>(unit), amount, [f] { return f->sed_ftehours->RealValue(); },
        [f] { return f->sed_ftehoursyr->RealValue(); });
}

// Recalculates the page in three dependent steps: the yearly hours, each row's percentage, then
// the total.
void CalcShrinkage() {
    TForm1 *const f = Form1;
    // Must come before the loop, since ShrinkagePercent may read the yearly hours back from this
    // field; set later, the rows would use the previous figure.
    f->sed_ftehoursyr->setRealValue(pagecalc::YearHours(f->sed_ftehours->RealValue()));
    for (const EventRow &row : eventRows) {
        const double amount = (f->*row.amount)->RealValue();
        const std::int32_t unit = (f->*row.rate)->ItemIndex();
        (f->*row.percent)->setRealValue(ShrinkagePercent(unit, amount));
    }
    // The total adds the percentages as their fields hold them, so it matches what is shown.
    std::array<double, std::size(eventRows)> held{};
    // Needs the loop above to have finished, as it reads back the fields written there.
    for (std::size_t i = 0; i < held.size(); ++i)
        held[i] = (f->*eventRows[i].percent)->RealValue();
    f->slbp_shrinkage->setRealValue(pagecalc::ShrinkageTotal(held));
}

void TForm1::btncalcshrinkageClick() {
    CalcShrinkage();
}
