// SPDX-License-Identifier: MIT
// The main window of Korvan: header, links, and the notebook with the Trunks, Agents and
// Shrinkage pages. Member names equal the controls' objectName.
#pragma once

#include <QWidget>
#include <cstdint>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

class EntryController;
class LinkLabel;
class PickList;
class TilePanel;
class ValueField;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // When the pages hidden at start, Trunks and Shrinkage, are built (by buildHiddenPages()
    // either way): with the window, or once the window has been painted (at once if one of
    // their tabs is chosen before), so that a starting program shows its window sooner.
    enum class HiddenPages { WithTheWindow, AfterFirstPaint };

    explicit TForm1(QWidget *parent = nullptr,
                    HiddenPages hiddenPages = HiddenPages::WithTheWindow);
    ~TForm1() override;

    // Builds the Trunks and Shrinkage pages with their defaults, those not built yet.
    void buildHiddenPages();

    // Shows the window, activates it and runs FormActivate, as at start-up.
    void showAndActivate();

    // Defaults and activation refresh.
    void FormCreate();
    void FormActivate();

    // Window and header.
    TilePanel *bmpPanel1 = nullptr;
    QLabel *Image1 = nullptr;
    QFrame *Bevel1 = nullptr;
    QLabel *StaticText10 = nullptr;
    LinkLabel *OvcURL1 = nullptr;
    LinkLabel *OvcURL2 = nullptr;
    QTabWidget *OvcNotebook1 = nullptr;
    QWidget *Page1 = nullptr;
    QWidget *Page2 = nullptr;
    QWidget *Page3 = nullptr;
    TilePanel *bmpPanel2 = nullptr;
    TilePanel *bmpPanel3 = nullptr;
    TilePanel *bmpPanel4 = nullptr;
    EntryController *OvcController1 = nullptr;

    // Trunks page (Page1, on bmpPanel2).
    QGroupBox *GroupBox1 = nullptr;
    QLabel *lbtrkKnownTop = nullptr;
    ValueField *edTrkMinutes = nullptr;
    QLabel *lbtrkKnownToprt = nullptr;
    QLabel *lbtrkKnownBottom = nullptr;
    ValueField *edTrkRetries = nullptr;
    QLabel *lbtrkKnownBottomrt = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QRadioButton *rbTrkOffered = nullptr;
    QRadioButton *rbTrkHold = nullptr;
    QRadioButton *rbtrkblockage = nullptr;
    QRadioButton *rbTrkNumTrunks = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    ValueField *edTrkCalls = nullptr;
    QLabel *lbtrkcalls = nullptr;
    ValueField *edTrkSeconds = nullptr;
    QLabel *lbtrkseconds = nullptr;
    ValueField *edTrkPercent = nullptr;
    QLabel *lbtrkpercent = nullptr;
    ValueField *edTrkTrunks = nullptr;
    QLabel *lbtrktrunks = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QLabel *lbtrkresulttop = nullptr;
    ValueField *edTRKResultTop = nullptr;
    QLabel *lbtrkresulttoprt = nullptr;
    QLabel *lbtrkresultbottom = nullptr;
    ValueField *edTrkResultBottom = nullptr;
    QLabel *lbtrkresultbottomrt = nullptr;
    QPushButton *btnCalc = nullptr;

    // Agents page (Page2, in front of bmpPanel3).
    QGroupBox *GroupBox4 = nullptr;
    QLabel *StaticText4 = nullptr;
    PickList *cbagtcalclist = nullptr;
    QLabel *StaticText3 = nullptr;
    ValueField *edagtminutes = nullptr;
    QLabel *StaticText5 = nullptr;
    QGroupBox *GroupBox5 = nullptr;
    QLabel *StaticText13 = nullptr;
    ValueField *edagtcalls = nullptr;
    QLabel *lbagtcalls = nullptr;
    QLabel *StaticText14 = nullptr;
    ValueField *edagtseconds = nullptr;
    QLabel *lbagtseconds = nullptr;
    QLabel *lbagtextra2 = nullptr;
    ValueField *edagtpercent = nullptr;
    QLabel *lbagtpercent = nullptr;
    QLabel *lbagtextraleft = nullptr;
    ValueField *edagtextra = nullptr;
    QLabel *lbagtextra = nullptr;
    QGroupBox *GroupBox6 = nullptr;
    QLabel *lbagtresulttop = nullptr;
    ValueField *edagtresulttop = nullptr;
    QLabel *lbagtresulttoprt = nullptr;
    QLabel *lbagtresultbottom = nullptr;
    ValueField *edagtresultbottom = nullptr;
    QLabel *lbagtresultbottomrt = nullptr;
    QPushButton *agtbuttoncalc = nullptr;

    // Shrinkage page (Page3, on bmpPanel4).
    QGroupBox *GroupBox7 = nullptr;
    QLabel *StaticText6 = nullptr;
    QLabel *StaticText7 = nullptr;
    QLabel *StaticText11 = nullptr;
    QLabel *StaticText12 = nullptr;
    QLabel *sl1 = nullptr, *sl2 = nullptr, *sl3 = nullptr, *sl4 = nullptr;
    QLabel *sl5 = nullptr, *sl6 = nullptr, *sl7 = nullptr, *sl8 = nullptr;
    ValueField *sed_breaks = nullptr, *sed_illness = nullptr, *sed_holidays = nullptr;
    ValueField *sed_vacation = nullptr, *sed_meetings = nullptr, *sed_training = nullptr;
    ValueField *sed_nonprod = nullptr, *sed_other = nullptr;
    PickList *scb_breaks = nullptr, *scb_illness = nullptr, *scb_holidays = nullptr;
    PickList *scb_vacation = nullptr, *scb_meetings = nullptr, *scb_training = nullptr;
    PickList *scb_nonprod = nullptr, *scb_other = nullptr;
    ValueField *slbp_breaks = nullptr, *slbp_illness = nullptr, *slbp_holidays = nullptr;
    ValueField *slbp_vacation = nullptr, *slbp_meetings = nullptr, *slbp_training = nullptr;
    ValueField *slbp_nonprod = nullptr, *slbp_other = nullptr;
    QGroupBox *GroupBox9 = nullptr;
    QLabel *sl9 = nullptr;
    QLabel *StaticText8 = nullptr;
    ValueField *sed_ftehours = nullptr;
    QLabel *StaticText9 = nullptr;
    ValueField *sed_ftehoursyr = nullptr;
    QLabel *sl10 = nullptr;
    ValueField *slbp_shrinkage = nullptr;
    QPushButton *btncalcshrinkage = nullptr;

