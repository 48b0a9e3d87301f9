// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/analiz.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QEvent>

#include "core/exercise_name.h"
#include "core/setup.h"
#include "help/help_window.h"
#include "session/glyph_check.h"
#include "session/session.h"
#include "ui/accessibility.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/drawgrid.h"
#include "ui/pagecontrol.h"
#include "workbook/button_pictures.h"
#include "workbook/common/stage_grid.h"
#include "workbook/functions/functions_stage.h"
#include "workbook/karnaugh/karnaugh_stage.h"
#include "workbook/matrix/matrix_stages.h"
#include "workbook/matrix/mp.h"
#include "workbook/ptp/ptp_stage.h"
#include "workbook/run.h"

namespace {

// A button's caption turns kBlue while the mouse is over it, kRed for the exit button; kBlue also
// colours the name on the results page and kTeal its heading.
const QColor kBlue{0, 0, 255};
const QColor kRed{255, 0, 0};
const QColor kTeal{0, 128, 128};

// A text marked with QT_TRANSLATE_NOOP in this window's context.
QString translated(const char* source)
{
    // The context must match the one in the QT_TRANSLATE_NOOP marks, or the lookup finds no entry;
    // Qt then returns the source text itself, so the Russian stays.
    return QCoreApplication::translate("TForm2", source);
}

// The accept buttons of tabs 1..4 share one place.
void placeAcceptButton(ui::BitBtn* b)
{
    b->setGeometry(350, 474, 91, 45);
    // Made at the first call and then shared by all four buttons, so the picture is built once.
    static const QImage picture = gui::acceptPicture();
    b->setGlyph(picture, 3);
}

ui::Label* makeLabel(QWidget* page, const QString& caption, int x, int y, const QFont& font,
                     const QColor& colour = ui::kWindowText)
{
    auto* l = new ui::Label(caption, page);
    l->setLabelFont(font);
    l->setColor(colour);
    l->move(x, y);
    return l;
}

}  // namespace

// Builds only the frame: the page control with five empty pages, and the key preview. The controls
// on the pages and the stage objects wait for createControls(), which runs at the first show or
// activation; until then ptp_, matrix_, karnaugh_, functions_ and run_ are null.
TForm2::TForm2(gui::Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName("Form2");
    setWindowTitle(QCoreApplication::translate("TForm2", "Таблицы"));
    resize(808, 580);
    // The stage layouts are designed for this size; smaller would hide the buttons.
    setMinimumSize(808, 580);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::kButtonFace);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(ui::font("MS Sans Serif", 13));

    PageControl1 = new ui::PageControl(this);
    PageControl1->setGeometry(rect());
    const char* captions[] = {QT_TRANSLATE_NOOP("TForm2", "Полная таблица переходов"),
                              QT_TRANSLATE_NOOP("TForm2", "Матрица переходов"),
                              QT_TRANSLATE_NOOP("TForm2", "Кодированная таблица переходов"),
                              QT_TRANSLATE_NOOP("TForm2", "Кодировка входов"),
                              QT_TRANSLATE_NOOP("TForm2", "Результаты")};
    for (int i = 0; i < 5; ++i) {
        // The array holds source texts only; each is looked up here, so a translator has to be
        // installed before the window is constructed.
        TabSheets[i] = PageControl1->addPage(translated(captions[i]));
        TabSheets[i]->setObjectName(QString("TabSheet%1").arg(i + 1));
    }
    PageControl1->setActivePage(0);

    keyPreview_ = new ui::KeyPreview(this);
    keyPreview_->onKeyUp = [this](int& key, ui::ShiftState) { FormKeyUp(key); };
}

// Left to Qt, the page control would be destroyed as a child in the QWidget base destructor, which
// runs after the members ptp_, matrix_, karnaugh_, functions_ and run_ are gone.
TForm2::~TForm2()
{
    // The stage handlers go with the members; the controls that call them go first.
    delete PageControl1;
}

