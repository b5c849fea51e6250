// SPDX-License-Identifier: MIT
#include "goalspanel.h"

#include "plantablemodel.h"

#include "pagecalc/fieldtext.h"
#include "plan/inputerror.h"
#include "plan/inputfiles.h"
#include "plan/numberrange.h"
#include "plan/shrinkage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>

#include <cmath>
#include <fstream>
#include <sstream>

namespace planwin {
namespace {

// A field's number, or a message in korvan-plan's words naming the field's caption. An empty
// optional field reads as none.
std::optional<double> ReadField(const QLineEdit *field, const plan::NumberRange &range,
                                const char *noun, bool whole, QString &problem) {
    const QString text = field->text();
    const auto value = pagecalc::ReadFieldText(text.toStdString(), LocaleDecimalPoint());
    // A whole number equals its own floor, so with `whole` set 50 passes and 50.5 is refused.
    if (value && range.Contains(*value) && (!whole || *value == std::floor(*value))) return value;
    // Only the first refusal is kept, so the message names the earliest bad field in the order
    // options() reads them. The multi-argument arg() fills all places in one pass, so a "%1" typed
    // into the field is shown as typed.
    if (problem.isEmpty())
        problem = GoalsPanel::tr("%1: expected %2 %3, found \"%4\"")
                      .arg(field->accessibleName(), QString::fromUtf8(noun),
                           QString::fromStdString(plan::RangeText(range)), text);
    return std::nullopt;
}

// Uses the same decimal mark that ReadField expects, so text the panel sets itself can be read
// back.
QString Shown(double value) {
    return QString::fromStdString(pagecalc::FieldText(value, 2, LocaleDecimalPoint()));
}

} // namespace

GoalsPanel::GoalsPanel(QWidget *parent)
    : QWidget(parent) {
    auto *form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);

    goalKind_ = new QComboBox(this);
    goalKind_->setObjectName(QStringLiteral("goalKind"));
    // The position of an item is its meaning: updateEnabled() and options() take index 1 as the
    // speed-of-answer goal, and save() stores the index, so reordering would also change what
    // stored settings mean.
    goalKind_->addItem(tr("Service level"));
    goalKind_->addItem(tr("Average speed of answer"));
    goalKind_->setAccessibleName(tr("Goal"));
    // addRow makes the field the buddy of its label, so the letter after & moves the focus there.
    // The letters differ throughout the panel; a new row needs one that is still free.
    form->addRow(tr("&Goal:"), goalKind_);

    slPercent_ = numberField("slPercent", tr("Service level (%)"));
    slSeconds_ = numberField("slSeconds", tr("Answered within (s)"));
    asaSeconds_ = numberField("asaSeconds", tr("ASA at most (s)"));
    maxOccupancy_ = numberField("maxOccupancy", tr("Occupancy at most (%)"));
    maxOccupancy_->setPlaceholderText(tr("no cap"));
    form->addRow(tr("Service &level (%):"), slPercent_);
    form->addRow(tr("Answered &within (s):"), slSeconds_);
    slOf_ = new QComboBox(this);
    slOf_->setObjectName(QStringLiteral("slOf"));
    // In the order of plan::ServiceLevelOf.
    slOf_->addItem(tr("Calls offered"));
    // options() casts the index straight to the enum, and save() stores it, so an item added in
    // the middle would shift both.
    slOf_->addItem(tr("Calls answered"));
    slOf_->addItem(tr("Virtual wait"));
    slOf_->setAccessibleName(tr("Service level counted over"));
    slOf_->setToolTip(tr("Answered within the time over the calls offered, over the calls "
                         "answered, or the calls whose wait, were they patient, would end "
                         "within the time"));
    form->addRow(tr("Service level &counted over:"), slOf_);
    form->addRow(tr("AS&A at most (s):"), asaSeconds_);
    form->addRow(tr("&Occupancy at most (%):"), maxOccupancy_);

    patienceOn_ = new QCheckBox(tr("Callers &hang up (Erlang A)"), this);
    patienceOn_->setObjectName(QStringLiteral("patienceOn"));
    form->addRow(patienceOn_);
    patienceSeconds_ = numberField("patienceSeconds", tr("Mean patience (s)"));
    maxAbandon_ = numberField("maxAbandon", tr("Abandoned at most (%)"));
    maxAbandon_->setPlaceholderText(tr("no cap"));
    form->addRow(tr("Mean &patience (s):"), patienceSeconds_);
    form->addRow(tr("A&bandoned at most (%):"), maxAbandon_);

