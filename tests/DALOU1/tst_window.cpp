// SPDX-License-Identifier: MIT
// The main window's frame, header, links, notebook, keyboard and activation.
#include "DALOU1.h"
#include "application.h"
#include "linklabel.h"
#include "picklist.h"
#include "seams.h"
#include "tilepanel.h"
#include "valuefield.h"
#include "valuetext.h"

#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtEndian>
#include <QtTest>
#include <memory>

namespace {

// Records what the window hands to the desktop and how often it beeps.
struct Effects {
    // Addresses in the order they were handed over, including those for which openResult reports a
    // failure.
    QList<QUrl> opened;
    int beeps = 0;
    // Answer given to the window for an attempt to open; set it to false before the click to play
    // a desktop without a handler.
    bool openResult = true;
    // Both hooks capture this object's address, so it must outlive anything that can open a link
    // or beep. Create it before the first click or key of a test.
    Effects() {
        seams::setOpenUrl([this](const QUrl &url) {
            opened << url;
            return openResult;
        });
        seams::setBeep([this] { ++beeps; });
    }
    // Emptying the hooks here keeps a later test from writing into an object that has left the
    // stack.
    ~Effects() {
        seams::setOpenUrl({});
        seams::setBeep({});
    }
    // A copy would not be the object the hooks write to, and its destructor would remove the hooks
    // of the original.
    Effects(const Effects &) = delete;
    Effects &operator=(const Effects &) = delete;
};

// Fields of a little-endian Windows bitmap header inside a resource file.
quint32 le32(const QByteArray &b, int at) {
    // Reads through a byte pointer, so the offset need not be aligned. The array must hold at
    // least at + 4 bytes; nothing here checks that.
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(b.constData() + at));
}
quint16 le16(const QByteArray &b, int at) {
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(b.constData() + at));
}

// A resource that cannot be opened gives an empty array, so the callers' test for "BM" fails
// before any header offset is read.
QByteArray resource(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Tests the window from outside: by object name, by sent keys and clicks, and by the pixels it
// paints. Each test and each data row gets a newly built form, so a changed page, focus or link
// does not carry over. Tests that need painting wait until the window is exposed; those that need
// keyboard focus wait until it is active.
class tst_window : public QObject {
    Q_OBJECT
private slots:
    // Qt Test knows these three by name: the first runs once, the other two around each test
    // function and each of its data rows.
    void initTestCase();
    void init();
    void cleanup();

    void captionAndTitle();
    void fixedFrameAtItsPlace();
    void controlGeometry_data();
    void controlGeometry();
    void headerTexts();
    void headerPictureClippedToItsBox();
    void artFormats();
    void tilesFromTopLeft();
    void notebookTabs();
    void notebookPaneFrame();
    void activeTabCaptionIsRed();
    void noClippedTabCaption();

    void webLinkOpensHttps_data();
    void webLinkOpensHttps();
    void helpLinkNeedsItsFile_data();
    void helpLinkNeedsItsFile();
    void emptyLinkOpensNothing();
    void linkHighlightFollowsPointer();
    void linksBetweenPageAndTabs_data();
    void linksBetweenPageAndTabs();
    void keysOpenFocusedLink_data();
    void keysOpenFocusedLink();
    void linksKeepNoTextDocument();
    void f1OpensHelp();

    void calculateKeysPressShownPageOnly_data();
    void calculateKeysPressShownPageOnly();
    void modifiedEnterPressesNothing_data();
    void modifiedEnterPressesNothing();

    void activationOnShowAndAfterErrorBox();
    void switchingWindowsDoesNotActivate();

private:
    std::unique_ptr<TForm1> form;
};

// Sets up the application once, before the first form is built, so that all forms are created
// under the same settings.
void tst_window::initTestCase() {
    setUpApplication();
}

void tst_window::init() {
    // The override has to be in place before the form is built, so that the locale of the test
    // machine does not decide how its fields show numbers.
    valuetext::setDecimalSeparator(QChar(u'.'));
    form = std::make_unique<TForm1>();
}

void tst_window::cleanup() {
    // The form goes first, so no field lives on while the separator changes back to the system's.
    form.reset();
    valuetext::setDecimalSeparator(std::nullopt);
}

void tst_window::captionAndTitle() {
    // Creating the form is enough to set the global pointer; nothing has been shown yet.
    QCOMPARE(Form1, form.get());
    QCOMPARE(form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form->windowTitle(), QStringLiteral("DALO Korvan V2.8"));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Korvan"));
    // A display name would be appended to every window's caption.
    QVERIFY(QApplication::applicationDisplayName() == QApplication::applicationName());
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The native window exists only after showing, and its title is checked separately because the
    // platform side can differ from the widget's own text.
    QCOMPARE(form->windowHandle()->title(), QStringLiteral("DALO Korvan V2.8"));
}

void tst_window::fixedFrameAtItsPlace() {
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->size(), QSize(421, 494));
    // Equal minimum and maximum sizes are what fix the frame, whatever the window manager offers.
    QCOMPARE(form->minimumSize(), QSize(421, 494));
    QCOMPARE(form->maximumSize(), QSize(421, 494));
    // pos() includes the frame drawn by the window manager, unlike geometry().
    QCOMPARE(form->pos(), QPoint(290, 99));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    // Asking for a larger window changes nothing.
    form->resize(600, 700);
    // The request for 600 x 700 is clamped to the single size that the two limits allow.
    QCOMPARE(form->size(), QSize(421, 494));
}

