// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/vyibor.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QScrollArea>

#include <algorithm>

#include "app/selection.h"
#include "core/setup.h"
#include "core/text.h"
#include "help/help_topics.h"
#include "help/help_window.h"
#include "session/glyph_check.h"
#include "session/session.h"
#include "ui/application.h"
#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/pagecontrol.h"
#include "workbook/analiz.h"

namespace {

const QString kTileFont = QStringLiteral("Times New Roman");
constexpr int kNameFontPoints = 18;
constexpr int kDefaultFontPoints = 8;
// Room left under the last row of tiles when a tab scrolls.
constexpr int kBottomMargin = 10;

QWidget* tileSurface(QScrollArea*& area, ui::TabSheet* page)
{
    area = new QScrollArea(page);
    area->setFrameShape(QFrame::NoFrame);
    // The tiles take the focus, not the area around them.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* surface = new QWidget;
    surface->setAutoFillBackground(true);
    QPalette pal = surface->palette();
    pal.setColor(QPalette::Window, ui::kButtonFace);
    surface->setPalette(pal);
    area->setWidget(surface);
    area->viewport()->setAutoFillBackground(false);
    // Kept filling its page by TForm1::eventFilter: a layout would ask the
    // area for its size hint, which measures the font before the window is up.
    area->setGeometry(page->rect());
    return surface;
}

// A tile's name as screen readers say it: the letters, * for an inverted
// input, the subscript letter of a mark.
QString tileText(const trig::TTriggerInf& record)
{
    std::string text;
    const auto width = [](std::string_view s) { return 10 * static_cast<int>(s.size()); };
    int lastStar = -1;  // the star drawn again after the slash is the same one
    for (const trig::NameDrawOp& op : trig::tileNamePlan(record, width, 100)) {
        if (op.kind == trig::NameDrawOp::Kind::Text) {
            text += op.text;
        } else if (op.kind == trig::NameDrawOp::Kind::Star && op.x != lastStar) {
            text += '*';
            lastStar = op.x;
        } else if (op.kind == trig::NameDrawOp::Kind::Mark && op.mark >= 1 && op.mark <= 3) {
            text += "rse"[op.mark - 1];
        }
    }
    return QString::fromStdString(text);
}

}  // namespace

TForm1::TForm1(gui::Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QCoreApplication::translate("TForm1", "Выбор триггера"));
    move(5, 113);
    resize(797, 439);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::kButtonFace);
    setPalette(pal);

    PageControl1 = new ui::PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(rect());
    TabSheet1 = PageControl1->addPage(QCoreApplication::translate("TForm1", "Асинхронные"));
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = PageControl1->addPage(QCoreApplication::translate("TForm1", "Синхронные"));
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->setActivePage(0);
    // Shown by the first activation, once the window is up: a child shown
    // with the window makes the toolkit wait for its accessibility bus
    // before it maps the window.
    PageControl1->hide();

    TileSurfaces[0] = tileSurface(TileAreas[0], TabSheet1);
    TileSurfaces[1] = tileSurface(TileAreas[1], TabSheet2);
    TabSheet1->installEventFilter(this);
    TabSheet2->installEventFilter(this);
}

TForm1::~TForm1() = default;

bool TForm1::event(QEvent* e)
{
    // Qt activates a window again after every dialog closes: the set-up runs
    // at the first activation or show only. It is queued so the name dialog
    // does not open inside that event.
    if (ui::isActivation(*e) && !activated_)
        QMetaObject::invokeMethod(this, &TForm1::FormActivate, Qt::QueuedConnection);
    return QWidget::event(e);
}

