// SPDX-License-Identifier: MIT
// What a screen reader finds in the window: every control the focus can reach is named as a
// sighted user reads it, on every page and in every mode of the Trunks and Agents pages; no two
// controls of a page share a name; labels are tied to their fields; the lists and the links say
// what they are.
#include "application.h"
#include "linklabel.h"
#include "pagedriver.h"
#include "seams.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLabel>
#include <QTabBar>
#include <QUrl>
#include <set>

using namespace drive;

namespace {

struct Reached {
    QWidget *widget;
    QString name;
};

bool focusable(const QWidget *w) {
    // A control whose focus goes to a proxy (the notebook to its tab bar) is never itself the
    // focus.
    return w->focusPolicy() != Qt::NoFocus && !w->focusProxy() && w->isVisible() && w->isEnabled();
}

// Every visible object below iface, as a screen reader walks the tree; the focusable controls
// among them go to `controls`, every name to `names`.
void walk(QAccessibleInterface *iface, QList<Reached> &controls, QStringList &names) {
    if (!iface || iface->state().invisible) return;
    const QString name = iface->text(QAccessible::Name);
    names << name;
    if (auto *const w = qobject_cast<QWidget *>(iface->object()); w && focusable(w))
        controls << Reached{w, name};
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), controls, names);
}

QString nameOf(QObject *object) {
    QAccessibleInterface *const iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Shows a page in one of its modes: a Trunks radio button, an Agents calculation (-1: none).
void showMode(int page, const QString &radio, int calculation) {
    showPage(page);
    if (!radio.isEmpty()) select(radio.toLatin1().constData());
    if (calculation >= 0) pick("cbagtcalclist", calculation);
    QCoreApplication::processEvents();
}

const char *const trunkModes[] = {"rbTrkOffered", "rbTrkHold", "rbtrkblockage", "rbTrkNumTrunks"};

} // namespace

class tst_accessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpApplication(); }
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void everyControlNamedOnce_data();
    void everyControlNamedOnce();
    void namesFollowCaptions_data();
    void namesFollowCaptions();
    void labelsTiedToFields_data();
    void labelsTiedToFields();
    void pickListsNamedApartFromTheirItem();
    void linksAreLinks_data();
    void linksAreLinks();
};

void tst_accessibility::everyControlNamedOnce_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("calculation");
    for (const char *radio : trunkModes)
        QTest::addRow("Trunks, %s", radio) << 0 << QString::fromLatin1(radio) << -1;
    for (int calculation = 0; calculation < 6; ++calculation)
        QTest::addRow("Agents, calculation %d", calculation) << 1 << QString() << calculation;
    QTest::newRow("Shrinkage") << 2 << QString() << -1;
}

void tst_accessibility::everyControlNamedOnce() {
    QFETCH(int, page);
    QFETCH(QString, radio);
    QFETCH(int, calculation);
    showMode(page, radio, calculation);

    std::set<QString> codeNames;
    for (const QObject *o : Form1->findChildren<QObject *>())
        if (!o->objectName().isEmpty()) codeNames.insert(o->objectName());
    QList<Reached> controls;
    QStringList names;
    walk(QAccessible::queryAccessibleInterface(Form1), controls, names);

    // No code name is read anywhere, on a control or on a label, group or panel.
    for (const QString &name : names)
        QVERIFY2(!codeNames.count(name), qPrintable(name));
    std::map<QString, QString> owner;
    int onPage = 0;
    for (const Reached &c : controls) {
        const QString who = c.widget->objectName();
        QVERIFY2(!c.name.trimmed().isEmpty(), qPrintable(who + QStringLiteral(" has no name")));
        onPage += Form1->OvcNotebook1->currentWidget()->isAncestorOf(c.widget);
        // The notebook's tab bar reads as its selected tab, as Qt names tab bars: "Trunks" there
        // and on the Trunks field are told apart by their roles.
        if (c.widget == Form1->OvcNotebook1->tabBar()) continue;
        const auto [it, fresh] = owner.emplace(c.name, who);
        QVERIFY2(
            fresh,
            qPrintable(
                QStringLiteral("%1 and %2 are both read as \"%3\"").arg(it->second, who, c.name)));
    }
    // The walk reached the page: its button and more than a few of its controls.
    QVERIFY(owner.count(QStringLiteral("Calculate")));
    QVERIFY2(onPage >= 7, qPrintable(QString::number(onPage)));
}