void tst_window::controlGeometry_data() {
    QTest::addColumn<QString>("name");
    // Left empty for the notebook's pages, whose direct parent is a container inside QTabWidget.
    // For those rows only the size is compared.
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("bmpPanel1") << "bmpPanel1"
                               << "Form1" << QRect(0, 0, 421, 494);
    QTest::newRow("Image1") << "Image1"
                            << "bmpPanel1" << QRect(16, 16, 305, 73);
    QTest::newRow("Bevel1") << "Bevel1"
                            << "bmpPanel1" << QRect(8, 8, 401, 89);
    QTest::newRow("StaticText10") << "StaticText10"
                                  << "bmpPanel1" << QRect(328, 16, 65, 20);
    QTest::newRow("OvcURL1") << "OvcURL1"
                             << "bmpPanel1" << QRect(328, 40, 73, 25);
    QTest::newRow("OvcURL2") << "OvcURL2"
                             << "bmpPanel1" << QRect(328, 64, 73, 25);
    // One pixel of the panel stays visible at the left, the right and the bottom: 1 + 419 + 1 =
    // 421 and 103 + 390 + 1 = 494.
    QTest::newRow("OvcNotebook1") << "OvcNotebook1"
                                  << "bmpPanel1" << QRect(1, 103, 419, 390);
    // The pages' panels fill their pages exactly: the notebook's frame must leave 416 x 365.
    QTest::newRow("Page1") << "Page1"
                           << "" << QRect(0, 0, 416, 365);
    QTest::newRow("Page2") << "Page2"
                           << "" << QRect(0, 0, 416, 365);
    QTest::newRow("Page3") << "Page3"
                           << "" << QRect(0, 0, 416, 365);
    QTest::newRow("bmpPanel2") << "bmpPanel2"
                               << "Page1" << QRect(0, 0, 416, 365);
    QTest::newRow("bmpPanel3") << "bmpPanel3"
                               << "Page2" << QRect(0, 0, 416, 365);
    QTest::newRow("bmpPanel4") << "bmpPanel4"
                               << "Page3" << QRect(0, 0, 416, 365);
}

void tst_window::controlGeometry() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *w = form->findChild<QWidget *>(name);
    // Stops here with the name of the missing control, before the pointer is used.
    QVERIFY2(w, qPrintable(name));
    if (!parent.isEmpty()) QCOMPARE(w->parentWidget()->objectName(), parent);
    // Every page is laid out by the notebook when it is shown.
    for (int i = 0; i < form->OvcNotebook1->count(); ++i) {
        // A page that has not been shown may still have its initial size, so all pages are brought
        // up in turn and pending layout work is run before anything is measured.
        form->OvcNotebook1->setCurrentIndex(i);
        QCoreApplication::processEvents();
        if (parent.isEmpty() && form->OvcNotebook1->currentWidget() == w)
            QCOMPARE(w->size(), rect.size());
    }
    if (!parent.isEmpty()) QCOMPARE(w->geometry(), rect);
    // The controller is looked up by name alone, as it has no entry in the table of rectangles.
    QVERIFY(form->findChild<EntryController *>(QStringLiteral("OvcController1")));
}

