// SPDX-License-Identifier: MIT
// A one-line field that holds one number, only as its text: integer entry, retry entry,
// real entry or read-only result. Pages read and write it through RealValue and IntValue.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QString>
#include <cstdint>
#include <stdexcept>

// Shared editing state of every value field of a window: insert or overtype mode, and the
// one-failure-one-box rule of leaving a field.
class EntryController : public QObject {
    Q_OBJECT
public:
    explicit EntryController(QObject *parent = nullptr);
    bool overtype() const { return overtype_; }
    void setOvertype(bool on);
    // Set when a field failed on leaving; cleared when a field next takes the focus normally
    // once that failure's box has been closed (pending until then).
    bool reportBlocked() const { return reportBlocked_; }
    void setReportBlocked(bool on) { reportBlocked_ = on; }
    bool reportPending() const { return reportPending_; }
    void setReportPending(bool on) { reportPending_ = on; }
    // The controller of fields that were given none.
    static EntryController *fallback();

signals:
    void overtypeChanged(bool on);

private:
    bool overtype_ = false;
    bool reportBlocked_ = false;
    bool reportPending_ = false;
};

// Misuse of a field by a program ("Invalid data type for this field", a bad RangeHigh text).
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ValueField : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind { Integer, Retry, Real, Result };
    enum Error { NoError = 0, RangeError = 256, TypeError = 257 };

    ValueField(Kind kind, QWidget *parent = nullptr);
    ~ValueField() override;

    Kind kind() const { return kind_; }

    // Settings, as laid out: digit places of integer/retry entries (10 or 4), decimals of real
    // entries and results (2 or 3), inclusive limits in the field's own type.
    void setDigitPlaces(int places);
    void setDecimalPlaces(int places);
    int DecimalPlaces() const;
    void setRange(double low, double high);
    double RangeLow() const;
    double RangeHigh() const;
    // Reads text as a number of the field's type and makes it the upper limit, then validates
    // with report when the field is visible. Throws FieldError for a text that is no number.
    void setRangeHigh(const QString &text);
    void setController(EntryController *controller);

    // Silent validation then the number; 0 while the text is invalid or out of range.
    double RealValue();
    // Writes the formatted number; no limit check. Throws FieldError on an integer entry.
    void setRealValue(double value);
    // Integer entries only; throws FieldError on other kinds.
    std::int32_t IntValue();
    void setIntValue(std::int32_t value);

    // Code of the last validation: NoError, RangeError or TypeError.
    int errorCode() const;

    // Message of an error code as the error box shows it; empty for NoError.
    static QString errorMessage(int code);

signals:
    // The error box of a failed leave has been closed.
    void errorBoxClosed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool digitKind() const { return kind_ == Kind::Integer || kind_ == Kind::Retry; }
    EntryController *controller() const;
    int validate();
    void tidy();
    void hideZero();
    void report(int code);
    void showErrorBox(int code);
    void showOwnPage();
    void typeCharacter(QChar c, bool keypad);
    bool editDigits(QChar c);
    void eraseDigit();
    void restoreEntryText();
    void cutText();
    void pasteText();

    Kind kind_;
    struct State;
    State *d_;
};