// Qt routes show() and hide() through here, so the pages are filled before the window can appear.
// The maximising applies only while no native window exists; hiding and showing again later keeps
// the state the window then has.
void TForm2::setVisible(bool visible)
{
    if (visible) {
        createControls();
        // Maximised as it first shows, not before: setting a window state
        // makes the native window, and a window made before it shows is
        // one of the program's windows to screen readers, a hidden one. A
        // reader that reads it then keeps it as not visible, for the
        // toolkit's bridge tells readers only "showing" when it shows, and
        // the reader's flat review finds the workbook empty.
        if (!testAttribute(Qt::WA_WState_Created)) setWindowState(windowState() | Qt::WindowMaximized);
    }
    QWidget::setVisible(visible);
}

// A tile name such as "a/b" gives the title "Таблицы — a / b".
void TForm2::nameExercise(const trig::TTriggerInf& record)
{
    // The tile's name with the groups spaced apart, as the catalogue writes them.
    QString name = QString::fromStdString(trig::tileName(record));
    name.replace(QLatin1Char('/'), QLatin1String(" / "));
    setWindowTitle(QCoreApplication::translate("TForm2", "Таблицы") + QStringLiteral(" — ") + name);
}

void TForm2::createControls()
{
    // Both setVisible() and FormActivate() call this, whichever comes first; the flag is set
    // before the building, so later calls return at once and no control is made twice.
    if (controlsMade_) return;
    controlsMade_ = true;
    buildStage1Tab();
    buildMatrixTabs();
    buildCodingTab();
    buildResultsTab();
    connectHighlighting();

    // The stages know this window as their frame only.
    gui::StageFrame& frame = *this;
    // The stages receive copies of the control pointers, so all tabs must be built by now:
    // MatrixStages, for one, also takes BitBtn5, which buildCodingTab() makes.
    ptp_ = std::make_unique<gui::PtpStage>(session_, gui::PtpStage::Controls{TabSheets[0], dgPTP, BitBtn1}, frame);
    matrix_ = std::make_unique<gui::MatrixStages>(
        session_, gui::MatrixStages::Controls{TabSheets[1], dgMP, BitBtn2, TabSheets[2], dgCTP, BitBtn3, BitBtn5},
        frame);
    karnaugh_ = std::make_unique<gui::KarnaughStage>(session_, codingTab(), frame);
    functions_ = std::make_unique<gui::FunctionsStage>(session_, codingTab(), frame);
    gui::Run::ResultsPage results;
    results.TabSheet5 = TabSheets[4];
    // Label numbers 12 to 18 go to slots 0 to 6, so label 13 is at index 1.
    for (int n = 12; n <= 18; ++n) results.Labels[n - 12] = label(n);
    run_ = std::make_unique<gui::Run>(session_, results);
}

// Gathers the pointers as they stand at the call, so it is valid only after buildCodingTab(). The
// Karnaugh and functions stages each get such a bundle and so work on the same controls. Labels 1
// to 7 land in slots 0 to 6.
gui::CodingTab TForm2::codingTab() const
{
    gui::CodingTab tab;
    tab.TabSheet4 = TabSheets[3];
    tab.dgCrn = dgCrn;
    tab.Panels = Panels;
    tab.PaintBoxes = PaintBoxes;
    tab.DrawGrids = DrawGrids;
    for (int n = 1; n <= 7; ++n) tab.Labels[n - 1] = label(n);
    tab.Edit1 = Edit1;
    tab.ComboBox1 = ComboBox1;
    tab.BitBtn4 = BitBtn4;
    tab.BitBtn5 = BitBtn5;
    tab.BitBtn6 = BitBtn6;
    return tab;
}

