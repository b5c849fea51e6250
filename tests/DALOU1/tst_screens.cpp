// SPDX-License-Identifier: MIT
// The window on the screen it opens on: moved, never resized, into a screen too small for its
// laid-out place, and its pictures drawn for the screen's pixel ratio. CTest runs it on the
// default screen and again on laptop screens at 150 and 200 percent (offscreen screens of
// 1366 x 768 and 1920 x 1080 with QT_SCALE_FACTOR).
#include "DALOU1.h"
#include "application.h"
#include "placement.h"
#include "tilepanel.h"
#include "valuetext.h"

#include <QImageReader>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>
#include <memory>

namespace {

QImage readResource(const QString &path) {
    QImageReader reader(path, "bmp");
    return reader.read();
}

} // namespace

class tst_screens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void placeOnScreen_data();
    void placeOnScreen();
    void wholeFrameOnTheScreen();
    void artForThePixelRatio();
    void sharpArtAtTwice();
    void iconAtEverySize();

private:
    std::unique_ptr<TForm1> form;
};

void tst_screens::initTestCase() {
    setUpApplication();
    qInfo("screen %s: %d x %d device-independent pixels at %.2fx",
          qPrintable(QGuiApplication::primaryScreen()->name()),
          QGuiApplication::primaryScreen()->availableGeometry().width(),
          QGuiApplication::primaryScreen()->availableGeometry().height(),
          QGuiApplication::primaryScreen()->devicePixelRatio());
}

void tst_screens::init() {
    valuetext::setDecimalSeparator(QChar(u'.'));
    form = std::make_unique<TForm1>();
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void tst_screens::cleanup() {
    form.reset();
    valuetext::setDecimalSeparator(std::nullopt);
}

// Rows: the frame at its wanted place, the screen's available area, where it goes.
void tst_screens::placeOnScreen_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    const QSize window(425, 498);
    QTest::newRow("fits: stays") << QRect(QPoint(290, 99), window) << QRect(0, 0, 1024, 768)
                                 << QPoint(290, 99);
    QTest::newRow("fits exactly at the corner")
        << QRect(QPoint(599, 270), window) << QRect(0, 0, 1024, 768) << QPoint(599, 270);
    QTest::newRow("1366x768 at 150%: up to the bottom edge")
        << QRect(QPoint(290, 99), window) << QRect(0, 0, 911, 512) << QPoint(290, 14);
    QTest::newRow("1920x1080 at 200%: up to the bottom edge")
        << QRect(QPoint(290, 99), window) << QRect(0, 0, 960, 540) << QPoint(290, 42);
    QTest::newRow("panel on top and at the bottom")
        << QRect(QPoint(290, 99), window) << QRect(0, 32, 960, 480) << QPoint(290, 32);
    QTest::newRow("narrow: left to the right edge")
        << QRect(QPoint(290, 99), window) << QRect(0, 0, 640, 800) << QPoint(215, 99);
    QTest::newRow("left of the area: in from the left")
        << QRect(QPoint(-50, 99), window) << QRect(0, 0, 1024, 768) << QPoint(0, 99);
    QTest::newRow("second screen on the left")
        << QRect(QPoint(290, 99), window) << QRect(-1280, 0, 1280, 1024) << QPoint(-425, 99);
    QTest::newRow("taller than the area: title bar at the top")
        << QRect(QPoint(290, 99), window) << QRect(0, 24, 800, 450) << QPoint(290, 24);
    QTest::newRow("wider than the area: left edge at the left")
        << QRect(QPoint(290, 99), window) << QRect(0, 0, 400, 768) << QPoint(0, 99);
}

void tst_screens::placeOnScreen() {
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QCOMPARE(::placeOnScreen(frame, available), place);
}

void tst_screens::wholeFrameOnTheScreen() {
    const QRect available = form->screen()->availableGeometry();
    const QRect frame = form->frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4 outside %5x%6")
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(frame.width())
                                                       .arg(frame.height())
                                                       .arg(available.width())
                                                       .arg(available.height())));
    // Moved, never resized; and no further than the screen needs: up until its bottom edge
    // meets the screen's, its left where it was laid out.
    QCOMPARE(form->size(), QSize(421, 494));
    const QRect laidOut = frame.translated(QPoint(290, 99) - form->pos());
    if (available.contains(laidOut)) {
        QCOMPARE(form->pos(), QPoint(290, 99));
    } else {
        QCOMPARE(frame.bottom(), available.bottom());
        QCOMPARE(form->pos().x(), 290);
    }
}

void tst_screens::artForThePixelRatio() {
    const qreal ratio = form->devicePixelRatioF();
    const QPixmap header = form->Image1->pixmap();
    QCOMPARE(header.devicePixelRatio(), ratio);
    QCOMPARE(header.deviceIndependentSize().toSize(), QSize(304, 98));
    for (const TilePanel *panel : {form->bmpPanel2, form->bmpPanel3, form->bmpPanel4}) {
        QCOMPARE(panel->Bitmap().devicePixelRatio(), ratio);
        QCOMPARE(panel->Bitmap().deviceIndependentSize().toSize(), QSize(128, 128));
    }
}

// At 2x the header and the tiles are the 2x drawings pixel for pixel, not the 1x pictures
// enlarged.
void tst_screens::sharpArtAtTwice() {
    if (form->devicePixelRatioF() != 2) QSKIP("the screen is not at 2x");
    const QImage header = readResource(QStringLiteral(":/art/header@2x.bmp"));
    QCOMPARE(header.size(), QSize(608, 196));
    const QImage shownHeader = form->Image1->grab().toImage();
    QCOMPARE(shownHeader.size(), QSize(610, 146));
    for (const QPoint p : {QPoint(0, 0), QPoint(301, 73), QPoint(607, 145), QPoint(21, 141)})
        QCOMPARE(shownHeader.pixel(p), header.pixel(p));

    const QImage tile = readResource(QStringLiteral(":/art/tile@2x.bmp"));
    QCOMPARE(tile.size(), QSize(256, 256));
    form->OvcNotebook1->setCurrentIndex(0);
    QCoreApplication::processEvents();
    const QImage shownPage = form->bmpPanel2->grab().toImage();
    for (const QPoint p : {QPoint(3, 3), QPoint(261, 11), QPoint(601, 521), QPoint(831, 729)}) {
        if (form->bmpPanel2->childAt(p / 2)) continue;
        QCOMPARE(shownPage.pixel(p), tile.pixel(p.x() % 256, p.y() % 256));
    }
}

void tst_screens::iconAtEverySize() {
    const QIcon icon = QApplication::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int side : {16, 32, 48, 64})
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    // A 32-pixel place on a 2x screen takes the 64-pixel drawing.
    QCOMPARE(icon.pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));
}

QTEST_MAIN(tst_screens)
#include "tst_screens.moc"
