// SPDX-License-Identifier: MIT
#include "windowpalette.h"

#include <QColor>
#include <array>

namespace {

// Builds one fixed palette from a table that gives each colour role a normal and a disabled
// colour. The table is checked for completeness while compiling, then copied role by role into a
// QPalette on the first call and kept for later ones.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb normal;   // active and inactive windows
    QRgb disabled; // disabled controls
};

// Qt's light Fusion colours, in which the layout and its screenshots were drawn.
constexpr std::array<RoleColours, QPalette::NColorRoles> colours{{
    {QPalette::WindowText, 0xff000000, 0xffbebebe},
    {QPalette::Button, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe},
    {QPalette::BrightText, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe},
    {QPalette::Base, 0xffffffff, 0xffefefef},
    {QPalette::Window, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight, 0xff308cc6, 0xff919191},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::NoRole, 0xff000000, 0xff000000},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
}};

// The array has NColorRoles rows, so a forgotten row is zero-filled and counts as a second
// WindowText, the role with value 0. That makes a gap as well as a duplicate fail the assertion
// below.
constexpr bool everyRoleOnce() {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        int found = 0;
        for (const RoleColours &c : colours)
            found += c.role == role;
        if (found != 1) return false;
    }
    return true;
}
static_assert(everyRoleOnce(), "every colour role is given once");

} // namespace

QPalette windowPalette() {
    static const QPalette palette = [] {
        QPalette p;
        for (const RoleColours &c : colours) {
            // fromRgba keeps the alpha byte, which the half-transparent PlaceholderText needs;
            // QColor's constructor from a QRgb would drop it.
            const QColor normal = QColor::fromRgba(c.normal);
            p.setColor(QPalette::Active, c.role, normal);
            // Same colour as the active group, so the window looks no different when it loses the
            // focus.
            p.setColor(QPalette::Inactive, c.role, normal);
            p.setColor(QPalette::Disabled, c.role, QColor::fromRgba(c.disabled));
        }
        return p;
    }();
    return palette;
}