void TForm2::buildStage1Tab()
{
    ui::TabSheet* page = TabSheets[0];
    dgPTP = new ui::DrawGrid(page);
    dgPTP->setObjectName("dgPTP");
    dgPTP->setFont(gui::timesNewRoman16());
    dgPTP->setDefaultColWidth(90);
    dgPTP->setDefaultRowHeight(24);
    // The handler leaves the key as it is; only a key set to 0 would stop the grid's own handling.
    dgPTP->onKeyDown = [this](int& key, ui::ShiftState) {
        if (key == ui::vk::F1) showHelpFor(trig::HelpControl::dgPTP);
    };

    BitBtn1 = new ui::BitBtn(QCoreApplication::translate("TForm2", "Принять"), page);
    BitBtn1->setObjectName("BitBtn1");
    placeAcceptButton(BitBtn1);

    BitBtn7 = new ui::BitBtn(QCoreApplication::translate("TForm2", "Выход"), page);
    BitBtn7->setObjectName("BitBtn7");
    BitBtn7->setGeometry(674, 482, 75, 25);
    BitBtn7->setGlyph(gui::exitPicture(), 2);
    BitBtn7->onClick = [this] { BitBtn7Click(); };
}

void TForm2::buildMatrixTabs()
{
    // The matrix grid as designed; stage 1's acceptance sizes it.
    dgMP = new ui::DrawGrid(TabSheets[1]);
    dgMP->setObjectName("dgMP");
    dgMP->setFont(gui::timesNewRoman16());
    dgMP->setColCount(4);
    dgMP->setRowCount(trig::kMPRows);
    dgMP->setDefaultColWidth(150);
    dgMP->setDefaultRowHeight(30);
    // Four columns of 150 need 4 * (150 + 1) + 4 = 608 pixels: one for the line after each column
    // and two for the border on either side.
    dgMP->resize(4 * 151 + 4, trig::kMPDesignHeight);
    dgMP->onKeyDown = [this](int& key, ui::ShiftState) {
        if (key == ui::vk::F1) showHelpFor(trig::HelpControl::dgMP);
    };
    BitBtn2 = new ui::BitBtn(QCoreApplication::translate("TForm2", "Принять"), TabSheets[1]);
    BitBtn2->setObjectName("BitBtn2");
    placeAcceptButton(BitBtn2);

    dgCTP = new ui::DrawGrid(TabSheets[2]);
    dgCTP->setObjectName("dgCTP");
    dgCTP->setFont(gui::timesNewRoman16());
    dgCTP->onKeyDown = [this](int& key, ui::ShiftState) {
        // Pressing F2 here changes the tabs; its release is taken by FormKeyUp() for the whole
        // window, because the focus can leave this grid when its page goes away.
        if (key == ui::vk::F2) glanceBack(trig::f2DownInCTP());
        if (key == ui::vk::F1) showHelpFor(trig::HelpControl::dgCTP);
    };
    BitBtn3 = new ui::BitBtn(QCoreApplication::translate("TForm2", "Принять"), TabSheets[2]);
    BitBtn3->setObjectName("BitBtn3");
    placeAcceptButton(BitBtn3);
}