void TForm1::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && !e->isAutoRepeat()) {
        e->accept();
        session_.state.HelpTopic = trig::kMethodTopic;
        if (session_.Form3) session_.Form3->showHelp();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool TForm1::eventFilter(QObject* watched, QEvent* e)
{
    // A tab page resized: its tile area fills it again.
    if (e->type() == QEvent::Resize) {
        for (QScrollArea* area : TileAreas)
            if (area && watched == area->parentWidget()) area->setGeometry(area->parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, e);
}

void TForm1::resizeEvent(QResizeEvent* e)
{
    PageControl1->setGeometry(rect());
    QWidget::resizeEvent(e);
}

void TForm1::closeEvent(QCloseEvent* e)
{
    // The main window: closing it, even while hidden, ends the program.
    e->accept();
    QCoreApplication::quit();
}

void TForm1::FormActivate()
{
    if (activated_) return;
    activated_ = true;
    PageControl1->show();
    // Without its catalogue or glyphs the window has nothing to offer.
    if (!ui::guarded([this] { setUp(); }, ui::programEnds())) ui::endProgram(ui::kFailureStatus);
}

void TForm1::setUp()
{
    session_.state.SetupPending = true;

    Catalogue = trig::readCatalogue(session_.dir / trig::kCatalogueFile, trig::kMaxCatalogue);

    gui::Glyphs& g = session_.glyphs;
    g.MarkGlyphs[0] = gui::loadCheckedGlyph(session_.dir, "sm_r.bmp");
    g.MarkGlyphs[1] = gui::loadCheckedGlyph(session_.dir, "sm_s.bmp");
    g.MarkGlyphs[2] = gui::loadCheckedGlyph(session_.dir, "sm_e.bmp");
    g.StarGlyph = gui::loadCheckedGlyph(session_.dir, "Star.bmp");

    // A record the set-up could not take, or whose reference tables are
    // missing, would leave the student stuck later: it gets no tile.
    const std::vector<trig::TTriggerPTP> ptp = trig::readPtpFile(session_.dir / trig::kPtpFile);
    const std::vector<trig::TTriggerBaseMP> baseMP = trig::readBaseMPFile(session_.dir / trig::kBaseMPFile);
    const trig::Playability p = trig::playability(Catalogue, catalogueCutShort(), ptp, baseMP);
    Playable = p.playable;

    createTiles();
    if (p.left.total() == 0 && Catalogue.empty()) {
        // Two empty tabs: the student may still give a name and leave.
        ui::dialogs().message(QString::fromStdString(trig::translate("Selection", trig::kNoExercises)));
    } else if (p.left.total() > 0) {
        QString text = QString::fromStdString(trig::leftOutMessage(p.left));
        const bool nothingLeft = std::find(Playable.begin(), Playable.end(), true) == Playable.end();
        if (nothingLeft) text += QLatin1Char('\r') + ui::programEnds();
        ui::dialogs().message(text);
        if (nothingLeft) {
            ui::endProgram(ui::kFailureStatus);
            return;
        }
    }

    const std::string name = trig::askStudentName(
        [] {
            const std::optional<QString> answer =
                ui::dialogs().input(QCoreApplication::translate("NameDialog", "Ввод данных"),
                                    QCoreApplication::translate("NameDialog", "Введите фамилию, имя, отчество"), QString());
            // A pasted й or ё may come decomposed; code page 1251 has the composed letter.
            return answer ? std::optional<std::string>(answer->normalized(QString::NormalizationForm_C).toStdString())
                          : std::nullopt;
        },
        [](const std::string& text) { ui::dialogs().message(QString::fromStdString(text)); });
    session_.state.StudentName = name;
}

void TForm1::createTiles()
{
    places_ = trig::layoutTiles(Catalogue, Playable);
    const std::vector<trig::TilePlace>& places = places_;
    TriggerPanels.assign(Catalogue.size(), nullptr);
    TriggerBoxes.assign(Catalogue.size(), nullptr);
    std::array<int, 2> bottom{};

    for (std::size_t n = 0; n < Catalogue.size(); ++n) {
        if (!Playable[n]) continue;
        const int number = static_cast<int>(n);
        const trig::TilePlace& place = places[n];
        const int side = place.tab == trig::kSyncTab ? 1 : 0;

        auto* panel = new ui::Panel(TileSurfaces[side]);
        panel->setObjectName(QString::fromStdString(trig::panelName(number)));
        panel->setCaption(QString());
        panel->setGeometry(place.left, place.top, place.width, trig::kTilePanelHeight);

        auto* box = new ui::PaintBox(panel);
        box->setObjectName(QString::fromStdString(trig::boxName(number)));
        box->setFont(ui::font(kTileFont, ui::pointsToPixels(kDefaultFontPoints)));
        box->setGeometry(0, 0, place.width, trig::kTileBoxHeight);
        box->onPaint = [this](ui::PaintBox& b, ui::Canvas& c) { pPaint(b, c); };
        box->onMouseDown = [this](ui::PaintBox& b, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { pDown(b); };
        box->onClick = [this](ui::PaintBox& b) { pClick(b); };
        box->onDescribe = [this, number] { return tileText(Catalogue[number]); };
        // Reached by Tab, moved between by the arrows, chosen by Enter or Space.
        box->setFocusPolicy(Qt::StrongFocus);
        box->onKeyDown = [this, number](int& key, ui::ShiftState) { tileKey(number, key); };

        TriggerPanels[n] = panel;
        TriggerBoxes[n] = box;
        panel->show();
        box->update();

        bottom[side] = std::max(bottom[side], place.top + trig::kTilePanelHeight + kBottomMargin);
    }
    // A tab with more rows than fit scrolls instead of cutting them off.
    for (int side = 0; side < 2; ++side) TileSurfaces[side]->setMinimumHeight(bottom[side]);
}

bool TForm1::catalogueCutShort() const
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(session_.dir / trig::kCatalogueFile, ec);
    return !ec && size % trig::kInfSize != 0 && size / trig::kInfSize < trig::kMaxCatalogue;
}

void TForm1::tileKey(int record, int& key)
{
    trig::TileStep step;
    switch (key) {
    case ui::vk::Left: step = trig::TileStep::Left; break;
    case ui::vk::Right: step = trig::TileStep::Right; break;
    case ui::vk::Up: step = trig::TileStep::Up; break;
    case ui::vk::Down: step = trig::TileStep::Down; break;
    case ui::vk::Home: step = trig::TileStep::First; break;
    case ui::vk::End: step = trig::TileStep::Last; break;
    default: return;
    }
    key = 0;
    const int to = trig::tileNeighbour(places_, Playable, record, step);
    if (to == record || TriggerBoxes[to] == nullptr) return;
    TriggerBoxes[to]->setFocus(Qt::TabFocusReason);
    const int side = places_[to].tab == trig::kSyncTab ? 1 : 0;
    TileAreas[side]->ensureWidgetVisible(TriggerPanels[to]);
}

int TForm1::recordOf(const QWidget& control) const
{
    const std::optional<int> n = trig::recordNumberOf(control.objectName().toStdString());
    if (!n || *n < 0 || *n >= static_cast<int>(Catalogue.size()) || !Playable[*n]) return -1;
    return *n;
}

void TForm1::pPaint(ui::PaintBox& box, ui::Canvas& canvas)
{
    const int n = recordOf(box);
    if (n < 0) return;
    canvas.setFont(kTileFont, ui::pointsToPixels(kNameFontPoints));
    canvas.setBrushColor(box.color());
    canvas.setOpaqueText(true);

    const auto width = [&canvas](std::string_view utf8) {
        return canvas.textWidth(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    };
    const gui::Glyphs& g = session_.glyphs;
    for (const trig::NameDrawOp& op : trig::tileNamePlan(Catalogue[n], width, box.width())) {
        switch (op.kind) {
        case trig::NameDrawOp::Kind::Text:
            canvas.textOut(op.x, op.y, QString::fromStdString(op.text));
            break;
        case trig::NameDrawOp::Kind::Star:
            canvas.draw(op.x, op.y, g.StarGlyph);
            break;
        case trig::NameDrawOp::Kind::Mark:
            // Marks outside 1..3 have no picture.
            if (op.mark >= 1 && op.mark <= 3) canvas.draw(op.x, op.y, g.MarkGlyphs[op.mark - 1]);
            break;
        }
    }
}

void TForm1::pDown(ui::PaintBox& box)
{
    const int n = recordOf(box);
    if (n < 0) return;
    // Stays lowered: the window is left for good once a tile is chosen.
    TriggerPanels[n]->setBevelOuter(ui::Bevel::Lowered);
}

void TForm1::pClick(ui::PaintBox& box)
{
    const int n = recordOf(box);
    if (n < 0) return;
    session_.state.SelectedTrigger = n;
    if (auto* workbook = qobject_cast<TForm2*>(session_.Form2)) workbook->nameExercise(Catalogue[static_cast<std::size_t>(n)]);
    if (session_.Form2) session_.Form2->show();
    hide();
}
