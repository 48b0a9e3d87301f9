// SPDX-License-Identifier: GPL-3.0-or-later
// The one factory of the program's accessible interfaces: each control
// class goes to its family's file under ui/accessibility/.
#include "ui/accessibility.h"

#include <QAccessibleWidget>

#include "ui/accessibility/parts.h"

namespace ui {

namespace {

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    QWidget* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    if (className == QLatin1String("ui::Label")) return access::labelInterface(w);
    if (className == QLatin1String("ui::TabSheet")) return access::pageTabInterface(w);
    if (className == QLatin1String("ui::PageControl")) return access::tabListInterface(w);
    if (className == QLatin1String("ui::DrawGrid")) return access::gridInterface(w);
    if (className == QLatin1String("ui::PaintBox")) return access::boxInterface(w);
    if (className == QLatin1String("QTextBrowser")) return access::viewerInterface(w);
    // The program's own windows are plain widgets: readers take them for windows.
    if (className == QLatin1String("QWidget") && w->isWindow()) return new QAccessibleWidget(w, QAccessible::Window);
    return nullptr;
}

}  // namespace

void installAccessibility()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

}  // namespace ui
