// SPDX-License-Identifier: MIT
// Value fields in a small window of their own: typing through real key events, what leaving
// a field validates and reports, writes and reads, read-only results and misuse.
#include "seams.h"
#include "valuefield.h"
#include "valuetext.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// A window as the pages build theirs: fields on two notebook pages and a button outside.
// The controller is a member, so it dies before ~QWidget takes the focus from the fields.
class Window : public QWidget {
public:
    EntryController controller;
    // The pages, fields and button are plain pointers because their Qt parents own them. The pages
    // start without a parent, and addTab() hands them to the tab widget.
    QTabWidget *tabs;
    QWidget *page0, *page1;
    ValueField *minutes, *trunks, *retries, *percent, *extra, *result;
    QPushButton *button;
    // Counts the Return and Enter presses that travelled up from a field to the window, which
    // shows that the field did not keep them.
    int enters = 0;

    // Builds the two pages with ranges that the tests rely on. Page one is current at the start,
    // so extra begins on a hidden page, which rangeHighFromText() needs.
    Window() {
        setGeometry(100, 100, 320, 240);
        tabs = new QTabWidget(this);
        tabs->setGeometry(0, 0, 320, 200);
        page0 = new QWidget;
        page1 = new QWidget;
        tabs->addTab(page0, QStringLiteral("One"));
        tabs->addTab(page1, QStringLiteral("Two"));
        minutes = field(page0, ValueField::Kind::Integer, 0);
        // Ten places against a limit of five digits leave room to type values that must fail on
        // leaving: 123456 is out of range, and 3000000000 does not even fit a 32-bit integer.
        minutes->setDigitPlaces(10);
        minutes->setRange(0, 99999);
        trunks = field(page0, ValueField::Kind::Integer, 1);
        trunks->setDigitPlaces(4);
        trunks->setRange(0, 9999);
        retries = field(page0, ValueField::Kind::Retry, 2);
        retries->setDigitPlaces(4);
        retries->setRange(0, 100);
        percent = field(page0, ValueField::Kind::Real, 3);
        percent->setRange(0, 99.99);
        result = field(page0, ValueField::Kind::Result, 4);
        result->setDecimalPlaces(3);
        extra = field(page1, ValueField::Kind::Real, 0);
        extra->setRange(0, 99999);
        button = new QPushButton(QStringLiteral("Go"), this);
        button->setGeometry(10, 205, 80, 28);
    }

protected:
    // Stops Return and Enter here and counts them. Any other key goes on to the default handling,
    // so the window behaves normally for the rest.
    void keyPressEvent(QKeyEvent *event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            ++enters;
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    // Places a field by its row, 30 pixels apart: row 0 starts at y = 10 and row 4 at y = 130. The
    // page becomes the owner, and the field joins the window's controller, so state such as
    // overtype is shared.
    ValueField *field(QWidget *page, ValueField::Kind kind, int row) {
        auto *const f = new ValueField(kind, page);
        f->setGeometry(10, 10 + row * 30, 120, 24);
        f->setController(&controller);
        return f;
    }
};

// What the error box looked like when it came up; the box is then closed with OK.
struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    // The widget that holds the focus inside the box's parent, or null when the box has no parent.
    QWidget *focus = nullptr;
    // Distance from the centre of the box frame to the centre of the usable screen area. A zero
    // offset means exactly centred.
    QPoint centreOffset;
};

// Polls for a modal message box, records it in seen and presses OK. Timer events are also
// delivered while a modal box runs its own event loop, so a test blocked behind a box still goes
// on. A test that may raise a box, or must prove that none comes, creates one of these first.
class BoxCloser : public QObject {
public:
    QList<SeenBox> seen;
    BoxCloser() {
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, [this] {
            // Without a modal widget this is null, and a modal widget of another type casts to
            // null too, so both cases end at the next check.
            auto *const box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            SeenBox s;
            s.title = box->windowTitle();
            s.text = box->text();
            s.icon = box->icon();
            s.buttons = box->buttons().size();
            // The application's focus lies in the box at this moment, so the parent is asked for
            // the child that has the focus within it.
            s.focus = box->parentWidget() ? box->parentWidget()->focusWidget() : nullptr;
            s.centreOffset =
                box->frameGeometry().center() - box->screen()->availableGeometry().center();
            seen << s;
            // The click comes last because it closes the box, and the details above must be taken
            // while it is still up. The box has to offer an OK button, since button() returns null
            // for one it lacks.
            box->button(QMessageBox::Ok)->click();
        });
        timer.start();
    }

private:
    QTimer timer;
};