// Fills the fourth tab: three maps with their header strips and name boxes, then three formula
// lines, then the edit box, the combo box and the buttons. Object names count from 1 and array
// slots from 0. PaintBoxes holds the strips in slots 0 to 2, the map names in 3 to 5 and the
// formula names in 6 to 8; Labels holds the map labels in 0 to 2, "x=" in 3 and the "=" signs in 4
// to 6.
void TForm2::buildCodingTab()
{
    ui::TabSheet* page = TabSheets[3];
    const QFont tnr21 = ui::font("Times New Roman", 21);
    const QFont sans19 = ui::font("MS Sans Serif", 19);

    const int labelLefts[] = {720, 720, 718};
    const int nameBoxLefts[] = {708, 710, 708};
    const trig::HelpControl crnControls[] = {trig::HelpControl::dgCrn1, trig::HelpControl::dgCrn2,
                                             trig::HelpControl::dgCrn3};
    for (int k = 0; k < 3; ++k) {
        auto* g = new ui::DrawGrid(page);
        g->setObjectName(QString("dgCrn%1").arg(k + 1));
        g->setFont(gui::timesNewRoman16());
        g->setColCount(3);
        g->setRowCount(4);
        // Setting the fixed counts also moves the current cell to the first data cell, here column
        // 1, row 2. The row count has to be set first, so that row 2 exists.
        g->setFixedCols(1);
        g->setFixedRows(2);
        g->setDefaultColWidth(70);
        g->setDefaultRowHeight(24);
        // The height fits all four rows: 4 * (24 + 1) + 4 = 104.
        g->setGeometry(0, gui::kMapTops[k], 377, 104);
        // Copied into the lambda by value, since crnControls and k no longer exist when a key is
        // pressed.
        const trig::HelpControl control = crnControls[k];
        g->onKeyDown = [this, control](int& key, ui::ShiftState) {
            if (key == ui::vk::F2) glanceBack(trig::f2DownInCrn());
            if (key == ui::vk::F1) showHelpFor(control);
        };
        dgCrn[k] = g;

        // The header strip over the data columns rides on its map, at (71, 0)
        // of the cell area, which starts inside the grid's border.
        auto* panel = new ui::Panel(g);
        panel->setObjectName(QString("Panel%1").arg(k + 1));
        // Column 1 starts at 70 + 1 = 71; with the 2-pixel border the panel sits at (73, 2). Its
        // height of 24 covers the first of the two fixed rows.
        panel->setGeometry(71 + g->borderWidth(), g->borderWidth(), 301, 24);
        Panels[k] = panel;
        auto* strip = new ui::PaintBox(panel);
        strip->setObjectName(QString("PaintBox%1").arg(k + 1));
        strip->setFont(gui::timesNewRoman16());
        strip->setGeometry(0, 1, 301, 22);
        PaintBoxes[k] = strip;

        Labels[k] = makeLabel(page, QCoreApplication::translate("TForm2", "Вход"), labelLefts[k], gui::kMapTops[k] + 2,
                              sans19);
        Labels[k]->setObjectName(QString("Label%1").arg(k + 1));

        auto* name = new ui::PaintBox(page);
        name->setObjectName(QString("PaintBox%1").arg(k + 4));
        name->setFont(tnr21);
        name->setGeometry(nameBoxLefts[k], gui::kNameBoxTops[k], 70, 22);
        PaintBoxes[k + 3] = name;
    }

    // Formula lines with their name boxes and "=" signs; only the first
    // row of each grid is visible.
    for (int k = 0; k < 3; ++k) {
        auto* g = new ui::DrawGrid(page);
        g->setObjectName(QString("DrawGrid%1").arg(k + 1));
        g->setFont(tnr21);
        g->setColCount(1);
        g->setRowCount(3);
        g->setFixedCols(0);
        g->setFixedRows(0);
        g->setDefaultColWidth(540);
        g->setDefaultRowHeight(25);
        // The width is 540 + 1 + 4 = 545. Inside the border 29 - 4 = 25 pixels of height remain,
        // exactly one row; the second row would start at 26, below the edge.
        g->setGeometry(120, gui::kFormulaLineTops[k], 545, 29);
        DrawGrids[k] = g;

        auto* name = new ui::PaintBox(page);
        name->setObjectName(QString("PaintBox%1").arg(k + 7));
        name->setFont(tnr21);
        name->setGeometry(60, gui::kFormulaNameTops[k], 31, 22);
        PaintBoxes[k + 6] = name;

        Labels[k + 4] = makeLabel(page, QStringLiteral("="), 98, gui::kFormulaSignTops[k], tnr21);
        Labels[k + 4]->setObjectName(QString("Label%1").arg(k + 5));
    }
    DrawGrids[0]->onKeyDown = [this](int& key, ui::ShiftState) {
        if (key == ui::vk::F1) showHelpFor(trig::HelpControl::DrawGrid1);
    };
    // Lines two and three start hidden here; the first line is hidden by setUpWindow() with the
    // other controls that wait for their stage.
    for (int k = 1; k < 3; ++k) {
        DrawGrids[k]->hide();
        PaintBoxes[k + 6]->hide();
        Labels[k + 4]->hide();
    }

    Edit1 = new ui::Edit(page);
    Edit1->setObjectName("Edit1");
    Edit1->setFont(tnr21);
    Edit1->setMaxLength(1);
    Edit1->setGeometry(622, 484, 55, 31);
    Edit1->onKeyDown = [this](int& key, ui::ShiftState) {
        if (key == ui::vk::F1) showHelpFor(trig::HelpControl::Edit1);
    };
    Labels[3] = makeLabel(page, QStringLiteral("x="), 562, 486, tnr21);
    Labels[3]->setObjectName("Label4");
    // The label's width is known only once it has its text and font, so it is moved again to end
    // where the edit box begins: a label 40 wide would go to 622 - 40 = 582.
    Labels[3]->move(Edit1->x() - Labels[3]->width(), 486);

    ComboBox1 = new ui::ComboBox(page);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setGeometry(12, 490, 145, ComboBox1->sizeHint().height());
    ComboBox1->setMaxLength(10);
    ComboBox1->setEnabled(false);

    BitBtn4 = new ui::BitBtn(QCoreApplication::translate("TForm2", "Принять"), page);
    BitBtn4->setObjectName("BitBtn4");
    placeAcceptButton(BitBtn4);
    BitBtn5 = new ui::BitBtn(QCoreApplication::translate("TForm2", "Добавить"), page);
    BitBtn5->setObjectName("BitBtn5");
    BitBtn5->setGeometry(706, 488, 75, 25);
    BitBtn5->setEnabled(false);
    BitBtn6 = new ui::BitBtn(QCoreApplication::translate("TForm2", "Оптимальный"), page);
    BitBtn6->setObjectName("BitBtn6");
    // This is the very rectangle placeAcceptButton() gives BitBtn4, so the two buttons would cover
    // each other if both were shown; this one starts hidden.
    BitBtn6->setGeometry(350, 474, 91, 45);
    BitBtn6->hide();
}