void tst_window::headerTexts() {
    const QFont window = QApplication::font();
    QCOMPARE(window.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(window.pixelSize(), 11);
    // The font asks for one family, but QFontInfo tells which one is really used. The widths
    // checked below depend on that substitute, so another font on the machine would move the
    // captions.
    QCOMPARE(QFontInfo(window).family(), QStringLiteral("Liberation Sans"));

    QCOMPARE(form->StaticText10->text(), QStringLiteral("Click for"));
    const QFont click = form->StaticText10->font();
    QVERIFY(click.bold() && click.italic() && !click.underline());
    QCOMPARE(click.pixelSize(), 13);
    QCOMPARE(form->StaticText10->palette().color(QPalette::WindowText), QColor(Qt::black));

    // Groups what differs between the two links; the loop below checks what they share.
    struct Expected {
        LinkLabel *link;
        const char *caption, *hint;
        QColor colour;
        LinkLabel::Target target;
    };
    const Expected links[] = {
        {form->OvcURL1, "WebSite", "Click for Velmar Website!", Qt::red, LinkLabel::Target::Web},
        {form->OvcURL2, "Help", "Click for Korvan Help!", Qt::cyan, LinkLabel::Target::LocalFile},
    };
    for (const Expected &e : links) {
        QCOMPARE(e.link->text(), QString::fromLatin1(e.caption));
        QCOMPARE(e.link->toolTip(), QString::fromLatin1(e.hint));
        QCOMPARE(e.link->textColor(), e.colour);
        QCOMPARE(e.link->HighlightColor(), QColor(Qt::blue));
        QCOMPARE(e.link->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(e.link->alignment(), Qt::AlignCenter);
        // The link must not fill its box, or it would cover the panel behind it.
        QVERIFY(!e.link->autoFillBackground());
        QCOMPARE(e.link->target(), e.target);
        const QFont f = e.link->font();
        QVERIFY(f.bold() && f.italic() && f.underline());
        // 16 pixels against 13 for the text above them: the links are larger, and underlined,
        // which "Click for" is not.
        QCOMPARE(f.pixelSize(), 16);
        // The caption fits its box.
        QVERIFY(QFontMetrics(f).horizontalAdvance(e.link->text()) <= e.link->width());
    }
    QVERIFY(QFontMetrics(click).horizontalAdvance(form->StaticText10->text()) <=
            form->StaticText10->width());
    QVERIFY(!form->OvcURL1->URL().contains(QStringLiteral("://")));
    // A bare file name, so the folder that is current at the moment of the click decides which
    // page is found.
    QCOMPARE(form->OvcURL2->URL(), QStringLiteral("korvanhelp.htm"));
}

void tst_window::headerPictureClippedToItsBox() {
    const QPixmap picture = form->Image1->pixmap();
    // The picture is 98 pixels high and its box 73, so the lowest 25 rows are cut off. In width it
    // is one pixel short of the box's 305.
    QCOMPARE(picture.size(), QSize(304, 98));
    QVERIFY(!form->Image1->hasScaledContents());
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QImage shown = form->Image1->grab().toImage();
    // The points compared below go up to (303, 72), the last pixel that lies in both the picture
    // and the box.
    const QImage source = picture.toImage();
    // Unscaled from the top-left corner: the box's pixels are the picture's.
    for (const QPoint p : {QPoint(0, 0), QPoint(150, 36), QPoint(303, 72), QPoint(10, 70)})
        QCOMPARE(shown.pixel(p), source.pixel(p));
}

void tst_window::artFormats() {
    // The raw bytes are read because a decoded image no longer tells how it was stored. A bitmap
    // file begins with a 14-byte file header and a 40-byte info header: width is at 18, height at
    // 22 and bits per pixel at 28.
    const QByteArray header = resource(QStringLiteral(":/art/header.bmp"));
    QVERIFY(header.startsWith("BM"));
    QCOMPARE(le32(header, 18), 304u);
    QCOMPARE(le32(header, 22), 98u);
    QCOMPARE(le16(header, 28), quint16(24));

    const QByteArray tile = resource(QStringLiteral(":/art/tile.bmp"));
    QVERIFY(tile.startsWith("BM"));
    QCOMPARE(le32(tile, 18), 128u);
    QCOMPARE(le32(tile, 22), 128u);
    QCOMPARE(le16(tile, 28), quint16(16));
    QCOMPARE(le32(tile, 30), 3u); // colour masks follow the header
    // The masks start at 54, right after the two headers (14 + 40). They split 16 bits into 5 for
    // red, 6 for green and 5 for blue.
    QCOMPARE(le32(tile, 54), 0xF800u);
    QCOMPARE(le32(tile, 58), 0x07E0u);
    QCOMPARE(le32(tile, 62), 0x001Fu);

    QImageReader icon(QStringLiteral(":/art/korvan.ico"));
    QCOMPARE(icon.imageCount(), 2);
    QList<QSize> sizes;
    for (int i = 0; i < icon.imageCount(); ++i) {
        // read() returns the image jumped to, so the jump must succeed before each read.
        QVERIFY(icon.jumpToImage(i));
        sizes << icon.read().size();
    }
    // The order of the two sizes inside the file does not matter.
    QVERIFY(sizes.contains(QSize(32, 32)) && sizes.contains(QSize(16, 16)));
    const QByteArray ico = resource(QStringLiteral(":/art/korvan.ico"));
    for (int i = 0; i < 2; ++i) {
        // An icon file has a 6-byte header followed by 16-byte entries. For the second entry the
        // palette size is at 6 + 16 + 2 = 24 and the bit depth at 28.
        QCOMPARE(quint8(ico.at(6 + 16 * i + 2)), quint8(16)); // colours in the palette
        QCOMPARE(le16(ico, 6 + 16 * i + 6), quint16(4));      // bits per pixel
    }
    QVERIFY(!QApplication::windowIcon().isNull());
}

void tst_window::tilesFromTopLeft() {
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The Trunks page must be in front so that its panel has its full size when it is grabbed.
    form->OvcNotebook1->setCurrentIndex(0);
    const QImage tile = form->bmpPanel2->Bitmap().toImage();
    QCOMPARE(tile.size(), QSize(128, 128));
    const QImage shown = form->bmpPanel2->grab().toImage();
    for (const QPoint p : {QPoint(1, 1), QPoint(130, 5), QPoint(300, 260), QPoint(415, 364)}) {
        // Controls of the page may cover a point; only the panel's own pixels are compared.
        if (form->bmpPanel2->childAt(p)) continue;
        // The tile repeats every 128 pixels from the panel's corner: (300, 260) must match (44, 4)
        // of the tile, and (415, 364) must match (31, 108).
        QCOMPARE(shown.pixel(p), tile.pixel(p.x() % 128, p.y() % 128));
    }
    // The window's panel has no bitmap: plain silver between the header and the notebook.
    const QImage window = form->bmpPanel1->grab().toImage();
    // Row 100 lies in the gap between the bevel, which ends at row 96, and the notebook, which
    // starts at 103.
    QCOMPARE(QColor(window.pixel(200, 100)), QColor(0xc0, 0xc0, 0xc0));
}

void tst_window::notebookTabs() {
    const QTabWidget *book = form->OvcNotebook1;
    QCOMPARE(book->tabPosition(), QTabWidget::North);
    QCOMPARE(book->count(), 3);
    const QStringList captions{QStringLiteral("Trunks"), QStringLiteral("Agents"),
                               QStringLiteral("Shrinkage")};
    const QList<QWidget *> pages{form->Page1, form->Page2, form->Page3};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(book->tabText(i), captions[i]);
        // The order of the pages matters as well as their captions: other tests choose a page by
        // its index.
        QCOMPARE(book->widget(i), pages[i]);
    }
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The frame test counts on this height: 20 for the tabs and 2 for the white edge put the page
    // at row 22.
    QCOMPARE(book->tabBar()->height(), 20);
    // The pages keep the window's font although the tabs carry a style sheet.
    QCOMPARE(QFontInfo(form->Page2->font()).pixelSize(), 11);
    QCOMPARE(QFontInfo(form->Page2->font()).family(), QStringLiteral("Liberation Sans"));
}

void tst_window::notebookPaneFrame() {
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The pages' controls are drawn by the application's style, not restyled by a style sheet
    // or the notebook's own style: restyling them all would slow every start.
    for (const QWidget *page : {form->Page1, form->Page2, form->Page3})
        for (const QWidget *w : page->findChildren<QWidget *>())
            QVERIFY2(w->style() == QApplication::style(), qPrintable(w->objectName()));
    // The raised frame around the page: 1 pixel white on the left, 2 white on top, 2 grey on
    // the right and 3 grey at the bottom, under the 20-pixel tabs.
    const QImage book = form->OvcNotebook1->grab().toImage();
    QCOMPARE(book.size(), QSize(419, 390));
    const QColor white(Qt::white), grey(0x80, 0x80, 0x80);
    // Both corners are inclusive, so {0, 22} to {0, 389} is a strip one pixel wide.
    struct Edge {
        QPoint first, last;
        QColor colour;
    };
    // The strips add up with the page: 1 + 416 + 2 = 419 across and 20 + 2 + 365 + 3 = 390 down. A
    // few corner pixels, such as (0, 20), belong to no strip and are not compared.
    const Edge edges[] = {
        {{0, 22}, {0, 389}, white},
        {{1, 20}, {416, 21}, white},
        {{417, 22}, {418, 386}, grey},
        {{2, 387}, {418, 389}, grey},
    };
    // Walks each strip pixel by pixel and stops at the first wrong one, naming its position in the
    // message.
    for (const Edge &e : edges)
        for (int y = e.first.y(); y <= e.last.y(); ++y)
            for (int x = e.first.x(); x <= e.last.x(); ++x)
                QVERIFY2(book.pixelColor(x, y) == e.colour,
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    // Inside the frame the page begins.
    const QWidget *page = form->OvcNotebook1->currentWidget();
    // mapTo is needed because the page sits in an inner container, so its own pos() is not
    // measured from the notebook's corner.
    QCOMPARE(QRect(page->mapTo(form->OvcNotebook1, QPoint()), page->size()),
             QRect(1, 22, 416, 365));
}

void tst_window::activeTabCaptionIsRed() {
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTabBar *bar = form->OvcNotebook1->tabBar();
    for (int active = 0; active < 3; ++active) {
        form->OvcNotebook1->setCurrentIndex(active);
        // The tab bar restyles and lays out its tabs for the new page before it is grabbed.
        QCoreApplication::processEvents();
        const QImage img = bar->grab().toImage();
        for (int tab = 0; tab < 3; ++tab) {
            // Cut to the image, since a tab rectangle reaching beyond it would make pixelColor
            // read outside.
            const QRect r = bar->tabRect(tab) & img.rect();
            int red = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    // Adds 1 for a clearly red pixel. Smoothed letter edges are mixed colours and
                    // may miss these bounds, which does no harm, as one pure pixel is enough.
                    red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
                }
            // Checked in both directions: the active tab has some red, the two others none.
            QVERIFY2((red > 0) == (tab == active),
                     qPrintable(QStringLiteral("tab %1 with %2 active").arg(tab).arg(active)));
        }
    }
}

void tst_window::noClippedTabCaption() {
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTabBar *bar = form->OvcNotebook1->tabBar();
    // The widths are measured in the larger bold font of an active tab. A tab sized for its
    // inactive caption would clip it once chosen.
    QFont active = QApplication::font();
    active.setPixelSize(13);
    active.setBold(true);
    for (int i = 0; i < bar->count(); ++i) {
        const int needed = QFontMetrics(active).horizontalAdvance(bar->tabText(i));
        // Asks for at least 4 pixels beyond the bare caption.
        QVERIFY2(bar->tabRect(i).width() >= needed + 4, qPrintable(bar->tabText(i)));
    }
    // right() is the last pixel inside the rectangle, so it must be below the width; otherwise the
    // third tab would run out of the bar.
    QVERIFY(bar->tabRect(2).right() < bar->width());
}

void tst_window::webLinkOpensHttps_data() {
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("beeps");
    QTest::newRow("browser opens it") << true << 0;
    QTest::newRow("no browser: one beep") << false << 1;
}

void tst_window::webLinkOpensHttps() {
    QFETCH(bool, opens);
    QFETCH(int, beeps);
    Effects fx;
    fx.openResult = opens;
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QSignalSpy clicked(form->OvcURL1, &LinkLabel::clicked);
    QTest::mouseClick(form->OvcURL1, Qt::LeftButton);
    // The attempt is recorded in both rows, because the hook notes the address before it returns
    // its answer.
    QCOMPARE(fx.opened.size(), 1);
    QCOMPARE(fx.opened[0], QUrl(QStringLiteral("https://") + form->OvcURL1->URL()));
    QCOMPARE(fx.opened[0].scheme(), QStringLiteral("https"));
    QCOMPARE(fx.beeps, beeps);
    // The signal reports the click, not its success, so it comes once even when nothing could be
    // opened.
    QCOMPARE(clicked.count(), 1);
    // A click does not leave a visited colour behind.
    QCOMPARE(form->OvcURL1->textColor(), QColor(Qt::red));
}

void tst_window::helpLinkNeedsItsFile_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("beeps");
    QTest::newRow("page present") << true << true << 1 << 0;
    // The desktop would accept the page in this row, so the beep can only come from the missing
    // file; no address may reach the hook.
    QTest::newRow("page missing: beep, nothing opened") << false << true << 0 << 1;
    // Here the file is found and handed over once, and the refusal then causes the beep.
    QTest::newRow("page present, no handler: beep") << true << false << 1 << 1;
}