    linesOn_ = new QCheckBox(tr("Calls limited by lines (Erlang &X)"), this);
    linesOn_->setObjectName(QStringLiteral("linesOn"));
    form->addRow(linesOn_);
    lines_ = numberField("lines", tr("Lines"));
    maxBlocked_ = numberField("maxBlocked", tr("Blocked at most (%)"));
    maxBlocked_->setPlaceholderText(tr("no cap"));
    redialPercent_ = numberField("redialPercent", tr("Callers who redial (%)"));
    redialPercent_->setPlaceholderText(tr("none"));
    form->addRow(tr("Li&nes:"), lines_);
    form->addRow(tr("Bloc&ked at most (%):"), maxBlocked_);
    form->addRow(tr("Callers who re&dial (%):"), redialPercent_);
    redialBlocked_ = new QCheckBox(tr("Blocked callers redial &too"), this);
    redialBlocked_->setObjectName(QStringLiteral("redialBlocked"));
    redialPercent_->setToolTip(tr("The share of the callers who hang up that call again"));
    redialBlocked_->setToolTip(tr("The same share of the calls that find every line busy call "
                                  "again too"));
    form->addRow(redialBlocked_);

    shrinkagePercent_ = numberField("shrinkagePercent", tr("Shrinkage (%)"));
    form->addRow(tr("&Shrinkage (%):"), shrinkagePercent_);
    profileButton_ = new QPushButton(tr("P&rofile…"), this);
    profileButton_->setObjectName(QStringLiteral("shrinkageProfile"));
    profileButton_->setAccessibleName(tr("Shrinkage profile"));
    profileClear_ = new QPushButton(tr("Clear"), this);
    profileClear_->setObjectName(QStringLiteral("shrinkageProfileClear"));
    profileClear_->setAccessibleName(tr("Clear shrinkage profile"));
    profileLabel_ = new QLabel(tr("none"), this);
    profileLabel_->setObjectName(QStringLiteral("shrinkageProfilePath"));
    profileLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *profileRow = new QHBoxLayout;
    profileRow->addWidget(profileButton_);
    profileRow->addWidget(profileClear_);
    profileRow->addWidget(profileLabel_, 1);
    form->addRow(tr("Shrinkage profile:"), profileRow);

    fractionalStaff_ = new QCheckBox(tr("&Fractional staff (0.01 agent)"), this);
    fractionalStaff_->setObjectName(QStringLiteral("fractionalStaff"));
    form->addRow(fractionalStaff_);

    interval_ = new QSpinBox(this);
    interval_->setObjectName(QStringLiteral("intervalMinutes"));
    // The special text stands in for the lowest value, so the box shows "from the starts" at 0,
    // and intervalMinutes() then returns the 0 by which ForecastOfCells takes the length from the
    // starts.
    interval_->setRange(0, static_cast<int>(plan::kIntervalMinutesRange.high));
    interval_->setSpecialValueText(tr("from the starts"));
    interval_->setSuffix(tr(" min"));
    interval_->setAccessibleName(tr("Interval length"));
    form->addRow(tr("&Interval length:"), interval_);

    // A fresh PlanOptions supplies the planner's own defaults, so they are not repeated here. The
    // patience of 120 and the 50 lines are the panel's own starting values, which count only once
    // their boxes are ticked. The caps and the redial share start blank.
    const plan::PlanOptions defaults;
    slPercent_->setText(Shown(defaults.serviceLevelPercent));
    slSeconds_->setText(Shown(defaults.answerSeconds));
    asaSeconds_->setText(Shown(defaults.asaSeconds));
    shrinkagePercent_->setText(Shown(defaults.shrinkagePercent));
    patienceSeconds_->setText(Shown(120));
    lines_->setText(Shown(50));

    // These connections come after the defaults are set. The handlers enable and disable fields
    // first, so a slot on changed() finds the panel already in its new state.
    for (QComboBox *box : {goalKind_, slOf_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            updateEnabled();
            emit changed();
        });
    for (QCheckBox *box : {patienceOn_, linesOn_, redialBlocked_, fractionalStaff_})
        connect(box, &QCheckBox::toggled, this, [this] {
            updateEnabled();
            emit changed();
        });
    connect(interval_, &QSpinBox::valueChanged, this, &GoalsPanel::changed);
    connect(profileButton_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, tr("Shrinkage profile"), profilePath_, tr("CSV files (*.csv);;All files (*)"));
        QString problem;
        // A cancelled dialog returns an empty path, which must not reach setProfile, where it
        // would clear the profile. A refused file shows its reason in place of the path.
        if (!path.isEmpty() && !setProfile(path, problem)) profileLabel_->setText(problem);
    });
    // An empty path skips the reading, the one step that can fail, so there is no message to show.
    connect(profileClear_, &QPushButton::clicked, this, [this] {
        QString ignored;
        setProfile(QString(), ignored);
    });
    // Has to follow the creation of the widgets, because it dereferences many of them.
    updateEnabled();
}