void TForm2::buildResultsTab()
{
    ui::TabSheet* page = TabSheets[4];
    const QFont h13 = ui::font("MS Sans Serif", 13);
    struct Item { int n; const char* caption; int x, y; QFont font; QColor colour; };
    // Each row is one label: its number, caption, position, font and colour. The number decides
    // the slot in Labels, so rows may be reordered, but a number must not occur twice.
    const Item items[] = {
        {17, QT_TRANSLATE_NOOP("TForm2", "Студент: "), 186, 84, ui::font("MS Sans Serif", 16, true), ui::kWindowText},
        {18, "", 334, 84, ui::font("MS Sans Serif", 16, false, true), kBlue},
        {12, QT_TRANSLATE_NOOP("TForm2", "Количество допущенных ошибок  при заполнении:"), 142, 152,
         ui::font("MS Sans Serif", 19), kTeal},
        {8, QT_TRANSLATE_NOOP("TForm2", "ПТП базового триггера......................................."), 254, 195,
         h13, ui::kWindowText},
        {9, QT_TRANSLATE_NOOP("TForm2", "МП базового триггера.........................................."), 254, 219,
         h13, ui::kWindowText},
        {10,
         QT_TRANSLATE_NOOP("TForm2",
                           "КТП.................................................................................."),
         254, 244, h13, ui::kWindowText},
        {11,
         QT_TRANSLATE_NOOP("TForm2", "карт Карно..................................................................."),
         254, 268, h13, ui::kWindowText},
        {13, "0", 530, 195, h13, ui::kWindowText},
        {14, "0", 530, 219, h13, ui::kWindowText},
        {15, "0", 530, 244, h13, ui::kWindowText},
        {16, "0", 530, 268, h13, ui::kWindowText},
    };
    for (const Item& it : items) {
        // The counts (13..16) and the name (18) are no texts to translate.
        const bool text = it.n <= 12 || it.n == 17;
        const QString caption = text ? translated(it.caption) : QString::fromUtf8(it.caption);
        Labels[it.n - 1] = makeLabel(page, caption, it.x, it.y, it.font, it.colour);
        Labels[it.n - 1]->setObjectName(QString("Label%1").arg(it.n));
    }
    // The dotted leaders were counted for the original face's dots: they
    // end where the counts begin, whatever the face here.
    for (int n = 8; n <= 11; ++n) {
        ui::Label* leader = label(n);
        leader->setAutoSize(false);
        // Automatic sizing is switched off first so that this width holds. It comes to 530 - 254 -
        // 2 = 274, which ends the dots at 528, two pixels before the counts; label 13 must
        // therefore exist already.
        leader->resize(label(13)->x() - leader->x() - 2, leader->height());
    }
}