void tst_window::helpLinkNeedsItsFile() {
    QFETCH(bool, present);
    QFETCH(bool, opens);
    QFETCH(int, opened);
    QFETCH(int, beeps);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString page = QDir(dir.path()).filePath(QStringLiteral("korvanhelp.htm"));
    // The inner block also closes the file, so its content is on disk before the link is clicked.
    if (present) {
        QFile f(page);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    const QString before = QDir::currentPath();
    // The link holds only a file name, so the temporary folder has to be the current one while it
    // is clicked.
    QVERIFY(QDir::setCurrent(dir.path()));
    Effects fx;
    fx.openResult = opens;
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(form->OvcURL2, Qt::LeftButton);
    // The current folder belongs to the whole process. It is put back before the comparisons,
    // which leave the function when they fail.
    QDir::setCurrent(before);
    QCOMPARE(fx.opened.size(), opened);
    // The relative name must have become an absolute file address by the time it reaches the
    // desktop.
    if (opened) QCOMPARE(fx.opened[0], QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()));
    QCOMPARE(fx.beeps, beeps);
}

void tst_window::emptyLinkOpensNothing() {
    Effects fx;
    form->OvcURL1->setURL(QString(), LinkLabel::Target::Web);
    QSignalSpy clicked(form->OvcURL1, &LinkLabel::clicked);
    // activate() is called directly, so the window need not be shown. With no address there is
    // neither an attempt nor a beep, but the signal still comes.
    form->OvcURL1->activate();
    QVERIFY(fx.opened.isEmpty());
    QCOMPARE(fx.beeps, 0);
    QCOMPARE(clicked.count(), 1);
}

