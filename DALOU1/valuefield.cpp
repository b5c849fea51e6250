// SPDX-License-Identifier: MIT
#include "valuefield.h"

#include "pagecalc/limits.h"
#include "seams.h"
#include "valuetext.h"
#include "windowpalette.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr auto kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kIntMax = std::numeric_limits<std::int32_t>::max();

std::int32_t toInt32(double v) {
    return static_cast<std::int32_t>(std::clamp(v, double(kIntMin), double(kIntMax)));
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// True when `after` is `before` with one run of characters removed and nothing added.
bool isDeletion(const QString &before, const QString &after) {
    if (after.size() >= before.size()) return false;
    qsizetype prefix = 0;
    while (prefix < after.size() && after[prefix] == before[prefix])
        ++prefix;
    const qsizetype rest = after.size() - prefix;
    return QStringView(before).right(rest) == QStringView(after).right(rest);
}

// The modal error box: centred on the screen rather than on the window.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(const QString &text, QWidget *parent)
        : QMessageBox(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok,
                      parent) {
        setObjectName(QStringLiteral("ErrorBox"));
    }

protected:
    void showEvent(QShowEvent *event) override {
        QMessageBox::showEvent(event);
        const QWidget *const owner = parentWidget();
        QScreen *const screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
};

} // namespace

EntryController::EntryController(QObject *parent)
    : QObject(parent) {}

void EntryController::setOvertype(bool on) {
    if (on == overtype_) return;
    overtype_ = on;
    emit overtypeChanged(on);
}

EntryController *EntryController::fallback() {
    static EntryController shared;
    return &shared;
}

struct ValueField::State {
    int digitPlaces = 10;
    int decimals = 2;
    // Limits and the last validated number, held in the field's own type.
    long double low = 0, high = 0;
    long double value = 0;
    int error = 0;
    QString entryText;
    QPointer<EntryController> controller;
    bool returning = false;
    // The focus left for another program or a popup and will come back to the same edit.
    bool suspended = false;
    // This field's failure holds the controller's report pending.
    bool reporting = false;
    // This field's error box has closed; the window has not yet given the focus back.
    bool afterBox = false;
};

ValueField::ValueField(Kind kind, QWidget *parent)
    : QLineEdit(parent)
    , kind_(kind)
    , d_(new State) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaxLength(pagecalc::kFieldTextLength);
    // Text may only arrive through the typing rules: no drops, no input-method composition.
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // The window's light colours whatever the desktop's: dark text on white entries and on
    // grey results.
    QPalette pal = windowPalette();
    if (kind == Kind::Result) {
        setReadOnly(true);
        setFocusPolicy(Qt::ClickFocus); // reachable by a click to copy, never by Tab
        pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    } else {
        pal.setColor(QPalette::Base, Qt::white);
    }
    setPalette(pal);
    switch (kind) {
    case Kind::Integer:
        d_->high = kIntMax;
        break;
    case Kind::Retry:
        d_->digitPlaces = 4;
        d_->high = 100;
        break;
    case Kind::Real:
    case Kind::Result:
        d_->low = -pagecalc::kRealFieldLimit;
        d_->high = pagecalc::kRealFieldLimit;
        break;
    }
    setController(nullptr);
    setText(QStringLiteral("0"));
    hideZero();
}

ValueField::~ValueField() {
    delete d_;
}

void ValueField::setDigitPlaces(int places) {
    d_->digitPlaces = std::clamp(places, 1, 10);
}
void ValueField::setDecimalPlaces(int places) {
    d_->decimals = std::clamp(places, 0, 10);
}
int ValueField::DecimalPlaces() const {
    return digitKind() ? 0 : d_->decimals;
}

void ValueField::setRange(double low, double high) {
    if (kind_ == Kind::Integer) {
        d_->low = toInt32(low), d_->high = toInt32(high);
    } else {
        d_->low = low, d_->high = high;
    }
}

double ValueField::RangeLow() const {
    return static_cast<double>(d_->low);
}
double ValueField::RangeHigh() const {
    return static_cast<double>(d_->high);
}

void ValueField::setRangeHigh(const QString &text) {
    // A program's text, so the point is always '.'.
    if (kind_ == Kind::Integer) {
        // Digits with an optional sign; a bare sign holds no number.
        const QString t = text.trimmed();
        const bool digits = t.size() > (t.startsWith(u'-') ? 1 : 0);
        const valuetext::IntegerResult r = valuetext::validateInteger(text, kIntMin, kIntMax);
        if (r.code != valuetext::Valid || !digits)
            throw FieldError("'" + text.toStdString() + "' is not a valid integer value");
        d_->high = r.value;
    } else {
        const std::optional<double> r = valuetext::readReal(text, u'.');
        if (!r || text.trimmed().isEmpty())
            throw FieldError("'" + text.toStdString() + "' is not a valid number");
        d_->high = *r;
    }
    if (!isVisible() || !isEnabled()) return;
    const int code = validate();
    if (code == NoError) {
        if (hasFocus()) tidy();
        return;
    }
    report(code);
}