// A button colours its own caption when the mouse moves over it, and the bare page around it
// restores the captions. The lambdas copy the button pointers, so every button must have been made
// before this runs.
void TForm2::connectHighlighting()
{
    for (ui::BitBtn* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6})
        b->onMouseMove = [b](Qt::KeyboardModifiers, int, int) { b->setCaptionColor(kBlue); };
    BitBtn7->onMouseMove = [this](Qt::KeyboardModifiers, int, int) { BitBtn7->setCaptionColor(kRed); };

    // The position in this list is the tab index. The results page has no buttons and so no entry.
    const std::vector<std::vector<ui::BitBtn*>> pageButtons = {
        {BitBtn1, BitBtn7}, {BitBtn2}, {BitBtn3}, {BitBtn4, BitBtn5, BitBtn6}};
    for (std::size_t i = 0; i < pageButtons.size(); ++i) {
        // Each page's handler keeps its own copy of the list, because pageButtons is gone once
        // this method returns.
        const auto buttons = pageButtons[i];
        TabSheets[i]->onMouseMove = [buttons](Qt::KeyboardModifiers, int, int) {
            for (ui::BitBtn* b : buttons) b->setCaptionColor(ui::kWindowText);
        };
    }
}

// The base class handles the event first. The queued call is bound to this window, so Qt drops it
// if the window is destroyed before it is delivered.
bool TForm2::event(QEvent* e)
{
    const bool handled = QWidget::event(e);
    // SetupPending keeps the set-up to once. A show is answered queued, so an
    // error box does not open inside it.
    if (e->type() == QEvent::WindowActivate) FormActivate();
    else if (ui::isActivation(*e)) QMetaObject::invokeMethod(this, &TForm2::FormActivate, Qt::QueuedConnection);
    return handled;
}

void TForm2::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The page control is resized before the grids are centred, because the centring depends on
    // the size of their pages.
    PageControl1->setGeometry(rect());
    centreStageGrids();
}

// The stages exist only after createControls(), hence the tests for null.
void TForm2::centreStageGrids()
{
    // A stage grid is centred on its page when the stage opens; the window is
    // maximised by the window manager only afterwards, so keep it centred.
    if (ptp_) ptp_->centre();
    if (matrix_) matrix_->centre();
}

// closingProgram_ tells who started the closing. From the frame it is still false, so the run is
// left here and the selection window closed after this one. BitBtn7Click() and endProgram() set it
// through closeSelectionWindow() before calling close(), so neither step is repeated.
void TForm2::closeEvent(QCloseEvent* e)
{
    // Closed through the frame: the hidden selection window would keep the
    // program running, so end it the way the exit button does.
    if (!closingProgram_) leaveRun();
    QWidget::closeEvent(e);
    if (!closingProgram_) closeSelectionWindow();
}