void tst_window::linkHighlightFollowsPointer() {
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    for (LinkLabel *link : {form->OvcURL1, form->OvcURL2}) {
        const QColor normal = link->textColor();
        const QPoint inside = link->rect().center();
        // The real pointer is moved as well as a move event sent. With the event alone the pointer
        // would be elsewhere, and the checks after the wait would not describe a link under the
        // pointer.
        QCursor::setPos(link->mapToGlobal(inside));
        QTest::mouseMove(link, inside);
        QCOMPARE(link->textColor(), QColor(Qt::blue));
        // Still on the link after several ticks: it stays blue.
        QTest::qWait(250);
        QCOMPARE(link->textColor(), QColor(Qt::blue));
        // The point is inside the notebook, well away from both links. No event is sent to the
        // link this time; it has up to a second to notice that the pointer has gone.
        QCursor::setPos(form->mapToGlobal(QPoint(200, 300)));
        QTRY_COMPARE_WITH_TIMEOUT(link->textColor(), normal, 1000);
        // A second visit highlights again and restores the same colour.
        QCursor::setPos(link->mapToGlobal(inside));
        QTest::mouseMove(link, inside);
        QCOMPARE(link->textColor(), QColor(Qt::blue));
        QCursor::setPos(form->mapToGlobal(QPoint(200, 300)));
        QTRY_COMPARE_WITH_TIMEOUT(link->textColor(), normal, 1000);
    }
}

