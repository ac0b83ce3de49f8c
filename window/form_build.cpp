// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Building the main window's controls: places, sizes, colours, fonts, captions and events.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>

#include "accessible_widgets.h"
#include "background_writes.h"
#include "control_captions.h"
#include "control_layout.h"
#include "control_style.h"
#include "fonts.h"
#include "form_main.h"
#include "image_control.h"
#include "main_layout.h"
#include "menu_focus.h"
#include "menu_style.h"
#include "pictures.h"
#include "recording_controller.h"
#include "save_dialogs.h"
#include "slider_bar.h"
#include "palette_colours.h"
#include "tick_relay.h"
#include "version_grid.h"

namespace protarion {
namespace {

const QColor ActiveBorderGrey(180, 180, 180);  // the desktop's active window border
const QColor Olive(128, 128, 0);
const QColor MedGray(160, 160, 164);

// A species' colour on the gauge column; the window starts with the standard palette.
QColor LabelColour(Species species) {
  const Rgb c = ColoursOf(SpeciesPalette::Standard, species).label;
  return QColor(c.red, c.green, c.blue);
}

QRect ToQRect(const PixelBox& box) { return QRect(box.left, box.top, box.width, box.height); }

template <typename T>
T* Named(T* object, const char* name) {
  object->setObjectName(QLatin1String(name));
  return object;
}

void FillBackground(QWidget* widget, QColor colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

template <typename Kind>
Kind* MakePanel(QWidget* parent, const char* name, QRect bounds) {
  auto* panel = Named(new Kind(parent), name);
  panel->setGeometry(bounds);
  return panel;
}

// A label of fixed size with centred text, or one that sizes itself to its text.
enum class Sizing { Fixed, ToText };

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect bounds, const QFont& font,
                  QColor colour, Sizing sizing) {
  auto* label = Named(new QLabel(text, parent), name);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setGeometry(bounds);
  if (sizing == Sizing::Fixed) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  } else {
    label->adjustSize();
  }
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect bounds,
                        QStyle* style) {
  auto* button = Named(new QPushButton(caption, parent), name);
  button->setStyle(style);
  button->setGeometry(bounds);
  return button;
}

Gauge* MakeGauge(QWidget* parent, const char* name, int left, QStyle* style) {
  auto* gauge = Named(new Gauge(parent), name);
  gauge->setStyle(style);
  gauge->setOrientation(Qt::Vertical);
  gauge->setTextVisible(false);
  gauge->setRange(0, 1000);
  gauge->setValue(0);
  gauge->setGeometry(left, GaugeColumn.gaugeTop, GaugeColumn.gaugeWidth, 630);
  return gauge;
}

}  // namespace