// Keys in a short script: '<' is Backspace, '#' Delete, any other character is typed.
void play(QWidget *w, const QString &script) {
    for (const QChar c : script) {
        if (c == u'<')
            QTest::keyClick(w, Qt::Key_Backspace);
        else if (c == u'#')
            QTest::keyClick(w, Qt::Key_Delete);
        else
            QTest::keyClicks(w, QString(c));
    }
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and again for each data row,
// so every case starts with a new Window, a zero beep count and a decimal point. A function with a
// partner ending in _data runs once per row. Private slots are taken as tests, so helpers belong
// in the plain private section.
class TestValueField : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void zeroDisplay();
    void digitTyping_data();
    void digitTyping();
    void realTyping_data();
    void realTyping();
    void keysThatCannotBeTyped_data();
    void keysThatCannotBeTyped();
    void editingKeysStillDelete();
    void fullFieldPushesOut();
    void overtypeIsSharedAndCarriesOver();
    void overtypeCaretIsABlock();
    void decimalCommaTyping();
    void focusSelection();
    void restoreOnEntryText();
    void leaveTidies_data();
    void leaveTidies();
    void leaveReports_data();
    void leaveReports();
    void oneFailureOneBox();
    void failureShowsItsPageAgain();
    void enterNeitherValidatesNorTidies();
    void clickOnButtonTidiesBeforeItsHandler();
    void pasteFollowsTypingRules();
    void pasteUnderDecimalComma();
    void leavingTheWindowDoesNotValidate();
    void destroyingTheWindowDoesNotReport();
    void rangeHighFromText();
    void writesAndReadsBack_data();
    void writesAndReadsBack();
    void writesIgnoreLimits();
    void writeSelectsWhenFocused();
    void retryWrites();
    void resultIsReadOnly();
    void misuseThrows();

private:
    // The window of the running test. It must be null whenever no window exists, because cleanup()
    // deletes whatever it points to.
    Window *w = nullptr;
    // Beeps counted since init(). Tests that fetch a column of the same name hide this member and
    // have to write this->beeps.
    int beeps = 0;

    // Gives the field the focus as Tab does: the whole text is selected.
    void tabInto(ValueField *f) {
        f->setFocus(Qt::TabFocusReason);
        // A failure here is recorded but returns from this helper alone, so the calling test still
        // carries on with its next line.
        QVERIFY(f->hasFocus());
    }
};

void TestValueField::init() {
    beeps = 0;
    // Puts a counter in place of the beep, so a test can tell a refused key from an accepted one
    // by number.
    seams::setBeep([this] { ++beeps; });
    // Fixes the separator so that expected texts such as 12.5 do not depend on the locale of the
    // machine.
    valuetext::setDecimalSeparator(QChar(u'.'));
    // The clipboard outlives the window, so text copied by an earlier test would otherwise still
    // be there for a paste.
    QGuiApplication::clipboard()->clear();
    w = new Window;
    w->show();
    w->activateWindow();
    // The tests depend on real focus changes, and a widget gets the keyboard focus only while its
    // window is active.
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Takes the window down first and lets pending events run while the beep counter is still
// installed. The two settings that outlive the window are reset after that, so the lambda holding
// this object is gone too.
void TestValueField::cleanup() {
    delete w;
    w = nullptr;
    QApplication::processEvents();
    seams::setBeep({});
    valuetext::setDecimalSeparator(std::nullopt);
}

// Integer and retry fields show zero as blank while they are not being edited, whereas real and
// result fields show 0. Entering the blank retry field turns it into 0, leaving blanks it again,
// and the blank still reads as zero.
void TestValueField::zeroDisplay() {
    QCOMPARE(w->minutes->text(), QString());
    QCOMPARE(w->retries->text(), QString());
    QCOMPARE(w->percent->text(), QStringLiteral("0"));
    QCOMPARE(w->result->text(), QStringLiteral("0"));
    tabInto(w->retries);
    QCOMPARE(w->retries->text(), QStringLiteral("0"));
    QTest::keyClick(w->retries, Qt::Key_Tab);
    QCOMPARE(w->retries->text(), QString());
    QCOMPARE(w->retries->RealValue(), 0.0);
    w->minutes->setIntValue(60);
    QCOMPARE(w->minutes->text(), QStringLiteral("60"));
    w->minutes->setIntValue(0);
    QCOMPARE(w->minutes->text(), QString());
    QCOMPARE(w->minutes->IntValue(), 0);
}

// Each row gives a field, its value before entry, the keys in the notation of play(), the text
// expected while the field still has the focus, and the number of refused keys. As the focus is
// still there, an emptied field shows 0 and not a blank.
void TestValueField::digitTyping_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    QTest::newRow("digits append") << "minutes" << 0 << "123"
                                   << "123" << 0;
    QTest::newRow("first digit replaces selection") << "minutes" << 60 << "5"
                                                    << "5" << 0;
    // The field holds a lone 0 on entry. Two more zeros leave it at 0 without a beep, and the 7
    // then takes the place of the zero.
    QTest::newRow("leading zero changes nothing") << "minutes" << 0 << "007"
                                                  << "7" << 0;
    QTest::newRow("zero replaces selection") << "minutes" << 60 << "0"
                                             << "0" << 0;
    QTest::newRow("fifth digit of four refused") << "trunks" << 0 << "12345"
                                                 << "1234" << 1;
    // The limit of 99999 plays no part while typing: ten digits are accepted because the field has
    // ten places, and the eleventh is the first to be refused.
    QTest::newRow("eleventh digit of ten refused") << "minutes" << 0 << "12345678901"
                                                   << "1234567890" << 1;
    // A refused key is dropped by itself. The 1 before and the 2 after the point both stay, which
    // gives 12.
    QTest::newRow("point refused") << "minutes" << 0 << "1.2"
                                   << "12" << 1;
    QTest::newRow("minus refused") << "minutes" << 0 << "-5"
                                   << "5" << 1;
    QTest::newRow("letter refused") << "minutes" << 0 << "a"
                                    << "0" << 1;
    QTest::newRow("blank refused") << "minutes" << 0 << " "
                                   << "0" << 1;
    QTest::newRow("backspace removes last digit") << "minutes" << 0 << "123<"
                                                  << "12" << 0;
    // The caret stands behind the last digit, where Delete would normally find nothing. In a digit
    // string it takes the last digit just as Backspace does.
    QTest::newRow("delete removes last digit") << "minutes" << 0 << "123#"
                                               << "12" << 0;
    QTest::newRow("backspace clears selection") << "minutes" << 60 << "<"
                                                << "0" << 0;
    QTest::newRow("retry sign in front") << "retries" << 0 << "-5"
                                         << "-5" << 0;
    // The sign goes to the front wherever it is typed, and a second one removes it again, as the
    // next row shows.
    QTest::newRow("retry sign after digits") << "retries" << 0 << "5-"
                                             << "-5" << 0;
    QTest::newRow("retry sign toggles off") << "retries" << 0 << "5--"
                                            << "5" << 0;
    // The sign uses one of the four places: -123 is full, so the 4 is refused. In the next row
    // four digits leave no room for a sign.
    QTest::newRow("retry sign takes a place") << "retries" << 0 << "-1234"
                                              << "-123" << 1;
    QTest::newRow("retry no place for sign") << "retries" << 0 << "1234-"
                                             << "1234" << 1;
    // The first Backspace takes the 5 and leaves the sign, the second takes the sign, and the
    // empty string shows as 0.
    QTest::newRow("retry backspace removes sign last") << "retries" << 0 << "-5<<"
                                                       << "0" << 0;
}