// Tab goes from the last control of the page shown to the two links, then to the notebook's
// tabs and into the page again; Shift+Tab goes back the same way. The pages' own chains stay as
// they are.
void tst_window::linksBetweenPageAndTabs_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::newRow("Trunks") << 0 << "rbtrkblockage"
                            << "edTrkMinutes";
    QTest::newRow("Agents") << 1 << "agtbuttoncalc"
                            << "cbagtcalclist";
    QTest::newRow("Shrinkage") << 2 << "btncalcshrinkage"
                               << "sed_breaks";
}

void tst_window::linksBetweenPageAndTabs() {
    QFETCH(int, page);
    QFETCH(QString, last);
    QFETCH(QString, first);
    // Catches the click on the web link at the end, which would otherwise reach the desktop.
    Effects quiet;
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->OvcNotebook1->setCurrentIndex(page);
    QCoreApplication::processEvents(); // the tab bar lays out its tabs for the new page
    auto *const start = form->findChild<QWidget *>(last);
    // A hidden control cannot take the focus, so the page is brought to the front before this.
    start->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(start->hasFocus());
    // The third name is the one Qt itself gives to the tab bar inside a QTabWidget.
    const QStringList forward{QStringLiteral("OvcURL1"), QStringLiteral("OvcURL2"),
                              QStringLiteral("qt_tabwidget_tabbar"), first};
    QStringList seen;
    for (int i = 0; i < forward.size(); ++i) {
        // The key goes to whichever widget has the focus now, so a wrong stop shows up in the list
        // and the walk still goes on from there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, forward);
    QStringList back;
    for (int i = 0; i < forward.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        // Put in front so that the list reads in forward order. Four steps back from the first
        // field pass the tab bar, the second link and the first link and end at the page's last
        // control.
        back.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(back, QStringList() << last << forward.mid(0, 3));
    // A link is never the focus by a click, which leaves the focus where it was.
    form->findChild<QWidget *>(first)->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(form->OvcURL1, Qt::LeftButton);
    QVERIFY(!form->OvcURL1->hasFocus());
}

// Rows: link, key. The focused link opens as by a click; no page calculates.
void tst_window::keysOpenFocusedLink_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const char *link : {"OvcURL1", "OvcURL2"}) {
        QTest::addRow("Return on %s", link) << link << int(Qt::Key_Return) << int(Qt::NoModifier);
        // The keypad's Enter is a key of its own and comes with a modifier, so code that accepts
        // only an unmodified Return would miss it.
        QTest::addRow("keypad Enter on %s", link)
            << link << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::addRow("Space on %s", link) << link << int(Qt::Key_Space) << int(Qt::NoModifier);
    }
}

