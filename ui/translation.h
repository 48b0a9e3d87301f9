// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's own texts (standard buttons, context menus) in Russian.
#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

namespace ui {

// Installs the toolkit's Russian translation qtbase_ru.qm from directory into
// app and returns it (owned by app); nullptr, with nothing changed, when the
// directory is not named or holds no readable translation.
QTranslator* installToolkitTranslation(QCoreApplication& app, const QString& directory);

}  // namespace ui