// Makes a number field whose names do work elsewhere: save() and restore() use the object name as
// the settings key, so renaming one loses its stored value, and ReadField puts the accessible name
// into its message. Each change of text, by the user or by code, emits changed().
QLineEdit *GoalsPanel::numberField(const char *name, const QString &caption) {
    auto *field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(caption);
    field->setAlignment(Qt::AlignRight);
    connect(field, &QLineEdit::textChanged, this, &GoalsPanel::changed);
    return field;
}

// Mirrors options(): a field disabled here is one that options() leaves unread in the same state.
// It keeps its text for when it is enabled again. The answer time stays enabled under both goals
// because options() reads it for both.
void GoalsPanel::updateEnabled() {
    const bool asa = goalKind_->currentIndex() == 1;
    slPercent_->setEnabled(!asa);
    asaSeconds_->setEnabled(asa);
    patienceSeconds_->setEnabled(patienceOn_->isChecked());
    maxAbandon_->setEnabled(patienceOn_->isChecked());
    lines_->setEnabled(linesOn_->isChecked());
    shrinkagePercent_->setEnabled(profilePath_.isEmpty());
    profileClear_->setEnabled(!profilePath_.isEmpty());
}

// Builds the planner's options from the fields, or returns none with the first problem found.
// Reading goes on after a failure, and `ok` remembers it, so a half-filled result is never
// returned.
std::optional<plan::PlanOptions> GoalsPanel::options(QString &problem) const {
    problem.clear();
    // Starts from the planner's defaults, which stand for whatever is not read below: with the
    // speed-of-answer goal, for example, serviceLevelPercent keeps its default.
    plan::PlanOptions o;
    const bool asa = goalKind_->currentIndex() == 1;
    o.goal = asa ? plan::Goal::Asa : plan::Goal::ServiceLevel;
    bool ok = true;
    const auto read = [&](const QLineEdit *field, const plan::NumberRange &range, double &into,
                          const char *noun = "a number", bool whole = false) {
        if (const auto v = ReadField(field, range, noun, whole, problem))
            into = *v;
        else
            ok = false;
    };
    if (!asa) read(slPercent_, plan::kServiceLevelRange, o.serviceLevelPercent);
    read(slSeconds_, plan::kSecondsRange, o.answerSeconds);
    if (asa) read(asaSeconds_, plan::kSecondsRange, o.asaSeconds);
    // A blank cap, or one of spaces only, is skipped rather than refused, and the option keeps its
    // default. The other optional fields below work the same way.
    if (!maxOccupancy_->text().trimmed().isEmpty())
        read(maxOccupancy_, plan::kOccupancyCapRange, o.maxOccupancyPercent);
    if (patienceOn_->isChecked()) {
        // read() fills a double by reference, so the value passes through a local. If the field is
        // refused, the 0 is assigned but goes no further, because `ok` is then false.
        double patience = 0;
        read(patienceSeconds_, plan::kPatienceRange, patience, "a number of seconds");
        o.patienceSeconds = patience;
        if (!maxAbandon_->text().trimmed().isEmpty())
            read(maxAbandon_, plan::kAbandonCapRange, o.maxAbandonPercent);
    }
    o.serviceLevelOf = static_cast<plan::ServiceLevelOf>(slOf_->currentIndex());
    if (linesOn_->isChecked()) {
        double lines = 0;
        read(lines_, plan::kLinesRange, lines, "a whole number of lines", true);
        o.lines = lines;
    }
    if (!maxBlocked_->text().trimmed().isEmpty())
        read(maxBlocked_, plan::kAbandonCapRange, o.maxBlockedPercent);
    if (!redialPercent_->text().trimmed().isEmpty())
        read(redialPercent_, plan::kRedialRange, o.redialPercent);
    o.redialBlocked = redialBlocked_->isChecked();
    // With a profile loaded, the number kept from the file is used and the text of the disabled
    // field is not parsed, so formatting it for display cannot alter the plan.
    if (profilePath_.isEmpty())
        read(shrinkagePercent_, plan::kShrinkageRange, o.shrinkagePercent);
    else
        o.shrinkagePercent = profilePercent_;
    o.fractional = fractionalStaff_->isChecked();
    if (!ok) return std::nullopt;
    return o;
}

std::int32_t GoalsPanel::intervalMinutes() const {
    return interval_->value();
}

