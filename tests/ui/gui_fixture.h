// SPDX-License-Identifier: GPL-3.0-or-later
// A shown, active top-level window for widget tests (offscreen platform).
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "ui/testing/recording_dialogs.h"

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::testing::application();
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
    }

    // Shows the window and makes it active so focus works.
    void showActive()
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    ui::testing::RecordingDialogs dialogs;
    std::unique_ptr<QWidget> window;
};