void TestValueField::digitTyping() {
    QFETCH(QString, name);
    QFETCH(int, start);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    ValueField *const f = name == u"minutes"  ? w->minutes
                          : name == u"trunks" ? w->trunks
                                              : w->retries;
    // An integer field throws on setRealValue(), as misuseThrows() checks, so the start value has
    // to be written according to the kind.
    if (f->kind() == ValueField::Kind::Integer)
        f->setIntValue(start);
    else
        f->setRealValue(start);
    tabInto(f);
    play(f, keys);
    QCOMPARE(f->text(), shown);
    QCOMPARE(this->beeps, beeps);
}

// These rows all use the percent field with 40 selected. While typing, a real entry is checked by
// character and not by form, so a text such as - 1 is accepted here and judged later, on leaving.
void TestValueField::realTyping_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    QTest::newRow("number replaces selection") << "12.345"
                                               << "12.345" << 0;
    QTest::newRow("minus and blank accepted") << "- 1"
                                              << "- 1" << 0;
    QTest::newRow("letter refused") << "1a2"
                                    << "12" << 1;
    QTest::newRow("comma refused under a point") << "1,5"
                                                 << "15" << 1;
    QTest::newRow("plus refused") << "+1"
                                  << "1" << 1;
    // The first Backspace removes the 3 and the second the point, leaving 12. Unlike in a digit
    // string, the point is a character of its own.
    QTest::newRow("backspace edits at the caret") << "12.3<<"
                                                  << "12" << 0;
}

void TestValueField::realTyping() {
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    w->percent->setRealValue(40);
    tabInto(w->percent);
    play(w->percent, keys);
    QCOMPARE(w->percent->text(), shown);
    QCOMPARE(this->beeps, beeps);
}

// Crosses three fields with twelve keys, which makes 36 rows. The first five keys carry an
// ordinary character together with Alt or Meta, and the others carry a character that is invisible
// or lies outside the number alphabet.
void TestValueField::keysThatCannotBeTyped_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("keyText");
    // Key code, modifiers and text are kept apart because a key event carries all three, and here
    // they deliberately do not match a normal key press.
    struct Key {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    const QString x = QStringLiteral("x");
    const QList<Key> keys = {
        {"Alt+X", Qt::Key_X, Qt::AltModifier, x},
        {"Alt+E", Qt::Key_E, Qt::AltModifier, QStringLiteral("e")},
        {"Meta+X", Qt::Key_X, Qt::MetaModifier, x},
        {"Alt+Shift+X", Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("X")},
        {"Alt+5", Qt::Key_5, Qt::AltModifier, QStringLiteral("5")},
        {"zero-width space", Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x200B))},
        {"left-to-right mark", Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x200E))},
        {"right-to-left override", Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x202E))},
        {"soft hyphen", Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x00AD))},
        {"byte order mark", Qt::Key_unknown, Qt::NoModifier, QString(QChar(0xFEFF))},
        {"private use", Qt::Key_unknown, Qt::NoModifier, QString(QChar(0xE000))},
        {"emoji", Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(U"\U0001F600")},
    };
    for (const char *field : {"minutes", "retries", "percent"})
        for (const Key &k : keys)
            QTest::addRow("%s %s", field, k.name)
                << QString::fromLatin1(field) << int(k.key) << int(k.modifiers) << k.text;
}

// A key that the typing rules do not take beeps and leaves the text as it was, in every
// kind of entry: a real entry that looked like "12" but held an invisible mark read 0.
void TestValueField::keysThatCannotBeTyped() {
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, keyText);
    ValueField *const f = field == u"minutes"   ? w->minutes
                          : field == u"retries" ? w->retries
                                                : w->percent;
    tabInto(f);
    QTest::keyClicks(f, QStringLiteral("12"));
    // Moves the caret off the end, so in the real entry a character that slipped through would
    // land between the 1 and the 2.
    QTest::keyClick(f, Qt::Key_Left);
    // Sends the text explicitly next to the key code, which lets an Alt combination carry a letter
    // and an unknown key carry an invisible mark.
    QTest::sendKeyEvent(QTest::Click, f, Qt::Key(key), keyText, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f->text(), QStringLiteral("12"));
    QCOMPARE(beeps, 1);
    // Comparing the text is not enough for this purpose, so the value is read as well: a hidden
    // character inside the number would spoil the reading.
    if (f == w->percent)
        QCOMPARE(f->RealValue(), 12.0);
    else if (f == w->minutes)
        QCOMPARE(f->IntValue(), 12);
}