TForm_Main::TForm_Main() {
  // Before any control exists, so that Qt's accessibility meets each one as what it is.
  InstallAccessibleWidgets();
  setObjectName(QStringLiteral("Form_Main"));
  setWindowTitle(QStringLiteral("Protarion"));
  setWindowIcon(QIcon(ProgramIcon()));
  // The popup menus are windows of their own; they take the window font too.
  setAttribute(Qt::WA_WindowPropagation);
  setFont(MakeFont(QStringLiteral("@Arial Unicode MS"), 13, false));
  // Until the frame is known (FormResize), at least the inner size keeps the minimum.
  setMinimumSize(MinimumOuterSize, MinimumOuterSize);
  resize(LayoutOuterSize);  // until the frame is known
  move(232, 161);

  controlStyle_ = new ControlStyle(this);
  client_ = new QWidget(this);
  FillBackground(client_, ActiveBorderGrey);
  BuildPictureArea();
  BuildAboutPanel();
  BuildControlBar();
  BuildGaugeColumn();
  BuildMenu();
  // Over the picture area's top left corner, where no control is; shown only while a recording
  // runs. A child of the client area, so the picture area keeps its own children.
  Label_Aufnahme = Named(new QLabel(client_), "Label_Aufnahme");
  Label_Aufnahme->setStyleSheet(
      QStringLiteral("QLabel { color: rgb(255, 64, 64); background: rgba(0, 0, 0, 160); padding: 2px 6px; "
                     "font-weight: bold; }"));
  Label_Aufnahme->hide();
  notices_ = new FrameChangeNotices(this, {ProgressBar_H, ProgressBar_D, ProgressBar_He3, ProgressBar_He},
                                    {Label_H, Label_D, Label_He3, Label_He}, Panel_Bild);
  Timer1 = Named(new QTimer(this), "Timer1");  // interval 0 and stopped until the first run
  saveDialogs_ = MakeWindowSaveDialogs();
  WireRecordings();
  writes_ = std::make_unique<BackgroundWrites>(this);

  setTabOrder(Button_About_OK, StringGrid_VersionsInfo);
  setTabOrder(StringGrid_VersionsInfo, Button_H_Brennen);
  setTabOrder(Button_H_Brennen, Button_Exit);
  setTabOrder(Button_Exit, Button_Pause);
  setTabOrder(Button_Pause, ScrollBar_n);
  setTabOrder(ScrollBar_n, Button_Graph);
  setTabOrder(Button_Graph, ProgressBar_H);
  setTabOrder(ProgressBar_H, ProgressBar_D);
  setTabOrder(ProgressBar_D, ProgressBar_He3);
  setTabOrder(ProgressBar_He3, ProgressBar_He);
  setTabOrder(ProgressBar_He, Panel_Bild);
  // The picture area, made first, would otherwise take the focus when the window opens.
  Button_H_Brennen->setFocus();

  connect(SavePicture1, &QAction::triggered, this, &TForm_Main::SavePicture1Click);
  connect(CopyPicture1, &QAction::triggered, this, &TForm_Main::CopyPicture1Click);
  connect(SaveHistory1, &QAction::triggered, this, &TForm_Main::SaveHistory1Click);
  connect(RecordVideo1, &QAction::triggered, this, &TForm_Main::RecordVideo1Click);
  connect(ColourBlind1, &QAction::triggered, this, &TForm_Main::ColourBlind1Click);
  connect(Exit1, &QAction::triggered, this, &TForm_Main::Exit1Click);
  connect(Version1, &QAction::triggered, this, &TForm_Main::Version1Click);
  connect(Opt_Deutsch, &QAction::triggered, this, &TForm_Main::Opt_DeutschClick);
  connect(Opt_English, &QAction::triggered, this, &TForm_Main::Opt_EnglishClick);
  connect(Button_About_OK, &QPushButton::clicked, this, &TForm_Main::Button_About_OKClick);
  connect(Button_Exit, &QPushButton::clicked, this, &TForm_Main::Button_ExitClick);
  connect(Button_Pause, &QPushButton::clicked, this, &TForm_Main::Button_PauseClick);
  connect(Button_H_Brennen, &QPushButton::clicked, this, &TForm_Main::Button_H_BrennenClick);
  connect(Button_Graph, &QPushButton::clicked, this, &TForm_Main::Button_GraphClick);
  connect(ScrollBar_n, &QScrollBar::valueChanged, this, &TForm_Main::ScrollBar_nChange);
  // Through posted calls, so that a run started inside a tick still gets its ticks.
  new TickRelay(Timer1, [this] { Timer1Timer(); });
  // Window-wide keys, whichever control has the focus.
  connect(new QShortcut(QKeySequence(Qt::Key_F11), this), &QShortcut::activated, this,
          &TForm_Main::ToggleFullScreen);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &TForm_Main::EscapePressed);
  // Return and Enter close the About panel while the focus is in it.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* close = new QShortcut(QKeySequence(key), Panel_About);
    close->setContext(Qt::WidgetWithChildrenShortcut);
    connect(close, &QShortcut::activated, this, &TForm_Main::Button_About_OKClick);
  }

  FormCreate();
}

void TForm_Main::BuildPictureArea() {
  Panel_Bild = MakePanel<PictureArea>(client_, "Panel_Bild", QRect(0, 0, 762, 642));
  Panel_Bild->SetDescriber([this] { return DescribeRun(); });
  Panel_Bild->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel_Bild->setLineWidth(1);
  FillBackground(Panel_Bild, Olive);

  Image_Verlauf = Named(new ImageControl(106, 106, Panel_Bild), "Image_Verlauf");
  Image_Verlauf->setGeometry(0, 0, 129, 129);
  Image_Verlauf->SetStretch(true);
  Image_Verlauf->SetProportional(true);
  Image_Verlauf->GetCanvas().Bitmap() = LayoutSnapshot();
}