public slots:
    // Trunks page.
    void rbTrkOfferedClick();
    void rbTrkHoldClick();
    void rbtrkblockageClick();
    void rbTrkNumTrunksClick();
    void btntrkCalcClick();
    // Agents page.
    void cbagtcalclistChange();
    void agtbuttoncalcClick();
    // Shrinkage page.
    void btncalcshrinkageClick();

signals:
    // Emitted at the end of every FormActivate run; lets tests observe activation.
    void formActivated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void buildShell();
    void buildPage1();
    void buildPage2();
    void buildPage3();
    void wireWindow();
    // A page's Calculate button and value fields, tied to the window.
    void wirePage(const QWidget *page, QPushButton *calculate);
    void addPages();
    void trunksDefaults();
    void shrinkageDefaults();
    void drawArt(qreal ratio);
    void matchArtToScreen();
    void keepOnScreen();

    bool shown_ = false;
    bool framed_ = false;
};

// The one main window; set by TForm1's constructor before any control is built.
extern TForm1 *Form1;

// Page procedures: they take no window and work on the controls of Form1.
void UpdateTrunkMode();
void UpdateAgentMode();
void CalcShrinkage();
// One shrinkage event as a percentage of paid time, with the week and year hours of the page's
// fields; unit is a rate list's ItemIndex (0 to 5, any other unit gives 0). Never raises, and
// leaves the caller's floating-point flags as they were.
double ShrinkagePercent(std::int32_t unit, double amount);