// Editing keys that only remove characters keep working in a real entry.
void TestValueField::editingKeysStillDelete() {
    ValueField *const f = w->extra;
    w->tabs->setCurrentIndex(1);
    tabInto(f);
    QTest::keyClicks(f, QStringLiteral("123 456"));
    // Ctrl+Backspace removes the word before the caret, 456, and keeps the blank. Ctrl+Delete from
    // the start then removes 123 together with that blank, which empties the field.
    QTest::keyClick(f, Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(f->text(), QStringLiteral("123 "));
    QTest::keyClick(f, Qt::Key_Home);
    QTest::keyClick(f, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f->text(), QStringLiteral(""));
    QCOMPARE(beeps, 0);
}

// A real entry holds 14 characters. What happens to one more depends on the caret: at the end the
// new character is refused with a beep, and further left it is inserted while the last character
// drops off.
void TestValueField::fullFieldPushesOut() {
    ValueField *const f = w->extra;
    tabInto(f);
    QTest::keyClicks(f, QStringLiteral("12345678901234"));
    QCOMPARE(f->text(), QStringLiteral("12345678901234"));
    QTest::keyClicks(f, QStringLiteral("5"));
    QCOMPARE(f->text(), QStringLiteral("12345678901234"));
    QCOMPARE(beeps, 1);
    QTest::keyClick(f, Qt::Key_Home);
    QTest::keyClicks(f, QStringLiteral("9"));
    // The 9 goes in front, the final 4 is pushed out, and the length stays at 14. This counts as
    // accepted typing, so the beep count does not rise.
    QCOMPARE(f->text(), QStringLiteral("91234567890123"));
    QCOMPARE(f->cursorPosition(), 1);
    QCOMPARE(beeps, 1);
}

// The overtype state lives in the controller and not in the field. Insert pressed in percent
// therefore also governs extra, and pressing it there switches the mode off for both.
void TestValueField::overtypeIsSharedAndCarriesOver() {
    QVERIFY(!w->controller.overtype());
    w->percent->setRealValue(12.5);
    tabInto(w->percent);
    QTest::keyClick(w->percent, Qt::Key_Insert);
    QVERIFY(w->controller.overtype());
    QTest::keyClick(w->percent, Qt::Key_Home);
    QTest::keyClicks(w->percent, QStringLiteral("3"));
    // The 3 replaces the 1 of 12.5. Inserted, it would have given 312.5.
    QCOMPARE(w->percent->text(), QStringLiteral("32.5"));
    QTest::keyClick(w->percent, Qt::Key_Tab);
    // Another field of the window types over as well.
    w->tabs->setCurrentIndex(1);
    w->extra->setRealValue(40);
    tabInto(w->extra);
    QTest::keyClick(w->extra, Qt::Key_Home);
    QTest::keyClicks(w->extra, QStringLiteral("7"));
    QCOMPARE(w->extra->text(), QStringLiteral("70"));
    QTest::keyClick(w->extra, Qt::Key_Insert);
    QVERIFY(!w->controller.overtype());
    QTest::keyClicks(w->extra, QStringLiteral("1"));
    // The caret stands behind the 7 of 70 and the mode is off again, so the 1 is inserted and the
    // 0 stays.
    QCOMPARE(w->extra->text(), QStringLiteral("710"));
    // Fields given no controller share one of their own.
    ValueField lone(ValueField::Kind::Real);
    ValueField other(ValueField::Kind::Real);
    // The fallback controller belongs to no window and keeps its state after this test, so the
    // mode must be switched off again at the end.
    EntryController::fallback()->setOvertype(true);
    lone.setText(QStringLiteral("12"));
    lone.setCursorPosition(0);
    QTest::keyClicks(&lone, QStringLiteral("9"));
    QCOMPARE(lone.text(), QStringLiteral("92"));
    EntryController::fallback()->setOvertype(false);
}

void TestValueField::overtypeCaretIsABlock() {
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0); // a steady caret, so two pictures compare
    w->percent->setRealValue(123);
    // Entering by mouse selects nothing. A selection would be highlighted and hide the difference
    // between the two carets.
    w->percent->setFocus(Qt::MouseFocusReason);
    w->percent->setCursorPosition(1);
    const QImage insert = w->percent->grab().toImage();
    QTest::keyClick(w->percent, Qt::Key_Insert);
    const QImage overtype = w->percent->grab().toImage();
    QTest::keyClick(w->percent, Qt::Key_Insert);
    // The flash time applies to the whole application, so it is put back before the checks, any of
    // which may leave the function early.
    QApplication::setCursorFlashTime(flash);
    // The loop reads both pictures at the same coordinates, which needs equal sizes.
    QCOMPARE(overtype.size(), insert.size());
    int changed = 0;
    for (int y = 0; y < insert.height(); ++y)
        for (int x = 0; x < insert.width(); ++x)
            changed += insert.pixel(x, y) != overtype.pixel(x, y);
    // A character cell inverted, not a one-pixel line.
    QVERIFY2(changed >= 3 * w->percent->fontMetrics().height(),
             qPrintable(QString::number(changed)));
}

// With a comma as separator the roles swap: the point is refused with a beep and the comma is
// accepted. Values are written, read and tidied with the comma as well.
void TestValueField::decimalCommaTyping() {
    valuetext::setDecimalSeparator(QChar(u','));
    w->percent->setRealValue(30.5);
    QCOMPARE(w->percent->text(), QStringLiteral("30,5"));
    tabInto(w->percent);
    QTest::keyClicks(w->percent, QStringLiteral("12.345"));
    // The point was dropped, and the digits on both sides of it joined to 12345.
    QCOMPARE(w->percent->text(), QStringLiteral("12345"));
    QCOMPARE(beeps, 1);
    w->percent->selectAll();
    QTest::keyClicks(w->percent, QStringLiteral("12,345"));
    QCOMPARE(w->percent->RealValue(), 12.345);
    QTest::keyClick(w->percent, Qt::Key_Tab);
    QCOMPARE(w->percent->text(), QStringLiteral("12,35"));
}

