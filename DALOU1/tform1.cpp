// SPDX-License-Identifier: MIT
// The window shell: frame, header with picture and links, the notebook with its three tiled
// pages, the keyboard of the whole window and activation.
#include "DALOU1.h"

#include "art.h"
#include "controls.h"
#include "linklabel.h"
#include "notebookstyle.h"
#include "placement.h"
#include "planneropen.h"
#include "tilepanel.h"
#include "valuefield.h"
#include "windowpalette.h"

#include "korvan_version.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>
#include <array>

TForm1 *Form1 = nullptr;

namespace {

// The maker's site, a bare address as the link stores it; the link opens it over https.
const QString webSite = QStringLiteral("www.velmar.example");
const QString helpPage = QStringLiteral("korvanhelp.htm");

QFont windowFont(int pixels, bool bold, bool italic, bool underline = false) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

void setTextColour(QWidget *w, const QColor &colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
}

// Tabs 20 pixels high with the classic raised look; the active tab's caption red bold 13 px.
// Set on the tab bar alone: a style sheet restyles every widget below the one it is set on,
// which on the notebook would be every control of the pages, at a cost paid at each start.
const char *const tabStyle = R"(
QTabBar::tab {
    height: 17px; min-width: 62px; padding: 0px 8px;
    border: 1px solid #808080; border-bottom: none;
    border-top-left-radius: 3px; border-top-right-radius: 3px;
    border-top-color: #ffffff; border-left-color: #ffffff;
    background: #d4d0c8; color: #000000; margin-top: 2px;
}
QTabBar::tab:selected {
    height: 19px; margin-top: 0px; background: #c0c0c0;
    color: #ff0000; font: bold 13px "MS Sans Serif";
}
)";

constexpr QRect pageRect(0, 0, 416, 365);

// The notebook's tabs, in page order.
const std::array<QString, 3> pageCaptions{QStringLiteral("Trunks"), QStringLiteral("Agents"),
                                          QStringLiteral("Shrinkage")};

// The Calculate button of the page shown; the hidden pages' buttons never respond.
QPushButton *shownPageButton(const TForm1 &form) {
    const std::array<QPushButton *, 3> buttons{form.btnCalc, form.agtbuttoncalc,
                                               form.btncalcshrinkage};
    const int index = form.OvcNotebook1 ? form.OvcNotebook1->currentIndex() : -1;
    return index >= 0 && index < int(buttons.size()) ? buttons[std::size_t(index)] : nullptr;
}

} // namespace

TForm1::TForm1(QWidget *parent, HiddenPages hiddenPages)
    : QWidget(parent) {
    Form1 = this;
    buildShell();
    addPages();
    buildPage2();
    wireWindow();
    FormCreate();
    if (hiddenPages == HiddenPages::WithTheWindow) {
        buildHiddenPages();
        return;
    }
    // The window's panel covers it whole: its first paint is the window's.
    bmpPanel1->installEventFilter(this);
    connect(OvcNotebook1, &QTabWidget::currentChanged, this, [this](int index) {
        if (OvcNotebook1->widget(index) != Page2) buildHiddenPages();
    });
}

