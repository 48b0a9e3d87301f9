// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

namespace gui {

ProgramWindows::ProgramWindows(Session& session) : session_(session)
{
    // Each window finds the ones made before it through the session.
    form1_ = std::make_unique<TForm1>(session);
    session.Form1 = form1_.get();
    form2_ = std::make_unique<TForm2>(session);
    session.Form2 = form2_.get();
    form3_ = std::make_unique<TForm3>(session.state, session.dir);
    session.Form3 = form3_.get();
}

ProgramWindows::~ProgramWindows()
{
    // The help window goes first, the selection window last, and the
    // session never points at a window that is gone.
    session_.Form3 = nullptr;
    form3_.reset();
    session_.Form2 = nullptr;
    form2_.reset();
    session_.Form1 = nullptr;
    form1_.reset();
}

}  // namespace gui