// Entering by Tab or from code selects the whole text with the caret at its end, here position 4
// behind 12.5. Entering by mouse leaves the choice of position to the click.
void TestValueField::focusSelection() {
    w->percent->setRealValue(12.5);
    tabInto(w->percent);
    QCOMPARE(w->percent->selectedText(), QStringLiteral("12.5"));
    QCOMPARE(w->percent->cursorPosition(), 4);
    w->button->setFocus();
    w->percent->setFocus(Qt::OtherFocusReason);
    QCOMPARE(w->percent->selectedText(), QStringLiteral("12.5"));
    w->button->setFocus();
    // A click puts the caret where it lands and selects nothing.
    QTest::mouseClick(w->percent, Qt::LeftButton, {}, QPoint(5, w->percent->height() / 2));
    QVERIFY(w->percent->hasFocus());
    QVERIFY(!w->percent->hasSelectedText());
}

// Ctrl+Z and Alt+Backspace bring back the text that the field had on entry, not the state one key
// earlier. Three typed digits therefore vanish with one press.
void TestValueField::restoreOnEntryText() {
    w->percent->setRealValue(40);
    tabInto(w->percent);
    QTest::keyClicks(w->percent, QStringLiteral("123"));
    QTest::keyClick(w->percent, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->percent->text(), QStringLiteral("40"));
    QTest::keyClicks(w->percent, QStringLiteral("9"));
    QTest::keyClick(w->percent, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(w->percent->text(), QStringLiteral("40"));
    w->minutes->setIntValue(60);
    tabInto(w->minutes);
    QTest::keyClicks(w->minutes, QStringLiteral("5"));
    QTest::keyClick(w->minutes, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->minutes->text(), QStringLiteral("60"));
    QCOMPARE(beeps, 0);
}

// Each row gives the typed keys, the value read before leaving, and the text after leaving.
// Reading does not change the entry: 12.345 reads in full and becomes 12.35 when the focus goes.
void TestValueField::leaveTidies_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("read");
    QTest::addColumn<QString>("tidied");
    QTest::newRow("rounded to the places") << "12.345" << 12.345 << QStringLiteral("12.35");
    QTest::newRow("trailing zero") << "5.10" << 5.1 << QStringLiteral("5.1");
    QTest::newRow("leading point") << ".5" << 0.5 << QStringLiteral("0.5");
    QTest::newRow("blanks") << " 7 " << 7.0 << QStringLiteral("7");
    // The upper limit itself is still valid.
    QTest::newRow("at the limit") << "99.99" << 99.99 << QStringLiteral("99.99");
    // Delete removes the selected 40. An empty real entry counts as zero without an error and
    // shows 0 after leaving.
    QTest::newRow("deleted text") << "#" << 0.0 << QStringLiteral("0");
}

void TestValueField::leaveTidies() {
    QFETCH(QString, typed);
    QFETCH(double, read);
    QFETCH(QString, tidied);
    BoxCloser closer;
    w->percent->setRealValue(40);
    tabInto(w->percent);
    play(w->percent, typed);
    QCOMPARE(w->percent->RealValue(), read); // as typed, without error
    QTest::keyClick(w->percent, Qt::Key_Tab);
    QCOMPARE(w->percent->text(), tidied);
    QCOMPARE(w->percent->errorCode(), 0);
    // Gives a box raised later from the event loop time to appear, as the closer looks every 10
    // ms.
    QTest::qWait(50);
    QVERIFY(closer.seen.isEmpty());
}

// Two kinds of failure are told apart: text that does not form a value of the field's type, and a
// proper value outside the limits.
void TestValueField::leaveReports_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString range = QStringLiteral("Value is not within required range");
    const QString type = QStringLiteral("Value is not valid for this field type");
    QTest::newRow("lone minus") << "percent"
                                << "-" << type;
    QTest::newRow("lone point") << "percent"
                                << "." << type;
    QTest::newRow("two points") << "percent"
                                << "1.2.3" << type;
    QTest::newRow("minus after digit") << "percent"
                                       << "1-2" << type;
    QTest::newRow("blank between digits") << "percent"
                                          << "1 2" << type;
    // The check uses the value as typed. Rounded to two places 99.991 would become 99.99 and pass,
    // so validation has to come before tidying.
    QTest::newRow("above 99.99") << "percent"
                                 << "99.991" << range;
    QTest::newRow("negative percent") << "percent"
                                      << "-1" << range;
    QTest::newRow("interval above limit") << "minutes"
                                          << "123456" << range;
    // 3000000000 is above 2147483647, the largest 32-bit signed integer, so it is reported as a
    // wrong type and never compared with the range.
    QTest::newRow("past 32 bits") << "minutes"
                                  << "3000000000" << type;
    QTest::newRow("negative retry") << "retries"
                                    << "-5" << range;
    QTest::newRow("retry above 100") << "retries"
                                     << "101" << range;
}

void TestValueField::leaveReports() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ValueField *const f = name == u"percent"   ? w->percent
                          : name == u"minutes" ? w->minutes
                                               : w->retries;
    if (name == u"minutes") f->setRange(0, 99999);
    QSignalSpy closed(f, &ValueField::errorBoxClosed);
    BoxCloser closer;
    tabInto(f);
    QTest::keyClicks(f, typed);
    QTest::keyClick(f, Qt::Key_Tab);
    // Runs the event loop until the closer has recorded a box, so the test does not depend on the
    // box coming up during the key press.
    QTRY_COMPARE(closer.seen.size(), 1);
    const SeenBox box = closer.seen.front();
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, 1);
    QCOMPARE(box.focus, f); // the focus came back before the box
    // Two pixels of tolerance allow for the rounding of a centre when a width or height is even.
    QVERIFY2(box.centreOffset.manhattanLength() <= 2, "box not centred on the screen");
    // The signal must arrive exactly once for the one box.
    QTRY_COMPARE(closed.size(), 1);
    QCOMPARE(f->text(), typed); // kept as typed
    QVERIFY(f->errorCode() != 0);
    // A failing entry reads as zero, so errorCode() is what distinguishes it from a real zero.
    QCOMPARE(f->RealValue(), 0.0);
}