void TForm_Main::BuildAboutPanel() {
  Panel_About = MakePanel<AboutPanel>(client_, "Panel_About", QRect(455, 45, 345, 473));
  Panel_About->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel_About->setLineWidth(1);
  FillBackground(Panel_About, QApplication::palette().color(QPalette::Window));
  // The panel's own caption, centred; the version grid lies over it.
  auto* caption = new QLabel(QStringLiteral("Panel_About"), Panel_About);
  caption->setAlignment(Qt::AlignCenter);
  caption->setGeometry(Panel_About->rect());

  Image_TamoLogo = Named(new QLabel(Panel_About), "Image_TamoLogo");
  Image_TamoLogo->setGeometry(6, 5, 26, 33);
  Image_TamoLogo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Reduced from the large picture straight to the screen's pixels, so it stays sharp when scaled.
  const qreal ratio = devicePixelRatioF();
  QPixmap logo = AboutLogo().scaled(QSize(26, 33) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  logo.setDevicePixelRatio(ratio);
  Image_TamoLogo->setPixmap(logo);

  Label_Protarion = MakeLabel(Panel_About, "Label_Protarion", QStringLiteral("Protarion"),
                              QRect(35, 10, 101, 24), MakeFont(QStringLiteral("MS Sans Serif"), 20, true),
                              palette().color(QPalette::WindowText), Sizing::ToText);
  Button_About_OK = MakeButton(Panel_About, "Button_About_OK", QString::fromUtf8(ControlCaptions.aboutOk),
                               QRect(133, 416, 89, 33), controlStyle_);

  StringGrid_VersionsInfo = Named(new VersionGrid(17, Panel_About), "StringGrid_VersionsInfo");
  StringGrid_VersionsInfo->setGeometry(6, 43, 335, 345);
  StringGrid_VersionsInfo->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 13, true));
  StringGrid_VersionsInfo->horizontalHeader()->hide();
  StringGrid_VersionsInfo->verticalHeader()->hide();
  StringGrid_VersionsInfo->horizontalHeader()->setMinimumSectionSize(1);
  StringGrid_VersionsInfo->verticalHeader()->setMinimumSectionSize(1);
  StringGrid_VersionsInfo->horizontalHeader()->setDefaultSectionSize(165);
  StringGrid_VersionsInfo->verticalHeader()->setDefaultSectionSize(19);
  StringGrid_VersionsInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // One stop of the Tab order: Tab leaves the grid instead of walking its cells.
  StringGrid_VersionsInfo->setTabKeyNavigation(false);
  // The panel's caption lies under the grid, unseen: assistive technology skips it too.
  Panel_About->SetAccessibleChildren(
      {Image_TamoLogo, Label_Protarion, StringGrid_VersionsInfo, Button_About_OK});
  // Every cell exists from the start, so filling the grid is only setting texts.
  for (int row = 0; row < 17; ++row) {
    for (int column = 0; column < 2; ++column) {
      auto* cell = new QTableWidgetItem();
      cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      StringGrid_VersionsInfo->setItem(row, column, cell);
    }
  }
}

void TForm_Main::BuildControlBar() {
  Panel_Bttm = MakePanel<Panel>(client_, "Panel_Bttm", QRect(0, 715, 1016, BottomBarHeight));
  FillBackground(Panel_Bttm, MedGray);

  const auto caption = [](const char* text) { return QString::fromUtf8(text); };
  Button_H_Brennen = MakeButton(Panel_Bttm, "Button_H_Brennen", caption(ControlCaptions.start),
                                ToQRect(ControlBar.start), controlStyle_);
  Button_Exit = MakeButton(Panel_Bttm, "Button_Exit", caption(ControlCaptions.exit), ToQRect(ControlBar.exit),
                           controlStyle_);
  Button_Pause = MakeButton(Panel_Bttm, "Button_Pause", caption(ControlCaptions.pause),
                            ToQRect(ControlBar.pause), controlStyle_);
  Button_Graph = MakeButton(Panel_Bttm, "Button_Graph", caption(ControlCaptions.showChart),
                            ToQRect(ControlBar.graph), controlStyle_);
  Button_Graph->setEnabled(false);

  ScrollBar_n = Named(new SliderBar(Panel_Bttm), "ScrollBar_n");
  ScrollBar_n->setGeometry(ToQRect(ControlBar.slider));
  ScrollBar_n->setRange(500, 5000);
  ScrollBar_n->setSingleStep(500);
  ScrollBar_n->setPageStep(500);
  ScrollBar_n->setValue(3000);
  // Reachable with Tab, so the arrow keys, Home and End move it.
  ScrollBar_n->setFocusPolicy(Qt::StrongFocus);

  Label_n = MakeLabel(Panel_Bttm, "Label_n", caption(ControlCaptions.atomsLabel) + QStringLiteral("5000"),
                      ToQRect(ControlBar.atomsLabel),
                      MakeFont(QStringLiteral("Arial Narrow"), ControlBar.atomsLabelFontSize, true),
                      palette().color(QPalette::WindowText), Sizing::Fixed);
}