// Sets the workbook up once for a pending exercise: window and pictures, then the check of the
// exercise and its data, then the first stage, and last the run's record. Any failure on the way
// ends the program.
void TForm2::FormActivate()
{
    trig::ExerciseState& s = session_.state;
    if (!s.SetupPending) return;
    createControls();
    // Cleared before the work starts: a message box shown below can make this window active again
    // when it closes, and that activation must not start a second set-up.
    s.SetupPending = false;
    // A file error or a refused exercise leaves no exercise to work on.
    const bool done = ui::guarded(
        [this, &s] {
            setUpWindow();
            try {
                // The check comes before setUpExerciseData(), so unsound data is refused before
                // anything is built on it. DamagedRecord is handled just below; other exceptions
                // go on to guarded(), which shows them.
                trig::requireSoundExercise(s, session_.dir);
                trig::setUpExerciseData(s, session_.dir);
            } catch (const trig::DamagedRecord& e) {
                // Nothing of the record was stored.
                ui::dialogs().message(QString::fromUtf8(e.what()));
                endProgram();
                // Leaves only the lambda, so guarded() returns true and endProgram() is not called
                // a second time below; the first stage is not opened and no run begins.
                return;
            }
            ptp_->open();
            // The run's record begins with the workbook set up.
            run_->begin();
        },
        ui::programEnds());
    if (!done) endProgram();
}

// The selection window is closed first because that sets closingProgram_; this window's
// closeEvent() then does not call leaveRun(), so a failed set-up is not left like a run.
void TForm2::endProgram()
{
    ui::endProgram(ui::kFailureStatus, [this] {
        closeSelectionWindow();
        close();
    });
}

// Puts the window into its starting state: frame state reset, the controls of later stages hidden,
// only the first tab showing, the window maximised and the pictures loaded. An exception from the
// loading escapes to guarded() in FormActivate(), and the program ends.
void TForm2::setUpWindow()
{
    trig::resetFrameState(session_.state);
    // The casts give the braced list one element type; pointers to different widget classes would
    // not compile in it.
    for (QWidget* w : {static_cast<QWidget*>(DrawGrids[0]), static_cast<QWidget*>(paintBox(7)),
                       static_cast<QWidget*>(label(5))})
        w->hide();
    for (QWidget* w : {static_cast<QWidget*>(dgMP), static_cast<QWidget*>(dgCTP), static_cast<QWidget*>(dgCrn[0]),
                       static_cast<QWidget*>(dgCrn[1]), static_cast<QWidget*>(dgCrn[2]),
                       static_cast<QWidget*>(paintBox(4)), static_cast<QWidget*>(paintBox(5)),
                       static_cast<QWidget*>(paintBox(6)), static_cast<QWidget*>(Edit1),
                       static_cast<QWidget*>(label(4))})
        w->hide();
    // Tab 0 stays visible and active, as hiding any other tab leaves the active page alone. The
    // later tabs are changed again by unlock() and endRun().
    for (int tab = 1; tab < 5; ++tab) PageControl1->setTabVisible(tab, false);
    // The origin is where the window returns to when it is restored.
    move(0, 0);
    setWindowState(windowState() | Qt::WindowMaximized);

    gui::Glyphs& g = session_.glyphs;
    const std::filesystem::path& dir = session_.dir;
    g.StarGlyphW = gui::loadCheckedGlyph(dir, "Star_w.bmp");
    g.BarGlyph = gui::loadCheckedGlyph(dir, "_.bmp");
    g.MarkGlyphsW[0] = gui::loadCheckedGlyph(dir, "sm_r_w.bmp");
    g.MarkGlyphsW[1] = gui::loadCheckedGlyph(dir, "sm_s_w.bmp");
    g.MarkGlyphsW[2] = gui::loadCheckedGlyph(dir, "sm_e_w.bmp");
    g.AndGlyph = gui::loadCheckedGlyph(dir, "&.bmp");
}

// The click handlers from here to BitBtn6Click() pass the click to the stage that owns the step.
// They use the stage pointers untested, so createControls() must have run.
void TForm2::BitBtn1Click()
{
    ptp_->BitBtn1Click();
}

void TForm2::BitBtn2Click()
{
    matrix_->BitBtn2Click();
}

void TForm2::BitBtn3Click()
{
    matrix_->BitBtn3Click();
}

void TForm2::BitBtn4Click()
{
    karnaugh_->BitBtn4Click();
}

void TForm2::BitBtn5Click()
{
    karnaugh_->BitBtn5Click();
}

void TForm2::ComboBox1Change()
{
    karnaugh_->ComboBox1Change();
}