// Rows: page and mode, control, the name it reads.
void tst_accessibility::namesFollowCaptions_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("calculation");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    const struct {
        int page;
        const char *radio;
        int calculation;
        const char *control, *name;
    } rows[] = {
        {0, "", -1, "edTrkMinutes", "Interval (Minutes)"},
        {0, "", -1, "edTrkRetries", "Retry Probability (Percent)"},
        {0, "", -1, "edTrkCalls", "Calls"},
        {0, "", -1, "edTrkSeconds", "Seconds per Call"},
        {0, "", -1, "edTRKResultTop", "Workload (Erlangs)"},
        {0, "", -1, "edTrkResultBottom", "Blockage (Percent)"},
        {0, "", -1, "btnCalc", "Calculate"},
        {0, "", -1, "rbTrkHold", "Trunk Hold Time"},
        {0, "rbTrkOffered", -1, "edTrkResultBottom", "Calls Offered (Calls)"},
        {0, "rbTrkHold", -1, "edTrkResultBottom", "Hold Time (Seconds)"},
        {0, "rbTrkNumTrunks", -1, "edTrkResultBottom", "Number of Trunks (Trunks)"},
        {0, "rbTrkNumTrunks", -1, "edTrkPercent", "Percent Blockage"},
        {1, "", 0, "cbagtcalclist", "Find"},
        {1, "", 0, "edagtminutes", "Interval (Minutes)"},
        {1, "", 0, "edagtcalls", "Number of Calls"},
        {1, "", 0, "edagtseconds", "AHT (Seconds)"},
        {1, "", 0, "edagtpercent", "Service Level (Percent)"},
        {1, "", 0, "edagtextra", "Response Time (Seconds)"},
        {1, "", 0, "edagtresultbottom", "Staff (FTE(s))"},
        {1, "", 0, "agtbuttoncalc", "Calculate"},
        {1, "", 1, "edagtextra", "Desired ASA (Seconds)"},
        {1, "", 2, "edagtresultbottom", "ASA (Average Delay) (Seconds)"},
        {1, "", 3, "edagtpercent", "Response Time (Seconds)"},
        {1, "", 3, "edagtextra", "Staff (FTE(s))"},
        {1, "", 3, "edagtresultbottom", "% of Calls Answered (Percent)"},
        {1, "", 5, "edagtresultbottom", "% Utilization (Percent)"},
        {2, "", -1, "sed_breaks", "Breaks amount"},
        {2, "", -1, "scb_breaks", "Breaks rate"},
        {2, "", -1, "slbp_breaks", "Breaks percent"},
        {2, "", -1, "scb_nonprod", "Non-Productive rate"},
        {2, "", -1, "sed_ftehours", "FTE Hours per Week"},
        {2, "", -1, "sed_ftehoursyr", "FTE Hours per Year"},
        {2, "", -1, "slbp_shrinkage", "Shrinkage Percentage"},
    };
    for (const auto &r : rows)
        QTest::addRow("%s%s%s", r.control, *r.radio ? " in " : "", r.radio)
            << r.page << QString::fromLatin1(r.radio) << r.calculation
            << QString::fromLatin1(r.control) << QString::fromLatin1(r.name);
}

void tst_accessibility::namesFollowCaptions() {
    QFETCH(int, page);
    QFETCH(QString, radio);
    QFETCH(int, calculation);
    QFETCH(QString, control);
    QFETCH(QString, name);
    // From another mode first, so that a name the page did not update shows.
    if (page == 1) showMode(1, QString(), calculation == 4 ? 0 : 4);
    if (page == 0) showMode(0, QStringLiteral("rbTrkOffered"), -1);
    showMode(page, radio.isEmpty() && page == 0 ? QStringLiteral("rbtrkblockage") : radio,
             calculation);
    QCOMPARE(nameOf(named(control.toLatin1().constData())), name);
}