// Loads a shrinkage profile, or clears it when the path is empty. The file is read before any
// member changes, so on an InputError the former path and percentage stay in force and changed()
// is not emitted. After clearing, the field keeps the last total as an ordinary editable number.
bool GoalsPanel::setProfile(const QString &path, QString &problem) {
    if (!path.isEmpty()) {
        try {
            const std::string name = path.toStdString();
            std::ifstream file;
            std::istringstream none;
            // OpenInput is handed both streams and returns a reference, so both are declared in
            // this scope to live until the profile has been read.
            std::istream &in = plan::OpenInput(name, none, file);
            profilePercent_ = plan::ReadShrinkageProfile(in, name).totalPercent;
        } catch (const plan::InputError &error) {
            problem = QString::fromStdString(error.what());
            return false;
        }
    }
    // Set before the field's text: setText can emit changed() through textChanged, and a slot that
    // then calls options() must already find the profile in force.
    profilePath_ = path;
    if (!path.isEmpty()) shrinkagePercent_->setText(Shown(profilePercent_));
    profileLabel_->setText(path.isEmpty() ? tr("none") : path);
    updateEnabled();
    // Needed even though setText may have emitted it, since clearing a profile or loading one with
    // an equal total changes no text.
    emit changed();
    return true;
}

void GoalsPanel::save(QSettings &settings) const {
    settings.beginGroup(QStringLiteral("goals"));
    settings.setValue(QStringLiteral("goalKind"), goalKind_->currentIndex());
    // Numbers are kept in the file's notation, so a change of locale reads them back right.
    for (const QLineEdit *field :
         {slPercent_, slSeconds_, asaSeconds_, maxOccupancy_, patienceSeconds_, maxAbandon_, lines_,
          maxBlocked_, redialPercent_, shrinkagePercent_}) {
        // The text is stored as it stands, without a range check, and disabled fields are stored
        // too, so an unfinished entry comes back as it was left. With a decimal comma, 2,5 is
        // stored as 2.5.
        QString text = field->text();
        text.replace(QString::fromStdString(LocaleDecimalPoint()), QStringLiteral("."));
        settings.setValue(field->objectName(), text);
    }
    settings.setValue(QStringLiteral("slOf"), slOf_->currentIndex());
    settings.setValue(QStringLiteral("patienceOn"), patienceOn_->isChecked());
    settings.setValue(QStringLiteral("linesOn"), linesOn_->isChecked());
    settings.setValue(QStringLiteral("redialBlocked"), redialBlocked_->isChecked());
    settings.setValue(QStringLiteral("fractionalStaff"), fractionalStaff_->isChecked());
    settings.setValue(QStringLiteral("intervalMinutes"), interval_->value());
    settings.setValue(QStringLiteral("shrinkageProfile"), profilePath_);
    settings.endGroup();
}

// Puts stored settings back through the widgets' own setters, so changed() can be emitted many
// times on the way. The group is written as a key prefix because beginGroup() is not const and the
// settings are.
void GoalsPanel::restore(const QSettings &settings) {
    const QString group = QStringLiteral("goals/");
    const auto value = [&](const QString &key) { return settings.value(group + key); };
    if (value(QStringLiteral("goalKind")).isValid())
        goalKind_->setCurrentIndex(value(QStringLiteral("goalKind")).toInt());
    for (QLineEdit *field : {slPercent_, slSeconds_, asaSeconds_, maxOccupancy_, patienceSeconds_,
                             maxAbandon_, lines_, maxBlocked_, redialPercent_, shrinkagePercent_}) {
        const QVariant stored = value(field->objectName());
        // A missing key leaves the constructor's default, whereas a stored empty text is valid and
        // does blank the field, which is how an absent cap is kept.
        if (!stored.isValid()) continue;
        QString text = stored.toString();
        text.replace(QStringLiteral("."), QString::fromStdString(LocaleDecimalPoint()));
        field->setText(text);
    }
    // An index the box lacks (a file edited by hand) leaves the default.
    const int slOf = value(QStringLiteral("slOf")).toInt();
    if (slOf >= 0 && slOf < slOf_->count()) slOf_->setCurrentIndex(slOf);
    // A missing key converts to false or 0, so without stored settings the boxes are unticked and
    // the interval comes from the starts.
    patienceOn_->setChecked(value(QStringLiteral("patienceOn")).toBool());
    linesOn_->setChecked(value(QStringLiteral("linesOn")).toBool());
    redialBlocked_->setChecked(value(QStringLiteral("redialBlocked")).toBool());
    fractionalStaff_->setChecked(value(QStringLiteral("fractionalStaff")).toBool());
    interval_->setValue(value(QStringLiteral("intervalMinutes")).toInt());
    // Comes after the number fields, because a profile that loads replaces the restored shrinkage
    // text with the total the file has now. If it cannot be read, the restored text stays and the
    // label gives the reason.
    const QString profile = value(QStringLiteral("shrinkageProfile")).toString();
    QString problem;
    if (!profile.isEmpty() && !setProfile(profile, problem)) profileLabel_->setText(problem);
    updateEnabled();
}

} // namespace planwin