void ValueField::setController(EntryController *controller) {
    disconnect(this->controller(), nullptr, this, nullptr);
    d_->controller = controller;
    connect(this->controller(), &EntryController::overtypeChanged, this,
            qOverload<>(&QWidget::update));
}

EntryController *ValueField::controller() const {
    return d_->controller ? d_->controller.data() : EntryController::fallback();
}

double ValueField::RealValue() {
    return validate() == NoError ? static_cast<double>(d_->value) : 0.0;
}

void ValueField::setRealValue(double value) {
    if (kind_ == Kind::Integer) throw FieldError("Invalid data type for this field");
    if (kind_ == Kind::Retry) {
        setText(valuetext::formatWhole(value));
        hideZero();
    } else {
        setText(valuetext::formatReal(value, d_->decimals, valuetext::decimalSeparator()));
    }
    if (hasFocus()) selectAll();
}

std::int32_t ValueField::IntValue() {
    if (kind_ != Kind::Integer) throw FieldError("Invalid data type for this field");
    return validate() == NoError ? static_cast<std::int32_t>(d_->value) : 0;
}

void ValueField::setIntValue(std::int32_t value) {
    if (kind_ != Kind::Integer) throw FieldError("Invalid data type for this field");
    setText(QString::number(value));
    hideZero();
}

int ValueField::errorCode() const {
    return d_->error;
}

QString ValueField::errorMessage(int code) {
    switch (code) {
    case RangeError:
        return QStringLiteral("Value is not within required range");
    case TypeError:
        return QStringLiteral("Value is not valid for this field type");
    default:
        return {};
    }
}

// Silent validation: records the code and the number read.
int ValueField::validate() {
    const QChar sep = valuetext::decimalSeparator();
    switch (kind_) {
    case Kind::Integer: {
        const auto r = valuetext::validateInteger(text(), static_cast<std::int32_t>(d_->low),
                                                  static_cast<std::int32_t>(d_->high));
        d_->error = r.code, d_->value = r.value;
        break;
    }
    case Kind::Retry: {
        const auto r = valuetext::validateRetry(text(), sep, d_->low, d_->high);
        d_->error = r.code, d_->value = r.value;
        break;
    }
    case Kind::Real:
    case Kind::Result: {
        const auto r = valuetext::validateReal(text(), sep, static_cast<double>(d_->low),
                                               static_cast<double>(d_->high));
        d_->error = r.code, d_->value = r.value;
        break;
    }
    }
    return d_->error;
}

// Rewrites the text of a valid field from its number.
void ValueField::tidy() {
    QString tidied;
    if (kind_ == Kind::Integer)
        tidied = QString::number(static_cast<std::int32_t>(d_->value));
    else if (kind_ == Kind::Retry)
        tidied = valuetext::formatWhole(static_cast<double>(d_->value));
    else
        tidied = valuetext::formatReal(static_cast<double>(d_->value), d_->decimals,
                                       valuetext::decimalSeparator());
    if (tidied != text()) setText(tidied);
    hideZero();
}

// Integer and retry entries show nothing while unfocused and holding exactly 0.
void ValueField::hideZero() {
    if (!digitKind() || hasFocus() || text().isEmpty()) return;
    bool zero = false;
    if (kind_ == Kind::Integer) {
        const auto r = valuetext::validateInteger(text(), kIntMin, kIntMax);
        zero = r.code == valuetext::Valid && r.value == 0;
    } else {
        zero = valuetext::readReal(text(), valuetext::decimalSeparator()) == 0.0;
    }
    if (zero) setText(QString());
}

// Queued after the event that moved the focus: the focus comes back first, then the box.
void ValueField::report(int code) {
    controller()->setReportBlocked(true);
    controller()->setReportPending(true);
    d_->reporting = true;
    QTimer::singleShot(0, this, [this, code] {
        showOwnPage();
        d_->returning = true;
        setFocus(Qt::OtherFocusReason);
        d_->returning = false;
        QTimer::singleShot(0, this, [this, code] { showErrorBox(code); });
    });
}

void ValueField::showErrorBox(int code) {
    const QPointer<ValueField> self(this);
    const QPointer<QMessageBox> box = new ErrorBox(errorMessage(code), window());
    box->exec();
    delete box.data();
    if (!self) return; // the window went while the box was up
    d_->reporting = false;
    d_->afterBox = true;
    controller()->setReportPending(false);
    // The box was the program's active window: the focus goes back to the field's window,
    // also where no window manager hands it back.
    if (window()->isVisible()) window()->activateWindow();
    emit errorBoxClosed();
}

