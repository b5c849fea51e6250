// SPDX-License-Identifier: MIT
// Placeholder shell: the window, header, links and notebook replace this.
#include "DALOU1.h"

#include "tilepanel.h"
#include "valuefield.h"

#include <QKeyEvent>
#include <QTabWidget>

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : QWidget(parent) {
    Form1 = this;
    buildShell();
    buildPage1();
    buildPage2();
    buildPage3();
    wireWindow();
    FormCreate();
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::buildShell() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("DALO Korvan V2.8"));
    setFixedSize(421, 494);
    OvcNotebook1 = new QTabWidget(this);
    OvcNotebook1->setObjectName(QStringLiteral("OvcNotebook1"));
    OvcNotebook1->setGeometry(1, 103, 419, 390);
    Page1 = new QWidget;
    Page2 = new QWidget;
    Page3 = new QWidget;
    Page1->setObjectName(QStringLiteral("Page1"));
    Page2->setObjectName(QStringLiteral("Page2"));
    Page3->setObjectName(QStringLiteral("Page3"));
    OvcNotebook1->addTab(Page1, QStringLiteral("Trunks"));
    OvcNotebook1->addTab(Page2, QStringLiteral("Agents"));
    OvcNotebook1->addTab(Page3, QStringLiteral("Shrinkage"));
    bmpPanel2 = new TilePanel(Page1);
    bmpPanel3 = new TilePanel(Page2);
    bmpPanel4 = new TilePanel(Page3);
    OvcController1 = new EntryController(this);
}

void TForm1::wireWindow() {}

void TForm1::showAndActivate() {
    show();
    activateWindow();
    FormActivate();
}

void TForm1::keyPressEvent(QKeyEvent *event) { QWidget::keyPressEvent(event); }