void tst_window::keysOpenFocusedLink() {
    QFETCH(QString, link);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Effects fx;
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto *const target = form->findChild<LinkLabel *>(link);
    // Taken before the link gets the focus; it is the picture for both comparisons below.
    const QImage plain = target->grab().toImage();
    // Tabbed to from the Agents page's last control, as a keyboard user reaches it.
    form->agtbuttoncalc->setFocus(Qt::TabFocusReason);
    // No page is chosen beforehand, so this also needs the form to open on the Agents page.
    QTRY_VERIFY(form->agtbuttoncalc->hasFocus());
    // The page's minutes field is the second way out: if Tab skips the link, the walk ends there
    // instead of going round for ever, and the next check fails.
    while (QApplication::focusWidget() != target &&
           QApplication::focusWidget() != form->edagtminutes)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(target->hasFocus());
    // The focus shows as a frame around the caption.
    QVERIFY(target->grab().toImage() != plain);
    QSignalSpy clicked(target, &LinkLabel::clicked);
    QSignalSpy calculated(form->agtbuttoncalc, &QPushButton::clicked);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked.count(), 1);
    // Opened, or a beep where the target could not be opened (the help page may be missing).
    QVERIFY(fx.opened.size() + fx.beeps >= 1);
    // Return and Enter press the page's Calculate button elsewhere, so the focused link has to
    // take the key before the window does.
    QCOMPARE(calculated.count(), 0);
    form->edagtminutes->setFocus(Qt::TabFocusReason);
    // Once the focus has gone, the frame must vanish without a trace. The comparison is repeated
    // for a while, as the change of focus may take a moment.
    QTRY_COMPARE(target->grab().toImage(), plain);
}

void tst_window::linksKeepNoTextDocument() {
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    for (LinkLabel *link : {form->OvcURL1, form->OvcURL2}) {
        // Focused, the link frames its caption as before; it never builds a rich-text editor,
        // which a focusable label otherwise makes at its first show.
        link->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(link->hasFocus());
        // The search goes through all levels below the label, so a document owned by an inner
        // helper object is found too.
        QVERIFY2(link->findChildren<QTextDocument *>().isEmpty(), qPrintable(link->objectName()));
    }
}

void tst_window::f1OpensHelp() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString page = QDir(dir.path()).filePath(QStringLiteral("korvanhelp.htm"));
    QFile f(page);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
    // Closed by hand because the file object lives to the end of the function, and buffered text
    // might not be on disk when F1 is pressed.
    f.close();
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    Effects fx;
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // From a field of a page, and from the Shrinkage page's list.
    QTest::keyClick(form->edagtminutes, Qt::Key_F1);
    form->OvcNotebook1->setCurrentIndex(2);
    form->scb_breaks->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(form->scb_breaks->hasFocus());
    QTest::keyClick(form->scb_breaks, Qt::Key_F1);
    QDir::setCurrent(before);
    // One address for each key press, the same from both pages.
    QCOMPARE(fx.opened.size(), 2);
    for (const QUrl &url : fx.opened)
        QCOMPARE(url, QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()));
    QCOMPARE(fx.beeps, 0);
}

// Rows: page shown, control that has the focus, key. Only that page's button is pressed.
void tst_window::calculateKeysPressShownPageOnly_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Three places on each page, among them lists and radio buttons, which may have their own use
    // for Return. The last one puts the focus on the tabs themselves.
    const struct {
        int page;
        const char *focus;
    } places[] = {{0, "edTrkCalls"},   {0, "rbTrkOffered"},  {0, "edTrkMinutes"},
                  {1, "edagtminutes"}, {1, "cbagtcalclist"}, {1, "edagtcalls"},
                  {2, "sed_breaks"},   {2, "scb_breaks"},    {2, "OvcNotebook1"}};
    const struct {
        const char *name;
        int key, modifiers;
    } keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                {"Alt+C", Qt::Key_C, Qt::AltModifier}};
    // Nine places times three keys give 27 rows.
    for (const auto &p : places)
        for (const auto &k : keys)
            QTest::addRow("%s on %s", k.name, p.focus)
                << p.page << QString::fromLatin1(p.focus) << k.key << k.modifiers;
}