// Makes current every notebook or stack page that holds the field.
void ValueField::showOwnPage() {
    for (QWidget *w = this; w && !w->isWindow(); w = w->parentWidget()) {
        auto *const stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!stack || stack->currentWidget() == w) continue;
        auto *const tabs = qobject_cast<QTabWidget *>(stack->parentWidget());
        if (tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
}

void ValueField::focusInEvent(QFocusEvent *event) {
    if (digitKind() && text().isEmpty()) setText(QStringLiteral("0"));
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Coming back from another program or a popup resumes the edit in progress; a focus
    // given while the window was inactive arrives with the window and counts as new.
    // The window coming back after this field's error box gives the field the focus anew
    // (whole text selected), but that is no normal entry: one failure, one box.
    const bool resumed = d_->suspended && !d_->afterBox;
    const bool afterBox = d_->afterBox;
    d_->suspended = d_->afterBox = false;
    if (resumed && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason))
        return;
    if (!d_->returning && !afterBox && !controller()->reportPending())
        controller()->setReportBlocked(false);
    d_->entryText = text();
    if (reason != Qt::MouseFocusReason) selectAll();
}

void ValueField::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    d_->suspended = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (d_->suspended) return;
    // Only a move to another control of this window validates: not a window that is being
    // hidden or destroyed, which leaves no focus widget behind.
    const QWidget *const next = QApplication::focusWidget();
    if (!next || next->window() != window()) {
        hideZero();
        return;
    }
    const int code = validate();
    if (code == NoError) {
        tidy();
        return;
    }
    if (controller()->reportBlocked()) return;
    report(code);
}

void ValueField::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    event->accept();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->ignore(); // the window presses the page's Calculate
    } else if (key == Qt::Key_Insert && mods == Qt::NoModifier) {
        controller()->setOvertype(!controller()->overtype());
    } else if (event->matches(QKeySequence::Undo) ||
               (key == Qt::Key_Backspace && mods == Qt::AltModifier)) {
        restoreEntryText();
    } else if (event->matches(QKeySequence::Redo)) {
        // Only the text on entry can be put back.
    } else if (event->matches(QKeySequence::Cut) ||
               (key == Qt::Key_Delete && mods == Qt::ShiftModifier)) {
        cutText();
    } else if (event->matches(QKeySequence::Paste) ||
               (key == Qt::Key_Insert && mods == Qt::ShiftModifier)) {
        pasteText();
    } else if (event->matches(QKeySequence::Copy) ||
               (key == Qt::Key_Insert && mods == Qt::ControlModifier)) {
        copy();
    } else if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (kind_ == Kind::Result)
            seams::beep();
        else if (digitKind())
            eraseDigit();
        else
            QLineEdit::keyPressEvent(event);
    } else if (const QString typed = event->text();
               !typed.isEmpty() && typed.front().isPrint() &&
               (!(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ||
                mods == (Qt::ControlModifier | Qt::AltModifier))) { // AltGr types too
        for (const QChar c : typed)
            typeCharacter(c, event->modifiers() & Qt::KeypadModifier);
    } else {
        // Movement, selection and keys of the window. Text may only change by the rules
        // above: a real entry may lose characters to an editing key, but whatever the line
        // edit would insert (a letter with Alt or Meta, an invisible format or direction
        // mark, a private-use character, an emoji) is a key that could not be typed.
        const QString before = text();
        const int caret = cursorPosition();
        QLineEdit::keyPressEvent(event);
        const QString after = text();
        if (after != before && !(kind_ == Kind::Real && isDeletion(before, after))) {
            setText(before);
            setCursorPosition(caret);
            seams::beep();
        }
    }
}

void ValueField::typeCharacter(QChar c, bool keypad) {
    if (kind_ == Kind::Result) {
        seams::beep();
        return;
    }
    if (digitKind()) {
        if (!editDigits(c)) seams::beep();
        return;
    }
    const QChar sep = valuetext::decimalSeparator();
    if (keypad && (c == u'.' || c == u',')) c = sep;
    if (!isDigit(c) && c != u'-' && c != u' ' && c != sep) {
        seams::beep();
        return;
    }
    QString t = text();
    int pos = cursorPosition();
    if (hasSelectedText()) {
        pos = selectionStart();
        t.remove(pos, selectionLength());
        t.insert(pos, c);
    } else if (controller()->overtype() && pos < t.size()) {
        t[pos] = c;
    } else if (t.size() < pagecalc::kFieldTextLength) {
        t.insert(pos, c);
    } else if (pos < t.size()) {
        t.chop(1); // a full field pushes its last character out
        t.insert(pos, c);
    } else {
        seams::beep();
        return;
    }
    setText(t);
    setCursorPosition(pos + 1);
}

