// SPDX-License-Identifier: GPL-3.0-or-later
// The program's three windows, made in their order for one session: the
// selection window, the workbook and the help window. They live as long as
// this object; none is shown here.
#pragma once

#include <memory>

#include "app/vyibor.h"
#include "help/help_window.h"
#include "session/session.h"
#include "workbook/analiz.h"

namespace gui {

class ProgramWindows {
public:
    explicit ProgramWindows(Session& session);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    TForm1& form1() { return *form1_; }
    TForm2& form2() { return *form2_; }
    TForm3& form3() { return *form3_; }

private:
    Session& session_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
};

}  // namespace gui
