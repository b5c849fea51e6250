// SPDX-License-Identifier: MIT
#include "accessible.h"

#include "linklabel.h"
#include "picklist.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Qt's own combo box interface on Linux names a list after its selected item, whatever name it
// was given: every rate list of the Shrinkage page would read "Minutes per 8 Hr Day". Here the
// name is the list's accessible name (or its label's text) and the item is the value.
class PickListInterface : public QAccessibleWidget {
public:
    explicit PickListInterface(PickList *list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return list()->currentText();
        return QAccessibleWidget::text(t);
    }
    // The drop-down list is the one child, as in Qt's own combo box.
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return child && child->object() == list()->view() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &action) override {
        if (action != showMenuAction() && action != pressAction()) return;
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    PickList *list() const { return static_cast<PickList *>(widget()); }
};

// A link: named by its caption, described by its accessible description (or its hint), pressed
// as a click on it.
class LinkInterface : public QAccessibleWidget {
public:
    explicit LinkInterface(LinkLabel *link)
        : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty()) s = link()->text();
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override {
        if (action == pressAction()) link()->activate();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    LinkLabel *link() const { return static_cast<LinkLabel *>(widget()); }
};

QAccessibleInterface *korvanInterface(const QString &className, QObject *object) {
    if (className == QLatin1String("PickList"))
        return new PickListInterface(static_cast<PickList *>(object));
    if (className == QLatin1String("LinkLabel"))
        return new LinkInterface(static_cast<LinkLabel *>(object));
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(korvanInterface);
        return true;
    }();
    (void)installed;
}