// Each page built, wired, given its defaults and refreshed as the activation would; the Trunks
// page before the Shrinkage page. The one way these pages are built, with the window or later.
void TForm1::buildHiddenPages() {
    if (!btnCalc) {
        buildPage1();
        wirePage(Page1, btnCalc);
        trunksDefaults();
        UpdateTrunkMode();
    }
    if (!btncalcshrinkage) {
        buildPage3();
        wirePage(Page3, btncalcshrinkage);
        shrinkageDefaults();
    }
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    if (watched == bmpPanel1 && event->type() == QEvent::Paint) {
        bmpPanel1->removeEventFilter(this);
        // Queued: the page is built once the painted window has gone to the screen.
        QMetaObject::invokeMethod(this, &TForm1::buildHiddenPages, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::buildShell() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("DALO Korvan V" KORVAN_VERSION));
    // A fixed frame with system menu, minimise and close, and no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(421, 494);
    // Where the window was laid out, not centred; on X11 this is the frame's top-left. A screen
    // too small for it there moves it when it is shown (keepOnScreen).
    move(290, 99);
    setAutoFillBackground(true);
    QPalette pal = windowPalette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);

    KORVAN_PLACE(bmpPanel1, this, QRect(0, 0, 421, 494));
    bmpPanel1->setColor(QColor(0xc0, 0xc0, 0xc0));

    // The bevel is painted under the header's controls and lets the pointer through to them.
    KORVAN_PLACE(Bevel1, bmpPanel1, QRect(8, 8, 401, 89));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Raised);
    Bevel1->setLineWidth(1);
    Bevel1->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The picture is taller than its box: drawn unscaled from the top-left, its lower rows
    // are clipped.
    KORVAN_PLACE(Image1, bmpPanel1, QRect(16, 16, 305, 73));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setAccessibleName(QStringLiteral("Korvan: Call Centre Planning"));

    KORVAN_PLACE(StaticText10, bmpPanel1, QRect(328, 16, 65, 20), QStringLiteral("Click for"));
    StaticText10->setFont(windowFont(13, true, true));
    setTextColour(StaticText10, Qt::black);
    StaticText10->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    struct Link {
        LinkLabel *&member;
        const char *name;
        QRect rect;
        QString caption;
        QString url;
        LinkLabel::Target target;
        QString hint;
        QString description; // what a screen reader says the link does
        QColor colour;
    };
    const std::array<Link, 2> links{{
        {OvcURL1, "OvcURL1", QRect(328, 40, 73, 25), QStringLiteral("WebSite"), webSite,
         LinkLabel::Target::Web, QStringLiteral("Click for Velmar Website!"),
         QStringLiteral("Opens the Velmar website in the web browser"), Qt::red},
        {OvcURL2, "OvcURL2", QRect(328, 64, 73, 25), QStringLiteral("Help"), helpPage,
         LinkLabel::Target::LocalFile, QStringLiteral("Click for Korvan Help!"),
         QStringLiteral("Opens the Korvan help page (F1)"), Qt::cyan},
    }};
    for (const Link &l : links) {
        l.member = make<LinkLabel>(bmpPanel1, l.name, l.rect, l.caption);
        l.member->setURL(l.url, l.target);
        l.member->setToolTip(l.hint);
        l.member->setAccessibleDescription(l.description);
        l.member->setFont(windowFont(16, true, true, true));
        l.member->setTextColor(l.colour);
        l.member->setHighlightColor(Qt::blue);
        l.member->setAlignment(Qt::AlignCenter);
    }

    KORVAN_PLACE(OvcNotebook1, bmpPanel1, QRect(1, 103, 419, 390));
    NotebookStyle::apply(OvcNotebook1);
    OvcNotebook1->tabBar()->setStyleSheet(QString::fromLatin1(tabStyle));
    OvcNotebook1->setTabPosition(QTabWidget::North);
    OvcNotebook1->tabBar()->setElideMode(Qt::ElideNone);
    OvcNotebook1->tabBar()->setExpanding(false);
    OvcNotebook1->setDocumentMode(false);
    OvcNotebook1->tabBar()->setPalette(windowPalette());
    // The pages are made here and go into the notebook, behind their tabs, in addPages().
    const std::array<std::pair<QWidget *&, const char *>, 3> pages{
        {{Page1, "Page1"}, {Page2, "Page2"}, {Page3, "Page3"}}};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i].first = new QWidget(OvcNotebook1);
        pages[i].first->setObjectName(QString::fromLatin1(pages[i].second));
        pages[i].first->setAccessibleName(pageCaptions[i]);
        pages[i].first->setPalette(windowPalette());
    }

    KORVAN_PLACE(bmpPanel2, Page1, pageRect);
    KORVAN_PLACE(bmpPanel3, Page2, pageRect);
    KORVAN_PLACE(bmpPanel4, Page3, pageRect);
    drawArt(devicePixelRatioF());

    OvcController1 = new EntryController(this);
    OvcController1->setObjectName(QStringLiteral("OvcController1"));
}