void TestValueField::oneFailureOneBox() {
    BoxCloser closer;
    // Lowers the limit so that 99 fits the four places and can be typed but is still out of range.
    w->trunks->setRange(0, 10);
    tabInto(w->minutes);
    QTest::keyClicks(w->minutes, QStringLiteral("123456"));
    QTest::keyClick(w->minutes, Qt::Key_Tab);
    // The focus went on to the next field, which is invalid too: its leave as the focus
    // returns raises no second box.
    QTest::keyClicks(w->trunks, QStringLiteral("99"));
    QTRY_COMPARE(closer.seen.size(), 1);
    // Allows a further box time to appear before the count is checked again.
    QTest::qWait(100);
    QCOMPARE(closer.seen.size(), 1);
    // The second field's error is still recorded in its code, even though it raised no box.
    QCOMPARE(w->trunks->errorCode(), int(ValueField::RangeError));
    // The window has to become active again after the box closes before hasFocus() can be true.
    QTRY_VERIFY(w->isActiveWindow());
    QVERIFY(w->minutes->hasFocus());
    QCOMPARE(w->minutes->selectedText(), QStringLiteral("123456"));
    // Makes the second field valid, as 5 lies within 0 to 10, so any later box must come from
    // minutes.
    w->trunks->setIntValue(5);
    // No box either from leaving the returned field before a field takes the focus anew.
    QTest::keyClick(w->minutes, Qt::Key_Tab);
    QTest::qWait(100);
    QCOMPARE(closer.seen.size(), 1);
    // A field entered normally arms the box again.
    tabInto(w->minutes);
    // minutes still holds 123456, and as it was entered in the normal way this time, leaving it
    // reports again.
    QTest::keyClick(w->minutes, Qt::Key_Tab);
    QTRY_COMPARE(closer.seen.size(), 2);
}

// Switching the notebook page also counts as leaving. The failure must bring back page one, since
// the focus cannot return to a field that stays hidden.
void TestValueField::failureShowsItsPageAgain() {
    BoxCloser closer;
    tabInto(w->percent);
    QTest::keyClicks(w->percent, QStringLiteral("-"));
    QTabBar *const bar = w->tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QTRY_COMPARE(closer.seen.size(), 1);
    QCOMPARE(w->tabs->currentIndex(), 0);
    QCOMPARE(closer.seen.front().focus, w->percent);
}

// Return and the keypad Enter are left to the window and do not count as leaving. The text stays
// untidied, the focus stays, and no box appears.
void TestValueField::enterNeitherValidatesNorTidies() {
    BoxCloser closer;
    tabInto(w->percent);
    QTest::keyClicks(w->percent, QStringLiteral("12.345"));
    QTest::keyClick(w->percent, Qt::Key_Return);
    QTest::keyClick(w->percent, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w->enters, 2); // passed on to the window
    QCOMPARE(w->percent->text(), QStringLiteral("12.345"));
    QCOMPARE(w->percent->RealValue(), 12.345);
    QVERIFY(w->percent->hasFocus());
    w->percent->selectAll();
    QTest::keyClicks(w->percent, QStringLiteral("150"));
    QTest::keyClick(w->percent, Qt::Key_Return);
    // Reading checks the limits by itself, without any leave: 150 is above 99.99, so the result is
    // zero with a range error, and still no box.
    QCOMPARE(w->percent->RealValue(), 0.0);
    QCOMPARE(w->percent->errorCode(), int(ValueField::RangeError));
    QTest::qWait(50);
    QVERIFY(closer.seen.isEmpty());
}

void TestValueField::clickOnButtonTidiesBeforeItsHandler() {
    // Starts at a value that the field cannot give here, so a handler that did not run would be
    // noticed.
    double read = -1;
    connect(w->button, &QPushButton::clicked, this,
            [this, &read] { read = w->percent->RealValue(); });
    tabInto(w->percent);
    QTest::keyClicks(w->percent, QStringLiteral("12.345"));
    QTest::mouseClick(w->button, Qt::LeftButton);
    // The press moves the focus and tidies the field, and clicked follows at the release. The
    // handler therefore reads 12.35 and not the typed 12.345.
    QCOMPARE(read, 12.35);
    QCOMPARE(w->percent->text(), QStringLiteral("12.35"));
}

