// SPDX-License-Identifier: MIT
// The goals of a plan: service level or ASA and which calls the service level counts, the
// occupancy and abandonment caps, callers' patience, the lines and the blocking cap, redials,
// shrinkage (a percentage or a profile file), fractional staff and the interval length. Numbers are
// typed as the locale writes them and checked against korvan-plan's ranges, with its words.
#pragma once

#include "plan/plan.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;
class QSpinBox;

namespace planwin {

class GoalsPanel : public QWidget {
    Q_OBJECT
public:
    explicit GoalsPanel(QWidget *parent = nullptr);

    // The options as typed; none, with `problem` set, when a field is out of its range.
    std::optional<plan::PlanOptions> options(QString &problem) const;
    std::int32_t intervalMinutes() const;
    QString profilePath() const { return profilePath_; }
    // Reads a shrinkage profile (empty: none); false with the reader's message when it cannot.
    bool setProfile(const QString &path, QString &problem);

    void save(QSettings &settings) const;
    void restore(const QSettings &settings);

signals:
    void changed();

private:
    QLineEdit *numberField(const char *name, const QString &caption);
    void updateEnabled();

    QComboBox *goalKind_, *slOf_;
    QLineEdit *slPercent_, *slSeconds_, *asaSeconds_, *maxOccupancy_, *patienceSeconds_,
        *maxAbandon_, *lines_, *maxBlocked_, *redialPercent_, *shrinkagePercent_;
    QCheckBox *patienceOn_, *linesOn_, *redialBlocked_, *fractionalStaff_;
    QSpinBox *interval_;
    QPushButton *profileButton_, *profileClear_;
    QLabel *profileLabel_;
    QString profilePath_;
    double profilePercent_ = 0;
};

} // namespace planwin