void tst_window::calculateKeysPressShownPageOnly() {
    QFETCH(int, page);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // The order follows the page index, so the entry at page is the button that must react.
    const std::array<QPushButton *, 3> buttons{form->btnCalc, form->agtbuttoncalc,
                                               form->btncalcshrinkage};
    for (QPushButton *b : buttons)
        if (!b) QSKIP("the pages' Calculate buttons do not exist yet");
    auto *target = form->findChild<QWidget *>(focus);
    if (!target) QSKIP(qPrintable(focus + QStringLiteral(" does not exist yet")));
    Effects quiet; // keeps any beep of a calculation off the test machine
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->OvcNotebook1->setCurrentIndex(page);
    // A notebook passes the focus on to its tab bar, which is why the key below goes to the widget
    // that really has the focus and not to target.
    target->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    QTRY_VERIFY(target->hasFocus());

    // Held by pointer because a spy can be neither copied nor created without its signal.
    std::array<std::unique_ptr<QSignalSpy>, 3> spies;
    for (std::size_t i = 0; i < 3; ++i)
        spies[i] = std::make_unique<QSignalSpy>(buttons[i], &QPushButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // At once: no animated click a tenth of a second later.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(spies[std::size_t(i)]->count() == (i == page ? 1 : 0),
                 qPrintable(QStringLiteral("button of page %1").arg(i)));
    // Nor a second, delayed click from a button's own mnemonic.
    QTest::qWait(150);
    // The counts are taken again in full, so a late click on the right button fails just as one on
    // a wrong button does.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(spies[std::size_t(i)]->count(), i == page ? 1 : 0);
}

void tst_window::modifiedEnterPressesNothing_data() {
    QTest::addColumn<int>("modifiers");
    // These are the counterpart of the plain keys above: Return calculates only when no such
    // modifier is held.
    QTest::newRow("Shift+Return") << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Return") << int(Qt::ControlModifier);
    QTest::newRow("Alt+Return") << int(Qt::AltModifier);
}

void tst_window::modifiedEnterPressesNothing() {
    QFETCH(int, modifiers);
    if (!form->agtbuttoncalc || !form->edagtminutes) QSKIP("the Agents page does not exist yet");
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->OvcNotebook1->setCurrentIndex(1);
    form->edagtminutes->setFocus();
    QTRY_VERIFY(form->edagtminutes->hasFocus());
    QSignalSpy clicked(form->agtbuttoncalc, &QPushButton::clicked);
    QTest::keyClick(form->edagtminutes, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    // Leaves time for a delayed click, so that the zero below covers more than the moment of the
    // key press.
    QTest::qWait(150);
    QCOMPARE(clicked.count(), 0);
}

void tst_window::activationOnShowAndAfterErrorBox() {
    QSignalSpy activated(form.get(), &TForm1::formActivated);
    QCOMPARE(activated.count(), 0); // creation alone does not activate
    form->showAndActivate();
    // Counted right after the call, before events are processed: the signal is sent by
    // showAndActivate itself.
    QCOMPARE(activated.count(), 1);
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The window has now really become active, and that must not count as a second activation.
    QCOMPARE(activated.count(), 1);
    const QList<ValueField *> fields = form->findChildren<ValueField *>();
    if (fields.isEmpty()) QSKIP("no value fields exist yet");
    // Every field's error box hands activation back to the window.
    for (ValueField *field : fields) {
        const qsizetype before = activated.count();
        // Sends the signal that follows a closed error box, so the link to the window is tested
        // without a box that would block the run.
        emit field->errorBoxClosed();
        // Compared with the count just before, so exactly one activation belongs to this field.
        QVERIFY2(activated.count() == before + 1, qPrintable(field->objectName()));
    }
}

void tst_window::switchingWindowsDoesNotActivate() {
    QSignalSpy activated(form.get(), &TForm1::formActivated);
    form->showAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QWidget other;
    other.setGeometry(700, 100, 200, 100);
    other.show();
    other.activateWindow();
    // The other window must really have taken over; otherwise coming back would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Minimising and restoring is a second way for the window to become active again.
    form->showMinimized();
    form->showNormal();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The one activation is that of showAndActivate. Code tied to formActivated can thus rely on
    // not running when the user merely switches windows.
    QCOMPARE(activated.count(), 1);
}

// Unlike the tests on text rules, these need a full application object, because widgets cannot
// exist without one.
QTEST_MAIN(tst_window)
#include "tst_window.moc"