// A paste is accepted or refused as a whole, with one beep for a refusal. It is not filtered
// character by character as typing is.
void TestValueField::pasteFollowsTypingRules() {
    QClipboard *const clip = QGuiApplication::clipboard();
    tabInto(w->percent);
    clip->setText(QStringLiteral("12.5"));
    QTest::keyClick(w->percent, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->percent->text(), QStringLiteral("12.5"));
    clip->setText(QStringLiteral("1e5"));
    QTest::keyClick(w->percent, Qt::Key_Insert, Qt::ShiftModifier);
    // Typed key by key, 1e5 would lose just the letter. Pasted, it changes nothing.
    QCOMPARE(w->percent->text(), QStringLiteral("12.5"));
    QCOMPARE(beeps, 1);
    clip->setText(QStringLiteral("1234567890123"));
    QTest::keyClick(w->percent, Qt::Key_V, Qt::ControlModifier);
    // The field holds 4 characters and the clipboard 13. Together they exceed the 14 that fit, so
    // nothing is pasted.
    QCOMPARE(w->percent->text(), QStringLiteral("12.5"));
    QCOMPARE(beeps, 2);
    // Digit strings take pasted digits as typed ones.
    tabInto(w->trunks);
    clip->setText(QStringLiteral("42"));
    QTest::keyClick(w->trunks, Qt::Key_V, Qt::ControlModifier);
    // The first paste replaced the selected zero with 42, and this one appends to it, filling all
    // four places. A third finds no room and beeps.
    QTest::keyClick(w->trunks, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->trunks->text(), QStringLiteral("4242"));
    QTest::keyClick(w->trunks, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->trunks->text(), QStringLiteral("4242"));
    QCOMPARE(beeps, 3);
    // Cut takes a whole digit string or nothing.
    w->trunks->selectAll();
    QTest::keyClick(w->trunks, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(w->trunks->text(), QStringLiteral("0"));
    QCOMPARE(clip->text(), QStringLiteral("4242"));
}

// Under a decimal comma, "12.5" from a file or a web page pastes as the number it reads as.
void TestValueField::pasteUnderDecimalComma() {
    valuetext::setDecimalSeparator(QChar(u','));
    QClipboard *const clip = QGuiApplication::clipboard();
    tabInto(w->percent);
    clip->setText(QStringLiteral("12.5"));
    QTest::keyClick(w->percent, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->percent->text(), QStringLiteral("12,5"));
    QCOMPARE(w->percent->RealValue(), 12.5);
    clip->setText(QStringLiteral("1.234"));
    // With everything selected there is room for the paste, so the refusal of 1.234 is due to its
    // form: it is not turned into 1,234.
    w->percent->selectAll();
    QTest::keyClick(w->percent, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->percent->text(), QStringLiteral("12,5"));
    QCOMPARE(beeps, 1);
}

// Going to another window does not count as leaving the field: the lone minus stays and is not
// reported.
void TestValueField::leavingTheWindowDoesNotValidate() {
    BoxCloser closer;
    tabInto(w->percent);
    QTest::keyClicks(w->percent, QStringLiteral("-"));
    QWidget other;
    other.setGeometry(500, 100, 100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTest::qWait(50);
    QVERIFY(closer.seen.isEmpty());
    QCOMPARE(w->percent->text(), QStringLiteral("-"));
    // Back in the window the edit goes on where it was.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QVERIFY(w->percent->hasFocus());
    // The caret returns without selecting the text, otherwise the next key would replace the
    // unfinished entry.
    QVERIFY(!w->percent->hasSelectedText());
}

void TestValueField::destroyingTheWindowDoesNotReport() {
    BoxCloser closer;
    tabInto(w->percent);
    QTest::keyClicks(w->percent, QStringLiteral("-"));
    // This flag outlives single tests, so it is cleared first to give the last check a known
    // start.
    EntryController::fallback()->setReportBlocked(false);
    delete w;
    // Tells cleanup() that the window is already gone, which prevents a second delete.
    w = nullptr;
    QTest::qWait(50);
    QVERIFY(closer.seen.isEmpty());
    // The field lost its window's controller first: a failure would have marked this one.
    QVERIFY(!EntryController::fallback()->reportBlocked());
    QCOMPARE(beeps, 0);
}

// The upper limit is given as text and is parsed by the field's own kind. A change checks a
// visible field at once, while a hidden one notices the new limit at its next read.
void TestValueField::rangeHighFromText() {
    BoxCloser closer;
    ValueField *const f = w->percent;
    f->setRealValue(150);
    // Raising the limit to 9999 makes the written 150 valid, so it now reads normally and no box
    // appears.
    f->setRangeHigh(QStringLiteral("9999"));
    QCOMPARE(f->RangeHigh(), 9999.0);
    QCOMPARE(f->RealValue(), 150.0);
    QTest::qWait(50);
    QVERIFY(closer.seen.isEmpty());
    // Lowered below the value of a visible field: reported, and the field takes the focus.
    f->setRangeHigh(QStringLiteral("99.99"));
    QCOMPARE(f->RangeHigh(), 99.99);
    QTRY_COMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen.front().text, QStringLiteral("Value is not within required range"));
    QCOMPARE(closer.seen.front().focus, f);
    QCOMPARE(f->text(), QStringLiteral("150"));
    QTRY_VERIFY(w->isActiveWindow());
    // A field on a hidden page is not checked, but its reads use the new limit.
    w->extra->setRealValue(500);
    w->extra->setRangeHigh(QStringLiteral("100"));
    QTest::qWait(50);
    // The count is still one, so the 500 on the hidden page raised no box although it is above the
    // new limit of 100.
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(w->extra->RealValue(), 0.0);
    QCOMPARE(w->extra->errorCode(), int(ValueField::RangeError));
    // A focused valid field is tidied.
    tabInto(w->retries);
    w->minutes->setRangeHigh(QStringLiteral("99999"));
    tabInto(f);
    QTest::keyClicks(f, QStringLiteral("12.345"));
    f->setRangeHigh(QStringLiteral("9999"));
    // The change of limit tidies the entry while the field keeps the focus, rounding 12.345 to two
    // places.
    QCOMPARE(f->text(), QStringLiteral("12.35"));
    // Not a number: an exception, and the limit stays.
    QVERIFY_THROWS_EXCEPTION(FieldError, f->setRangeHigh(QStringLiteral("abc")));
    QVERIFY_THROWS_EXCEPTION(FieldError, f->setRangeHigh(QString()));
    // An integer field needs a whole number for its limit. 9.5 would do for a real field but
    // throws here.
    QVERIFY_THROWS_EXCEPTION(FieldError, w->minutes->setRangeHigh(QStringLiteral("9.5")));
    QVERIFY_THROWS_EXCEPTION(FieldError, w->minutes->setRangeHigh(QStringLiteral("-")));
    QCOMPARE(f->RangeHigh(), 9999.0);
    QCOMPARE(w->minutes->RangeHigh(), 99999.0);
}

// Each row gives the value written, the decimal places, the text shown and the value read back.
// The value read is that of the shown text, so what rounding removes does not come back.
void TestValueField::writesAndReadsBack_data() {
    QTest::addColumn<double>("written");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("read");
    // 0.125 is exact in binary and lies midway between 0.12 and 0.13. The expected text shows that
    // this tie goes up, where rounding to even would give 0.12.
    QTest::newRow("0.125") << 0.125 << 2 << "0.13" << 0.13;
    // 2.675 has no exact binary form and is stored slightly below, so it rounds down to 2.67.
    QTest::newRow("2.675") << 2.675 << 2 << "2.67" << 2.67;
    // Rounding carries into the whole part, and the zeros behind the point are not shown.
    QTest::newRow("99.995") << 99.995 << 2 << "100" << 100.0;
    QTest::newRow("zero") << 0.0 << 2 << "0" << 0.0;
    QTest::newRow("40") << 40.0 << 2 << "40" << 40.0;
    QTest::newRow("2080") << 2080.0 << 2 << "2080" << 2080.0;
    QTest::newRow("999999") << 999999.0 << 3 << "999999" << 999999.0;
    // A number this long is shown with an exponent and two places, and reads back as
    // 1230000000000.
    QTest::newRow("1234567890123.5") << 1234567890123.5 << 2 << "1.23E+12" << 1.23e12;
}

void TestValueField::writesAndReadsBack() {
    QFETCH(double, written);
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    QFETCH(double, read);
    w->result->setDecimalPlaces(decimals);
    w->result->setRealValue(written);
    QCOMPARE(w->result->text(), shown);
    QCOMPARE(w->result->RealValue(), read);
    QCOMPARE(w->result->errorCode(), 0);
}

// Writing from code stores and shows any value, even one beyond the limits. The limits apply on
// reading, which then gives zero and sets the error code.
void TestValueField::writesIgnoreLimits() {
    w->percent->setRealValue(150);
    QCOMPARE(w->percent->text(), QStringLiteral("150"));
    QCOMPARE(w->percent->RealValue(), 0.0);
    QCOMPARE(w->percent->errorCode(), int(ValueField::RangeError));
    w->minutes->setIntValue(123456);
    QCOMPARE(w->minutes->IntValue(), 0);
    w->minutes->setIntValue(60);
    QCOMPARE(w->minutes->IntValue(), 60);
    QCOMPARE(w->minutes->RealValue(), 60.0);
    // After a value within the limits has been written and read, the error code is zero again.
    QCOMPARE(w->minutes->errorCode(), 0);
}

void TestValueField::writeSelectsWhenFocused() {
    // Entering by mouse selects nothing by itself, so the selection checked below must come from
    // the write.
    w->percent->setFocus(Qt::MouseFocusReason);
    w->percent->setRealValue(12.5);
    QCOMPARE(w->percent->selectedText(), QStringLiteral("12.5"));
    w->extra->setRealValue(7);
    QVERIFY(!w->extra->hasSelectedText());
}

// A retry field holds whole numbers: 49.5 is stored as 50 and reads back as 50. Zero goes back to
// a blank that reads as zero.
void TestValueField::retryWrites() {
    w->retries->setRealValue(49.5);
    QCOMPARE(w->retries->text(), QStringLiteral("50"));
    QCOMPARE(w->retries->RealValue(), 50.0);
    w->retries->setRealValue(0);
    QCOMPARE(w->retries->text(), QString());
    QCOMPARE(w->retries->RealValue(), 0.0);
}

void TestValueField::resultIsReadOnly() {
    ValueField *const r = w->result;
    // Tab passes over a result, but a click can still give it the focus, which is needed for
    // selecting and copying.
    QCOMPARE(r->focusPolicy(), Qt::ClickFocus);
    r->setRealValue(0.125);
    const QString shown = r->text();
    r->setFocus(Qt::MouseFocusReason);
    r->selectAll();
    QTest::keyClicks(r, QStringLiteral("5"));
    QTest::keyClick(r, Qt::Key_Backspace);
    QTest::keyClick(r, Qt::Key_Delete);
    QTest::keyClick(r, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(r, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(r, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(r, Qt::Key_Backspace, Qt::AltModifier);
    // One beep for each of the seven keys above: typing, Backspace, Delete, cut, paste and the two
    // restore keys. Copying, further down, adds none.
    QCOMPARE(beeps, 7);
    QCOMPARE(r->text(), shown);
    QTest::keyClick(r, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);
    QCOMPARE(beeps, 7);
}

// Using the wrong accessor for a kind throws FieldError and does not convert the value. Of the
// kinds tried here, real and retry fields refuse IntValue(), and a result refuses setIntValue().
void TestValueField::misuseThrows() {
    try {
        w->minutes->setRealValue(1);
        // Reached when the write did not throw. The try block is written out because the message
        // text is checked as well.
        QFAIL("no exception");
    } catch (const FieldError &e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Invalid data type for this field"));
    }
    QVERIFY_THROWS_EXCEPTION(FieldError, w->percent->IntValue());
    QVERIFY_THROWS_EXCEPTION(FieldError, w->retries->IntValue());
    QVERIFY_THROWS_EXCEPTION(FieldError, w->result->setIntValue(1));
    // The refused write left the field as it was, still showing its blank zero.
    QCOMPARE(w->minutes->text(), QString());
}

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestValueField)
#include "tst_valuefield.moc"