// Digit-string typing of integer and retry entries: digits go on at the right end.
// Returns false for a refused character.
bool ValueField::editDigits(QChar c) {
    const QString shown = text();
    const bool whole = hasSelectedText() && selectedText() == shown;
    bool negative = shown.startsWith(u'-');
    QString digits = shown.mid(negative ? 1 : 0);
    if (digits == u"0") digits.clear();
    if (isDigit(c)) {
        if (whole) digits.clear(), negative = false;
        if (!digits.isEmpty() || c != u'0') {
            if (digits.size() + (negative ? 1 : 0) >= d_->digitPlaces) return false;
            digits += c;
        }
    } else if (c == u'-' && kind_ == Kind::Retry) {
        if (!negative && digits.size() >= d_->digitPlaces) return false;
        negative = !negative;
    } else {
        return false;
    }
    setText((negative ? QStringLiteral("-") : QString()) +
            (digits.isEmpty() && !negative ? QStringLiteral("0") : digits));
    return true;
}

void ValueField::eraseDigit() {
    const QString shown = text();
    QString next;
    if (!(hasSelectedText() && selectedText() == shown)) {
        next = shown == u"0" ? QString() : shown.chopped(shown.isEmpty() ? 0 : 1);
    }
    setText(next.isEmpty() ? QStringLiteral("0") : next);
}

void ValueField::restoreEntryText() {
    if (kind_ == Kind::Result) {
        seams::beep();
        return;
    }
    setText(d_->entryText);
}

void ValueField::cutText() {
    if (kind_ == Kind::Result) {
        seams::beep();
        return;
    }
    if (!hasSelectedText()) return;
    if (kind_ == Kind::Real) {
        cut();
    } else if (selectedText() == text()) {
        copy();
        setText(QStringLiteral("0"));
    } else {
        seams::beep(); // a digit string loses digits only from its right end
    }
}

void ValueField::pasteText() {
    if (kind_ == Kind::Result) {
        seams::beep();
        return;
    }
    QString clip = QGuiApplication::clipboard()->text().trimmed();
    const QString before = text();
    if (digitKind()) {
        for (const QChar c : clip) {
            if (!editDigits(c)) {
                setText(before);
                seams::beep();
                return;
            }
        }
        return;
    }
    const QChar sep = valuetext::decimalSeparator();
    clip = valuetext::pastedReal(clip, sep);
    const bool allowed = std::all_of(clip.begin(), clip.end(), [sep](QChar c) {
        return isDigit(c) || c == u'-' || c == u' ' || c == sep;
    });
    QString t = before;
    int pos = cursorPosition();
    if (hasSelectedText()) {
        pos = selectionStart();
        t.remove(pos, selectionLength());
    }
    t.insert(pos, clip);
    if (!allowed || t.size() > pagecalc::kFieldTextLength) {
        seams::beep();
        return;
    }
    setText(t);
    setCursorPosition(pos + static_cast<int>(clip.size()));
}

// The overtype caret is a block over the character it replaces.
void ValueField::paintEvent(QPaintEvent *event) {
    QLineEdit::paintEvent(event);
    if (kind_ == Kind::Result || digitKind() || !hasFocus() || !controller()->overtype() ||
        hasSelectedText())
        return;
    const QString t = text();
    const int pos = cursorPosition();
    const QFontMetrics fm = fontMetrics();
    const QRect caret = cursorRect();
    const int width = pos < t.size() ? fm.horizontalAdvance(t.at(pos)) : fm.averageCharWidth();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(QRect(caret.center().x(), caret.top(), width, caret.height()), Qt::white);
}

// The middle button would paste the X selection past the typing rules.
void ValueField::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::MiddleButton) return event->accept();
    QLineEdit::mousePressEvent(event);
}

void ValueField::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::MiddleButton) return event->accept();
    QLineEdit::mouseReleaseEvent(event);
}

// The editing menu runs through the same rules as the keys.
void ValueField::contextMenuEvent(QContextMenuEvent *event) {
    QMenu menu(this);
    const bool editable = kind_ != Kind::Result;
    const bool selected = hasSelectedText();
    if (editable) {
        menu.addAction(QStringLiteral("&Undo"), this, &ValueField::restoreEntryText);
        menu.addSeparator();
        menu.addAction(QStringLiteral("Cu&t"), this, &ValueField::cutText)->setEnabled(selected);
    }
    menu.addAction(QStringLiteral("&Copy"), this, &QLineEdit::copy)->setEnabled(selected);
    if (editable) menu.addAction(QStringLiteral("&Paste"), this, &ValueField::pasteText);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Select All"), this, &QLineEdit::selectAll);
    menu.exec(event->globalPos());
}
