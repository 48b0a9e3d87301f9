// SPDX-License-Identifier: GPL-3.0-or-later
// The faces the program draws with where fontconfig knows only the fonts the
// program depends on: the toolkit's default face would be a monospace
// fallback there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>

#include <cstdlib>

#include "ui/testing/recording_dialogs.h"

namespace {

TEST(DefaultFace, DialogsAndCaptionsGetAProportionalFaceFromTheProgramsOwnFonts)
{
    // Read when the first face is looked up, after the application is made.
    setenv("FONTCONFIG_FILE", LIBERATION_ONLY_CONF, 1);
    ui::testing::application();

    const QFontInfo dialogs(QApplication::font());
    EXPECT_FALSE(dialogs.fixedPitch()) << dialogs.family().toStdString();
    EXPECT_EQ(dialogs.family().toStdString(), "Liberation Sans");

    const QFontInfo captions(QFont(QStringLiteral("MS Sans Serif"), 8));
    EXPECT_EQ(captions.family().toStdString(), "Liberation Sans");
    const QFontInfo grids(QFont(QStringLiteral("Times New Roman"), 12));
    EXPECT_EQ(grids.family().toStdString(), "Liberation Serif");
}

}  // namespace