void TForm_Main::BuildGaugeColumn() {
  Panel_Rght = MakePanel<Panel>(client_, "Panel_Rght", QRect(816, 0, RightColumnWidth, 715));
  FillBackground(Panel_Rght, MedGray);

  const GaugeColumnLayout& at = GaugeColumn;
  ProgressBar_H = MakeGauge(Panel_Rght, "ProgressBar_H", at.gaugeLefts[0], controlStyle_);
  ProgressBar_D = MakeGauge(Panel_Rght, "ProgressBar_D", at.gaugeLefts[1], controlStyle_);
  ProgressBar_He3 = MakeGauge(Panel_Rght, "ProgressBar_He3", at.gaugeLefts[2], controlStyle_);
  ProgressBar_He = MakeGauge(Panel_Rght, "ProgressBar_He", at.gaugeLefts[3], controlStyle_);

  // Placed for a 715-pixel column; the layout moves them with the column's height.
  const QFont countFont = MakeFont(QStringLiteral("Arial Narrow"), at.countFontSize, true);
  const auto countBox = [&at](size_t s) {
    return QRect(at.countLefts[s], 641, at.countWidth, at.countHeight);
  };
  const QString zero = QStringLiteral("0");
  Label_H =
      MakeLabel(Panel_Rght, "Label_H", zero, countBox(0), countFont, LabelColour(Species::H), Sizing::Fixed);
  Label_D =
      MakeLabel(Panel_Rght, "Label_D", zero, countBox(1), countFont, LabelColour(Species::D), Sizing::Fixed);
  Label_He3 = MakeLabel(Panel_Rght, "Label_He3", zero, countBox(2), countFont, LabelColour(Species::He3),
                        Sizing::Fixed);
  Label_He = MakeLabel(Panel_Rght, "Label_He", zero, countBox(3), countFont, LabelColour(Species::He4),
                       Sizing::Fixed);

  const QFont captionFont = MakeFont(QStringLiteral("Arial Narrow"), at.captionFontSize, true);
  const auto captionBox = [&at](size_t s) {
    return QRect(at.captionLefts[s], 664, at.captionWidth, at.captionHeight);
  };
  const auto species = [](size_t s) { return QString::fromUtf8(ControlCaptions.species[s]); };
  Label_Wasserstoff = MakeLabel(Panel_Rght, "Label_Wasserstoff", species(0), captionBox(0), captionFont,
                                LabelColour(Species::H), Sizing::Fixed);
  Label_Deuterium = MakeLabel(Panel_Rght, "Label_Deuterium", species(1), captionBox(1), captionFont,
                              LabelColour(Species::D), Sizing::Fixed);
  Label_Helium3 = MakeLabel(Panel_Rght, "Label_Helium3", species(2), captionBox(2), captionFont,
                            LabelColour(Species::He3), Sizing::Fixed);
  Label_Helium = MakeLabel(Panel_Rght, "Label_Helium", species(3), captionBox(3), captionFont,
                           LabelColour(Species::He4), Sizing::Fixed);
  // The raised mass number in front of the He3 caption's "He".
  Label_3 = MakeLabel(Panel_Rght, "Label_3", QString::fromUtf8(ControlCaptions.massNumber),
                      QRect(at.massNumberLeft, 661, at.massNumberWidth, at.massNumberHeight),
                      MakeFont(QStringLiteral("Arial Narrow"), at.massNumberFontSize, true),
                      LabelColour(Species::He3), Sizing::ToText);
  // Each count belongs to its gauge, for assistive technology.
  const std::array<Gauge*, 4> gauges = Gauges();
  const std::array<QLabel*, 4> counts{Label_H, Label_D, Label_He3, Label_He};
  for (size_t i = 0; i < gauges.size(); ++i) counts[i]->setBuddy(gauges[i]);
}

