// SPDX-License-Identifier: MIT
// The window keeps its own light colours under a dark application palette, set before the
// window is built or while it is shown: every page looks as it does under the light palette,
// and the text of every field, list, label, radio button, button and group caption stands out
// from what lies behind it.
#include "application.h"
#include "linklabel.h"
#include "pagedriver.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <cmath>

using namespace drive;

namespace {

// A dark Fusion palette, as desktops and colour-scheme tools set it.
QPalette darkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(66, 66, 66));
    p.setColor(QPalette::Mid, QColor(44, 44, 44));
    p.setColor(QPalette::Dark, QColor(25, 25, 25));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// WCAG's contrast ratio of two colours: 1 for equal ones, 21 for black on white.
double contrast(const QColor &a, const QColor &b) {
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour painted behind a control: its own background where it fills it, else that of the
// nearest control behind it that does.
QColor behind(const QWidget *w) {
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(p->backgroundRole());
    return {};
}

// Text colour and background of a control that shows text; false for other controls.
bool textColours(const QWidget *w, QColor &text, QColor &back) {
    if (qobject_cast<const LinkLabel *>(w)) return false; // red and aqua links: fixed colours
    if (const auto *field = qobject_cast<const QLineEdit *>(w)) {
        text = field->palette().color(QPalette::Text);
        back = field->palette().color(QPalette::Base);
    } else if (const auto *list = qobject_cast<const QComboBox *>(w)) {
        text = list->palette().color(QPalette::ButtonText);
        back = list->palette().color(QPalette::Button);
    } else if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty()) return false;
        text = label->palette().color(label->foregroundRole());
        back = behind(label);
    } else if (qobject_cast<const QRadioButton *>(w) || qobject_cast<const QPushButton *>(w)) {
        text = w->palette().color(QPalette::ButtonText);
        back =
            qobject_cast<const QPushButton *>(w) ? w->palette().color(QPalette::Button) : behind(w);
    } else if (const auto *group = qobject_cast<const QGroupBox *>(w)) {
        if (group->title().isEmpty()) return false;
        text = group->palette().color(QPalette::WindowText);
        back = behind(group);
    } else {
        return false;
    }
    return true;
}

QList<QImage> pageImages() {
    QList<QImage> images;
    for (int page = 0; page < 3; ++page) {
        Form1->OvcNotebook1->setCurrentIndex(page);
        QCoreApplication::processEvents();
        images << Form1->grab().toImage();
    }
    Form1->OvcNotebook1->setCurrentIndex(1);
    return images;
}

} // namespace

class tst_colours : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void lookUnchanged_data();
    void lookUnchanged();
    void textStandsOut_data();
    void textStandsOut();

private:
    QPalette light_;
};

void tst_colours::initTestCase() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    setUpApplication();
    // The caret stays drawn: pictures taken at different times match.
    QApplication::setCursorFlashTime(0);
    light_ = QApplication::palette();
}

void tst_colours::cleanup() {
    if (Form1) closeWindow();
    QApplication::setPalette(light_);
}

void tst_colours::lookUnchanged_data() {
    QTest::addColumn<bool>("whileShown");
    QTest::newRow("dark palette before the window") << false;
    QTest::newRow("dark palette while it is shown") << true;
}

void tst_colours::lookUnchanged() {
    QFETCH(bool, whileShown);
    QVERIFY(openWindow());
    const QList<QImage> light = pageImages();
    if (!whileShown) {
        closeWindow();
        QApplication::setPalette(darkPalette());
        QVERIFY(openWindow());
    } else {
        QApplication::setPalette(darkPalette());
        QCoreApplication::processEvents();
    }
    QCOMPARE(QApplication::palette().color(QPalette::Base), QColor(35, 35, 35));
    const QList<QImage> dark = pageImages();
    for (int page = 0; page < 3; ++page) {
        if (!whileShown) {
            QVERIFY2(dark[page] == light[page], qPrintable(QStringLiteral("page %1").arg(page)));
            continue;
        }
        // A palette change lays the notebook's tabs out again, and the tab bar then sizes the
        // unselected "Shrinkage" tab a pixel wider, in any palette: the tabs, whose colours are
        // fixed, are left out; the header and the page are compared.
        const int tabsTop = Form1->OvcNotebook1->y(), pageTop = tabsTop + 20;
        for (const QRect part : {QRect(0, 0, 421, tabsTop), QRect(0, pageTop, 421, 494 - pageTop)})
            QVERIFY2(dark[page].copy(part) == light[page].copy(part),
                     qPrintable(QStringLiteral("page %1, rows from %2").arg(page).arg(part.top())));
    }
}

void tst_colours::textStandsOut_data() {
    QTest::addColumn<int>("page");
    QTest::newRow("Trunks") << 0;
    QTest::newRow("Agents") << 1;
    QTest::newRow("Shrinkage") << 2;
}

void tst_colours::textStandsOut() {
    QFETCH(int, page);
    QApplication::setPalette(darkPalette());
    QVERIFY(openWindow());
    showPage(page);
    int checked = 0;
    for (QWidget *w : Form1->findChildren<QWidget *>()) {
        QColor text, back;
        if (!w->isVisible() || !textColours(w, text, back)) continue;
        ++checked;
        QVERIFY2(
            contrast(text, back) >= 4.5,
            qPrintable(
                QStringLiteral("%1: %2 on %3").arg(w->objectName(), text.name(), back.name())));
        // Light colours, not a dark scheme turned round: dark text on a light ground.
        QVERIFY2(back.lightness() > text.lightness(), qPrintable(w->objectName()));
    }
    QVERIFY2(checked >= 20, qPrintable(QString::number(checked)));
    // A list's drop-down shows its items dark on white too.
    auto *const list = Form1->findChild<PickList *>(page == 1 ? "cbagtcalclist" : "scb_breaks");
    if (list && list->isVisible()) {
        list->showPopup();
        QTRY_VERIFY(list->view()->isVisible());
        const QPalette popup = list->view()->palette();
        QCOMPARE(popup.color(QPalette::Base), QColor(Qt::white));
        QVERIFY(contrast(popup.color(QPalette::Text), popup.color(QPalette::Base)) >= 4.5);
        list->hidePopup();
    }
}

QTEST_MAIN(tst_colours)
#include "tst_colours.moc"
