// SPDX-License-Identifier: GPL-3.0-or-later
// A workbook on a shipped exercise, driven through its stages with key
// events: the fixture of the stage window tests.
#pragma once

#include <QColor>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../core/temp_dir.h"
#include "core/solver/solver.h"
#include "session/session.h"
#include "ui/controls.h"
#include "ui/drawgrid.h"
#include "ui/pagecontrol.h"
#include "ui/testing/recording_dialogs.h"
#include "workbook/analiz.h"

inline QString q(const char* utf8) { return QString::fromUtf8(utf8); }

class Stages : public ::testing::Test {
protected:
    void SetUp() override { ui::testing::application(); }

    TForm2& open(const char* exercise)
    {
        // A copy of the working directory: the program writes its report there.
        const std::filesystem::path shipped = TRAINER_WORKDIR;
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), dir / entry.path().filename().string(),
                                           std::filesystem::copy_options::overwrite_existing);
        session.dir = dir.path();
        gui::Glyphs& g = session.glyphs;
        g.StarGlyph = gui::loadGlyph(session.dir, "Star.bmp");
        g.MarkGlyphs = {gui::loadGlyph(session.dir, "sm_r.bmp"), gui::loadGlyph(session.dir, "sm_s.bmp"),
                        gui::loadGlyph(session.dir, "sm_e.bmp")};
        session.state.SelectedTrigger = solver::recordNamed(session.dir, exercise);
        session.state.SetupPending = true;
        form = std::make_unique<TForm2>(session);
        form->setWindowState(Qt::WindowNoState);
        form->resize(808, 580);
        form->show();
        // Focus moves send focus events only in the active window.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->FormActivate();
        return *form;
    }

    // Dark pixels of a control as drawn: whether it shows anything.
    static int ink(QWidget* w)
    {
        const QImage img = w->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += QColor(img.pixel(x, y)).lightness() < 100;
        return n;
    }

    static void type(ui::DrawGrid* grid, const std::string& keys)
    {
        for (char k : keys) {
            if (k == '\r') QTest::keyClick(grid, Qt::Key_Return);
            else if (k == '\b') QTest::keyClick(grid, Qt::Key_Backspace);
            else QTest::keyClick(grid, k);
        }
    }

    // Stage 1 accepted; the matrix grid has the focus at (1, 1).
    TForm2& atMatrix(const char* exercise)
    {
        TForm2& f = open(exercise);
        type(f.dgPTP, solver::keys(solver::ptpEntries(session.state)));
        f.BitBtn1Click();
        dialogs.messages.clear();
        return f;
    }

    // Stages 1 and 2 accepted; the coded table has the focus.
    TForm2& atCodedTable(const char* exercise)
    {
        TForm2& f = atMatrix(exercise);
        type(f.dgMP, solver::keys(solver::mpEntries(session.state)));
        f.BitBtn2Click();
        EXPECT_EQ(dialogs.messages, std::vector<QString>{q("Абсолютно верно")});
        dialogs.messages.clear();
        return f;
    }

    // Stages 1 to 3 accepted: the maps are laid out.
    TForm2& atMaps(const char* exercise)
    {
        TForm2& f = atCodedTable(exercise);
        type(f.dgCTP, solver::keys(solver::ctpEntries(solver::codedTable(session.state))));
        f.BitBtn3Click();
        EXPECT_EQ(dialogs.messages, std::vector<QString>{q("Абсолютно верно")});
        dialogs.messages.clear();
        return f;
    }

    std::vector<bool> visibleTabs() const
    {
        std::vector<bool> v;
        for (int i = 0; i < 5; ++i) v.push_back(form->PageControl1->isTabVisible(i));
        return v;
    }

    // Types map k's entries from its first data cell.
    void typeMap(TForm2& f, int k, const solver::CodedTable& t)
    {
        ui::DrawGrid* g = f.dgCrn[k - 1];
        g->setFocus();
        g->setCell(1, 2);
        type(g, solver::keys(solver::mapEntries(t, session.state.SynthInputCount, k)));
    }

    // The maps typed as the coded table holds them.
    solver::CodedTable typeMaps(TForm2& f)
    {
        const solver::CodedTable t = solver::codedTable(session.state);
        for (int k = 1; k <= session.state.BaseInputCount; ++k) typeMap(f, k, t);
        return t;
    }

    // Keys into Edit1; "\r" is Enter.
    static void answer(TForm2& f, const std::string& keys)
    {
        for (char k : keys) {
            if (k == '\r') QTest::keyClick(f.Edit1, Qt::Key_Return);
            else QTest::keyClick(f.Edit1, k);
        }
    }

    // Stages 1 to 4 accepted, the free variables given the values of the
    // catalogue's optimal coding: the formula line of base input 1 is open.
    TForm2& atFormulas(const char* exercise)
    {
        TForm2& f = atMaps(exercise);
        const solver::CodedTable t = typeMaps(f);
        QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
        for (const std::string& a : solver::optimalAnswers(session.state, t)) answer(f, a + "\r");
        dialogs.messages.clear();
        dialogs.waits.clear();
        return f;
    }

    TempDir dir;
    ui::testing::RecordingDialogs dialogs;
    gui::Session session;
    std::unique_ptr<TForm2> form;
};
