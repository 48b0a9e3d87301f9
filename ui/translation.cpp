// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace ui {

QTranslator* installToolkitTranslation(QCoreApplication& app, const QString& directory)
{
    // An empty directory would make the loader look in the working directory.
    if (directory.isEmpty())
        return nullptr;
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"), directory) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

}  // namespace ui