void TForm_Main::BuildMenu() {
  MainMenu1 = Named(new QMenuBar(this), "MainMenu1");
  MainMenu1->setNativeMenuBar(false);
  // The menu has three top-level slots without caption or action, after "File", after the
  // language menu and after "Help".
  const auto addEmptySlot = [this] { MainMenu1->addAction(QString()); };

  File1 = Named(MainMenu1->addMenu(QStringLiteral("&File")), "File1");
  // Captions come with the language (FormCreate).
  SavePicture1 = Named(File1->addAction(QString()), "SavePicture1");
  SavePicture1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  CopyPicture1 = Named(File1->addAction(QString()), "CopyPicture1");
  CopyPicture1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  SaveHistory1 = Named(File1->addAction(QString()), "SaveHistory1");
  SaveHistory1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  RecordVideo1 = Named(File1->addAction(QString()), "RecordVideo1");
  RecordVideo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  N2 = Named(File1->addSeparator(), "N2");
  Exit1 = Named(File1->addAction(QIcon(ExitDoorIcon()), QStringLiteral("E&xit")), "Exit1");
  addEmptySlot();

  Sprache1 = Named(MainMenu1->addMenu(QStringLiteral("&Language")), "Sprache1");
  // This menu keeps its leading separator line above "Deutsch".
  Sprache1->setSeparatorsCollapsible(false);
  Sprache1->setStyle(new MenuStyle(Sprache1));
  N1 = Named(Sprache1->addSeparator(), "N1");
  Opt_Deutsch = Named(Sprache1->addAction(QStringLiteral("Deutsch")), "Opt_Deutsch");
  Opt_English = Named(Sprache1->addAction(QStringLiteral("English")), "Opt_English");
  auto* languages = new QActionGroup(Sprache1);
  for (QAction* item : {Opt_Deutsch, Opt_English}) {
    item->setCheckable(true);
    languages->addAction(item);
  }
  Opt_English->setEnabled(false);
  addEmptySlot();

  Help1 = Named(MainMenu1->addMenu(QStringLiteral("&Help")), "Help1");
  Help2 = Named(Help1->addAction(QIcon(HelpBookIcon()), QStringLiteral("Protarion &Hilfe")), "Help2");
  Help2->setEnabled(false);
  Version1 = Named(Help1->addAction(QIcon(InfoIcon()), QStringLiteral("Protarion &Version information")),
                   "Version1");
  addEmptySlot();

  Ansicht1 = Named(MainMenu1->addMenu(QString()), "Ansicht1");
  BuildViewMenu();
  ReturnFocusAfterMenus(MainMenu1);
}

void TForm_Main::BuildViewMenu() {
  Geschwindigkeit1 = Named(Ansicht1->addMenu(QString()), "Geschwindigkeit1");
  constexpr std::array<const char*, Speeds.size()> names{"Opt_Viertel", "Opt_Halb",     "Opt_Normal",
                                                         "Opt_Doppelt", "Opt_Vierfach", "Opt_Maximal"};
  // Captions come with the language (FormCreate).
  auto* speeds = new QActionGroup(Geschwindigkeit1);
  for (size_t i = 0; i < Speeds.size(); ++i) {
    QAction* item = Named(Geschwindigkeit1->addAction(QString()), names[i]);
    item->setCheckable(true);
    item->setChecked(Speeds[i] == Pacing.speed);
    speeds->addAction(item);
    connect(item, &QAction::triggered, this, [this, speed = Speeds[i]] { SpeedItemClick(speed); });
    SpeedItems[i] = item;
  }
  SpeedItems[static_cast<size_t>(Speed::Normal)]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));

  // One speed up or down, below the speeds, where the menu shows their keys. The window holds
  // them too, so that the keys work wherever the focus is without a menu open.
  Geschwindigkeit1->addSeparator();
  Schneller1 = Named(Geschwindigkeit1->addAction(QString()), "Schneller1");
  Schneller1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  Langsamer1 = Named(Geschwindigkeit1->addAction(QString()), "Langsamer1");
  Langsamer1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  addAction(Schneller1);
  addAction(Langsamer1);
  connect(Schneller1, &QAction::triggered, this, &TForm_Main::SchnellerClick);
  connect(Langsamer1, &QAction::triggered, this, &TForm_Main::LangsamerClick);

  Einzelbild1 = Named(Ansicht1->addAction(QString()), "Einzelbild1");
  Einzelbild1->setShortcut(QKeySequence(Qt::Key_Period));
  Einzelbild1->setEnabled(false);
  connect(Einzelbild1, &QAction::triggered, this, &TForm_Main::Einzelbild1Click);

  // After the speed items and the single frame: the palette.
  N3 = Named(Ansicht1->addSeparator(), "N3");
  ColourBlind1 = Named(Ansicht1->addAction(QString()), "ColourBlind1");
  ColourBlind1->setCheckable(true);
}

}  // namespace protarion