void TForm1::addPages() {
    const std::array<QWidget *, 3> pages{Page1, Page2, Page3};
    for (std::size_t i = 0; i < pages.size(); ++i)
        OvcNotebook1->addTab(pages[i], pageCaptions[i]);
}

void TForm1::wireWindow() {
    // The Agents page; the others are wired when they are built.
    wirePage(Page2, agtbuttoncalc);

    // Alt+C clicks the shown page's button at once.
    auto *calculate = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_C), this);
    calculate->setObjectName(QStringLiteral("calculateShortcut"));
    calculate->setContext(Qt::WindowShortcut);
    connect(calculate, &QShortcut::activated, this, [this] {
        if (QPushButton *button = shownPageButton(*this)) button->click();
    });

    // F1 opens the help page, as a click on the Help link does.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setObjectName(QStringLiteral("helpShortcut"));
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, OvcURL2, &LinkLabel::activate);

    // F2 and the header's context menu open the Day Planner, a window of its own.
    addPlannerOpeners(*this);

    // Tab reaches the links between the last control of the page shown and the notebook's tabs,
    // in the order they are read, outside every page's own chain.
    QWidget::setTabOrder(OvcURL1, OvcURL2);
    QWidget::setTabOrder(OvcURL2, OvcNotebook1->tabBar());
}

void TForm1::wirePage(const QWidget *page, QPushButton *calculate) {
    // The button's own "&Calculate" mnemonic would click only after an animation delay and
    // clash with the window's Alt+C, so it goes.
    calculate->setShortcut(QKeySequence());
    // The value fields' error box hands the focus back to the window: activation runs again.
    for (ValueField *field : page->findChildren<ValueField *>())
        connect(field, &ValueField::errorBoxClosed, this, &TForm1::FormActivate);
}

// The header picture and the page tile drawn for a screen of that device pixel ratio.
void TForm1::drawArt(qreal ratio) {
    Image1->setPixmap(art::picture(art::Picture::Header, ratio));
    bmpPanel2->setBitmap(art::picture(art::Picture::Tile, ratio));
}

// On a screen of another pixel ratio than the art's, the art is drawn again for it.
void TForm1::matchArtToScreen() {
    const qreal ratio = devicePixelRatioF();
    if (qFuzzyCompare(Image1->pixmap().devicePixelRatio(), ratio)) return;
    drawArt(ratio);
    bmpPanel3->setBitmap(bmpPanel2->Bitmap());
    bmpPanel4->setBitmap(bmpPanel2->Bitmap());
}

// Moves the window, never resizing it, so that its whole frame lies in the available area of
// the screen it opens on, when its laid-out place does not.
void TForm1::keepOnScreen() {
    QScreen *screen = QGuiApplication::screenAt(pos());
    if (!screen) screen = this->screen();
    if (!screen) return;
    const QRect frame = frameGeometry();
    const QPoint place = placeOnScreen(frame, screen->availableGeometry());
    // By the distance the frame must go: whether pos() is the frame's corner or the client
    // area's differs between platforms and before and after the window is framed.
    if (place != frame.topLeft()) move(pos() + (place - frame.topLeft()));
}

void TForm1::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        keepOnScreen();
        if (QWindow *const window = windowHandle())
            connect(window, &QWindow::screenChanged, this, &TForm1::matchArtToScreen);
    }
    matchArtToScreen();
}

// A window manager frames the window only after it is shown: once the frame is known, the fit
// is checked again, that once (later moves are the user's).
void TForm1::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    if (shown_ && !framed_ && frameGeometry() != geometry()) {
        framed_ = true;
        keepOnScreen();
    }
}

void TForm1::showAndActivate() {
    show();
    // Without a window manager a new window does not take the focus by itself.
    activateWindow();
    FormActivate();
}

// Enter that no control on the page has taken (fields, radio buttons and closed lists pass it
// on) presses the shown page's Calculate button, as a default button would.
void TForm1::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain =
        !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (enter && plain) {
        if (QPushButton *button = shownPageButton(*this)) {
            button->click();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