// Rows: field, the labels a screen reader reports as its labels: the captions tied to it and
// the caption of its group box, where the box has one.
void tst_accessibility::labelsTiedToFields_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("labels");
    const struct {
        const char *control;
        QStringList labels;
    } rows[] = {
        {"edTrkMinutes", {"lbtrkKnownTop", "lbtrkKnownToprt", "GroupBox1"}},
        {"edTrkCalls", {"lbtrkcalls", "GroupBox2"}},
        {"edTrkResultBottom", {"lbtrkresultbottom", "lbtrkresultbottomrt", "GroupBox3"}},
        {"cbagtcalclist", {"StaticText4"}},
        {"edagtcalls", {"lbagtcalls", "GroupBox5"}},
        {"edagtextra", {"lbagtextraleft", "lbagtextra", "GroupBox5"}},
        {"sed_breaks", {"sl1"}},
        {"sed_ftehours", {"StaticText8", "GroupBox9"}},
        {"slbp_shrinkage", {"sl10", "GroupBox9"}},
    };
    for (const auto &r : rows)
        QTest::newRow(r.control) << QString::fromLatin1(r.control) << r.labels;
}

void tst_accessibility::labelsTiedToFields() {
    QFETCH(QString, control);
    QFETCH(QStringList, labels);
    QAccessibleInterface *const iface =
        QAccessible::queryAccessibleInterface(named(control.toLatin1().constData()));
    QStringList found;
    for (const auto &[label, relation] : iface->relations(QAccessible::Label))
        found << label->object()->objectName();
    found.sort();
    labels.sort();
    QCOMPARE(found, labels);
}

// Qt's own combo box on Linux reads as its selected item: three rate lists would read "Minutes
// per 8 Hr Day" and the Find list its calculation.
void tst_accessibility::pickListsNamedApartFromTheirItem() {
    showPage(2);
    QStringList names;
    for (const char *list : {"scb_breaks", "scb_illness", "scb_holidays", "scb_vacation",
                             "scb_meetings", "scb_training", "scb_nonprod", "scb_other"}) {
        QAccessibleInterface *const iface = QAccessible::queryAccessibleInterface(named(list));
        QCOMPARE(iface->role(), QAccessible::ComboBox);
        QCOMPARE(iface->text(QAccessible::Value), named<PickList>(list)->currentText());
        QVERIFY(iface->text(QAccessible::Name) != iface->text(QAccessible::Value));
        names << iface->text(QAccessible::Name);
        // The drop-down list is its child, and the popup opens through its action.
        QCOMPARE(iface->childCount(), 1);
        QCOMPARE(iface->child(0)->object(), named<PickList>(list)->view());
    }
    names.removeDuplicates();
    QCOMPARE(names.size(), 8);

    showPage(1);
    pick("cbagtcalclist", 2);
    QAccessibleInterface *const find =
        QAccessible::queryAccessibleInterface(named("cbagtcalclist"));
    QCOMPARE(find->text(QAccessible::Name), QStringLiteral("Find"));
    QCOMPARE(find->text(QAccessible::Value), QStringLiteral("ASA (from workload and staff)"));
    QVERIFY(find->actionInterface());
    find->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(named<PickList>("cbagtcalclist")->view()->isVisible());
    named<PickList>("cbagtcalclist")->hidePopup();
}

void tst_accessibility::linksAreLinks_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("name");
    QTest::newRow("WebSite") << "OvcURL1"
                             << "WebSite";
    QTest::newRow("Help") << "OvcURL2"
                          << "Help";
}

void tst_accessibility::linksAreLinks() {
    QFETCH(QString, link);
    QFETCH(QString, name);
    auto *const label = named<LinkLabel>(link.toLatin1().constData());
    QAccessibleInterface *const iface = QAccessible::queryAccessibleInterface(label);
    QCOMPARE(iface->role(), QAccessible::Link);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QVERIFY(iface->text(QAccessible::Description).startsWith(QStringLiteral("Opens the ")));
    QVERIFY(iface->state().focusable);
    // Pressed by a screen reader as by a click: the link opens its target.
    QList<QUrl> opened;
    seams::setOpenUrl([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    seams::setBeep([] {});
    QSignalSpy clicked(label, &LinkLabel::clicked);
    QVERIFY(iface->actionInterface());
    QCOMPARE(iface->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    seams::setOpenUrl({});
    seams::setBeep({});
    QCOMPARE(clicked.count(), 1);
    if (label->target() == LinkLabel::Target::Web) QCOMPARE(opened.size(), 1);
}

QTEST_MAIN(tst_accessibility)
#include "tst_accessibility.moc"