// BitBtn6 shares its tab with BitBtn4 and BitBtn5, but its click goes to the functions stage, not
// to the Karnaugh stage.
void TForm2::BitBtn6Click()
{
    functions_->BitBtn6Click();
}

void TForm2::FormKeyUp(int key)
{
    if (key != ui::vk::F2) return;
    // f2KeyUp() picks the tab changes from the tabs visible at the moment of release, so the press
    // needs to leave no note behind.
    std::array<bool, trig::kTabCount> visible{};
    for (int i = 0; i < trig::kTabCount; ++i) visible[i] = PageControl1->isTabVisible(i);
    glanceBack(trig::f2KeyUp(visible));
}

// Applies a tab sequence for both the press and the release of F2, then tells screen readers which
// page came up. Nothing is said when no page is active or the active page stayed the same.
void TForm2::glanceBack(const trig::TabSequence& seq)
{
    ui::TabSheet* before = PageControl1->activePage();
    trig::applyTabs(*PageControl1, seq);
    ui::TabSheet* shown = PageControl1->activePage();
    if (shown == nullptr || shown == before) return;
    // Readers hear the table the glance shows; back in a table that has the
    // focus again, its focus tells them where they are.
    QString said = shown->caption();
    // Only the first three pages have a grid read out in full; for another page the caption alone
    // is announced.
    for (ui::DrawGrid* g : {dgPTP, dgMP, dgCTP})
        if (g != nullptr && g->parentWidget() == shown) {
            if (g->hasFocus()) return;
            said += QStringLiteral(": ") + ui::gridRowsText(*g);
            break;
        }
    QWidget* at = QApplication::focusWidget();
    // The announcement comes from the focused control if it belongs to this window, otherwise from
    // the page shown. The cast gives both branches the type QWidget&.
    ui::announce(at != nullptr && at->window() == this ? *at : static_cast<QWidget&>(*shown), said);
}

void TForm2::showHelpFor(trig::HelpControl control)
{
    const std::optional<int> topic = trig::helpTopicFor(control);
    if (!topic) return;
    // Stored before showHelp(), which takes no argument. A control without a topic has already
    // returned, leaving the previous topic in place.
    session_.state.HelpTopic = *topic;
    if (session_.Form3) session_.Form3->showHelp();
}

void TForm2::closeSelectionWindow()
{
    // Set before Form1 is closed, so that a closeEvent() of this window from now on skips leaving
    // the run and closing the selection window again.
    closingProgram_ = true;
    if (session_.Form1) session_.Form1->close();
}

void TForm2::BitBtn7Click()
{
    // The run has to be left here, because closeSelectionWindow() sets the flag that makes
    // closeEvent() skip it.
    leaveRun();
    closeSelectionWindow();
    close();
}

void TForm2::leaveRun()
{
    // run_ is null when the window closes before its controls were made; there is no run to leave
    // then.
    if (run_) run_->leave();
}

bool TForm2::acceptOrReport(int stage, ui::DrawGrid& grid, const trig::CheckResult& check)
{
    // stage indexes MistakeCounters unchanged, so it must be within that array; each stage's check
    // works with its own counter.
    return gui::acceptOrReport(grid, check, session_.state.MistakeCounters[stage]);
}

void TForm2::accepted(int stage)
{
    run_->accepted(stage);
}

void TForm2::unlock(int stage)
{
    // The tabs change before the stage opens its controls. Stage 2 opens the matrix, 3 the coded
    // table and 4 the Karnaugh maps; for any other number only the tabs change.
    trig::applyTabs(*PageControl1, trig::unlockStage(stage));
    if (stage == 2) matrix_->openMatrix();
    else if (stage == 3) matrix_->openCodedTable();
    else if (stage == 4) karnaugh_->enter();
}

void TForm2::endRun()
{
    // The tabs are switched before finish(); run_ has held the results page and labels 12 to 18
    // since createControls().
    trig::applyTabs(*PageControl1, trig::openResults());
    run_->finish();
}
