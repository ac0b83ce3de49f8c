// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window as the program start leaves it: names, places, captions, colours and flags.
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include "form_fixture.h"
#include "idle_priority.h"
#include "image_control.h"
#include "sound_thread.h"

namespace protarion {
namespace {

// Checks the state that constructing TForm_Main leaves behind, mostly by reading members of a
// window that is never shown. FormTest::SetUp clears the shared flags and builds the window, so a
// flag found set here was set during construction. The priority tests need their own order: the
// environment variable goes first, then the helper thread starts, and only then is a window built
// or a file dialog opened, because those are the moments at which threads are lowered. Scheduling
// classes and the environment belong to the process or thread, not to the fixture, so they outlast
// a single test.
bool Filled(const QImage& image, QColor colour) {
  // An image without pixels passes as filled, so callers check the bitmap size as well. QColor's
  // comparison includes alpha, so a translucent pixel of the right hue still fails.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) != colour) return false;
    }
  }
  return true;
}

TEST_F(FormTest, EveryNamedComponentIsAMemberUnderItsObjectName) {
  const std::vector<std::pair<const char*, QObject*>> named{
      {"Panel_Bild", form->Panel_Bild},
      {"MainMenu1", form->MainMenu1},
      {"File1", form->File1},
      {"Exit1", form->Exit1},
      {"SavePicture1", form->SavePicture1},
      {"CopyPicture1", form->CopyPicture1},
      {"SaveHistory1", form->SaveHistory1},
      {"N2", form->N2},
      {"N3", form->N3},
      {"ColourBlind1", form->ColourBlind1},
      {"Help1", form->Help1},
      {"Version1", form->Version1},
      {"Ansicht1", form->Ansicht1},
      {"Geschwindigkeit1", form->Geschwindigkeit1},
      {"Opt_Viertel", form->SpeedItems[0]},
      {"Opt_Halb", form->SpeedItems[1]},
      {"Opt_Normal", form->SpeedItems[2]},
      {"Opt_Doppelt", form->SpeedItems[3]},
      {"Opt_Vierfach", form->SpeedItems[4]},
      {"Opt_Maximal", form->SpeedItems[5]},
      {"Einzelbild1", form->Einzelbild1},
      {"Schneller1", form->Schneller1},
      {"Langsamer1", form->Langsamer1},
      {"Sprache1", form->Sprache1},
      {"Opt_Deutsch", form->Opt_Deutsch},
      {"Opt_English", form->Opt_English},
      {"N1", form->N1},
      {"Help2", form->Help2},
      {"Panel_About", form->Panel_About},
      {"Image_TamoLogo", form->Image_TamoLogo},
      {"Button_About_OK", form->Button_About_OK},
      {"StringGrid_VersionsInfo", form->StringGrid_VersionsInfo},
      {"Label_Protarion", form->Label_Protarion},
      {"Panel_Bttm", form->Panel_Bttm},
      {"Button_H_Brennen", form->Button_H_Brennen},
      {"Button_Exit", form->Button_Exit},
      {"Panel_Rght", form->Panel_Rght},
      {"ProgressBar_H", form->ProgressBar_H},
      {"ProgressBar_D", form->ProgressBar_D},
      {"ProgressBar_He3", form->ProgressBar_He3},
      {"ProgressBar_He", form->ProgressBar_He},
      {"Label_H", form->Label_H},
      {"Label_D", form->Label_D},
      {"Label_He3", form->Label_He3},
      {"Label_He", form->Label_He},
      {"Label_Wasserstoff", form->Label_Wasserstoff},
      {"Label_Deuterium", form->Label_Deuterium},
      {"Label_Helium3", form->Label_Helium3},
      {"Label_Helium", form->Label_Helium},
      {"Label_3", form->Label_3},
      {"Button_Pause", form->Button_Pause},
      {"ScrollBar_n", form->ScrollBar_n},
      {"Label_n", form->Label_n},
      {"Button_Graph", form->Button_Graph},
      {"Timer1", form->Timer1},
      {"Image_Verlauf", form->Image_Verlauf}};
  // The indexed entries and the count have to change together: adding a named component to the
  // list means raising 56 too.
  ASSERT_EQ(named.size(), 56u);  // the layout's 39, the view menu's 11, the save and palette items
  for (const auto& [name, member] : named) {
    // Has to stop the test here: with a null member and no child of that name, the comparison
    // below would find two null pointers equal and pass.
    ASSERT_NE(member, nullptr) << name;
    // findChild searches the whole object tree below the form, so menu items, nested widgets and
    // the timer are found alike, whatever their depth.
    EXPECT_EQ(form->findChild<QObject*>(QLatin1String(name)), member) << name;
  }
}

TEST_F(FormTest, StartUpSetsFlagsLabelAndAtomImages) {
  // SetUp set this to false before building the window, so the true value comes from construction.
  EXPECT_TRUE(StopRequested);
  EXPECT_FALSE(Paused);
  EXPECT_EQ(DrawImageIndex, 0);
  EXPECT_EQ(form->pos(), QPoint(0, 0));
  EXPECT_EQ(form->Label_n->text(), "H Atome: 3000");
  // The form has not been shown, so isVisible() would be false for every child. isVisibleTo() asks
  // instead whether the panel would appear once the form does.
  EXPECT_FALSE(form->Panel_About->isVisibleTo(form.get()));
  EXPECT_EQ(form->windowTitle(), "Protarion");
  EXPECT_FALSE(form->Timer1->isActive());
  EXPECT_EQ(form->Timer1->interval(), 0);

  // Stacked in the picture area: the chart image at the bottom, the atom view over it showing
  // atom image 1, which lies on top of image 0.
  const QObjectList& stack = form->Panel_Bild->children();
  // Qt keeps child widgets in stacking order, the last one on top, so the list positions below
  // stand for bottom and top. The size is asserted first because both are indexed.
  ASSERT_EQ(stack.size(), 2);
  EXPECT_EQ(stack[0], form->Image_Verlauf);
  EXPECT_EQ(stack[1], form->AtomImageView);
  EXPECT_TRUE(form->AtomImageView->isVisibleTo(form.get()));
  EXPECT_EQ(form->AtomImageView->ShownImage(), AtomImages[1]);
  for (ImageControl* image : AtomImages) {
    EXPECT_EQ(image->GetCanvas().Bitmap().size(), QSize(760, 640));
    EXPECT_TRUE(Filled(image->GetCanvas().Bitmap(), Qt::black));
    EXPECT_FALSE(image->isHidden());
  }
  // The layout picture is painted over in red and keeps its size until the first resize.
  EXPECT_EQ(form->Image_Verlauf->GetCanvas().Bitmap().size(), QSize(106, 106));
  EXPECT_TRUE(Filled(form->Image_Verlauf->GetCanvas().Bitmap(), Qt::red));
}

// Either sign of idleness counts: the SCHED_IDLE class, or nice level 19 in another class. On
// Linux both calls take a single thread's id, so each thread is judged by itself. For a thread at
// SCHED_OTHER and nice 0 the result is false.
bool AtIdlePriority(pid_t thread) {
  // getpriority may return -1 as a real nice level, so errno is cleared beforehand to tell a value
  // from a failure. For a thread that no longer exists errno becomes non-zero and the result is
  // false.
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
  return sched_getscheduler(thread) == SCHED_IDLE || (errno == 0 && nice == 19);
}

// A thread at normal priority that waits until it is told to end, as the toolkit's own threads do.
class WaitingThread {
 public:
  // Returns only after the new thread has made its priority calls and stored its id, so Id() is
  // never 0 for a finished object and a test can inspect the thread at once.
  WaitingThread()
      : thread_([this] {
          // Started from a thread the window has lowered already, it would inherit the idle class.
          const sched_param normal{};
          // The 0 means the calling thread, and SCHED_OTHER accepts only priority 0. Class and
          // nice level are both reset because AtIdlePriority accepts either one as idle; the
          // results are not checked here, which is why the tests assert the outcome before they go
          // on.
          sched_setscheduler(0, SCHED_OTHER, &normal);
          setpriority(PRIO_PROCESS, 0, 0);
          id_ = gettid();
          std::unique_lock lock(mutex_);
          told_.notify_all();
          told_.wait(lock, [this] { return end_; });
        }) {
    std::unique_lock lock(mutex_);
    told_.wait(lock, [this] { return id_ != 0; });
  }
  // Ends the thread and waits for it, since destroying a std::thread that is still joinable
  // terminates the program.
  ~WaitingThread() {
    {
      // Setting the flag under the mutex keeps it from changing between the thread's test of end_
      // and its going to sleep, which would lose the wake-up. The scope then releases the mutex,
      // because the thread must take it again to leave its wait before join() can return.
      std::lock_guard lock(mutex_);
      end_ = true;
    }
    told_.notify_all();
    thread_.join();
  }
  pid_t Id() const { return id_; }

 private:
  std::mutex mutex_;
  // Serves both handshakes, told apart by their predicates: id_ != 0 for the start, end_ for the
  // end.
  std::condition_variable told_;
  pid_t id_ = 0;
  bool end_ = false;
  // Stays the last member: members are initialised in the order of declaration, and the thread's
  // function uses all the others as soon as it runs.
  std::thread thread_;
};

// Every thread of the process, not only the window's own: also those that run already when the
// window is built (threads started later inherit the class of the thread that starts them).
TEST_F(FormTest, StartUpLowersEveryThreadToIdlePriority) {
  // The fixture's window was built while the variable could still be set, so it is dropped and a
  // second one is built without it.
  form.reset();
  qunsetenv("PROTARION_NORMAL_PRIORITY");  // which the other tests run with
  const WaitingThread before;
  // Without this check the test could pass with nothing having been lowered, for instance if
  // resetting the priority had failed.
  ASSERT_FALSE(AtIdlePriority(before.Id())) << "no thread at normal priority to lower";
  form = std::make_unique<TForm_Main>();
  // One thread that ran before the window was built, and the thread that builds it.
  for (const pid_t thread : {before.Id(), gettid()}) {
    EXPECT_TRUE(AtIdlePriority(thread)) << "thread " << thread;
  }
}

// Qt starts the file dialog's helper thread with a priority of its own, which does not inherit the
// idle class: opening the window's file dialog lowers it, and every other thread started since.
TEST_F(FormTest, OpeningTheFileDialogLowersTheThreadsStartedSince) {
  qunsetenv("PROTARION_NORMAL_PRIORITY");  // which the other tests run with
  LowerToIdlePriority();  // as the program does at its start
  ShowAt(800, 600);
  // Started after the explicit lowering and back at normal priority by its own calls, so finding
  // it idle further down shows that opening the dialog lowered it.
  const WaitingThread later;
  ASSERT_FALSE(AtIdlePriority(later.Id())) << "no thread at normal priority to lower";
  form->SavePicture1->trigger();
  // trigger() returns while the dialog is still open, so the dialog can be looked up here and has
  // to be closed again at the end.
  auto* dialog = form->findChild<QFileDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  // Linux lists one directory per thread of the process here, named by the thread id.
  const QStringList threads = QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  EXPECT_GE(threads.size(), 3) << "the test's, the sound's and the dialog's helper at least";
  for (const QString& thread : threads) {
    // The one exemption, which the next test explains.
    if (thread.toInt() == SoundThreadId()) continue;
    EXPECT_TRUE(AtIdlePriority(thread.toInt())) << "thread " << thread.toStdString();
  }
  dialog->reject();
}

// Except the sound thread, born at normal priority before anything was lowered: its refills every
// few milliseconds must not wait for a core while anything else runs.
TEST_F(FormTest, StartUpLeavesTheSoundThreadAtNormalPriority) {
  // An id of 0 would make the scheduler calls below report on the calling thread instead of the
  // sound thread.
  ASSERT_NE(SoundThreadId(), 0) << "the test program starts the sound thread as the program does";
  form.reset();
  qunsetenv("PROTARION_NORMAL_PRIORITY");
  form = std::make_unique<TForm_Main>();
  EXPECT_EQ(sched_getscheduler(SoundThreadId()), SCHED_OTHER);
  errno = 0;
  // Not lowered to the idle nice level; it keeps whatever niceness the tests were started with.
  EXPECT_LT(getpriority(PRIO_PROCESS, static_cast<id_t>(SoundThreadId())), 19);
  // A failed getpriority returns -1, which is below 19 and would satisfy the check above; only
  // errno tells the two apart.
  EXPECT_EQ(errno, 0);
  // Shows that lowering did take place, so the sound thread was spared and not merely untouched
  // because nothing ran.
  EXPECT_TRUE(AtIdlePriority(gettid()));
}

TEST_F(FormTest, MenusStartGermanWithRadioItemsSeparatorAndEmptySlots) {
  EXPECT_EQ(form->File1->title(), "&Datei");
  EXPECT_EQ(form->Exit1->text(), "&Beenden");
  EXPECT_EQ(form->Sprache1->title(), "&Language");
  EXPECT_EQ(form->Help1->title(), "&Hilfe");
  EXPECT_EQ(form->Help2->text(), "Protarion &Hilfe");
  EXPECT_EQ(form->Version1->text(), "Protarion &Versionsinformationen");
  EXPECT_TRUE(form->Opt_Deutsch->isChecked());
  EXPECT_FALSE(form->Opt_English->isChecked());
  EXPECT_FALSE(form->Opt_English->isEnabled());
  EXPECT_FALSE(form->Help2->isEnabled());
  EXPECT_TRUE(form->Version1->isEnabled());
  EXPECT_EQ(form->Opt_Deutsch->actionGroup(), form->Opt_English->actionGroup());
  // Two items without a group would also compare equal above, and the next line dereferences the
  // group.
  ASSERT_NE(form->Opt_Deutsch->actionGroup(), nullptr);
  EXPECT_TRUE(form->Opt_Deutsch->actionGroup()->isExclusive());

  const QList<QAction*> languageItems = form->Sprache1->actions();
  ASSERT_EQ(languageItems.size(), 3);
  EXPECT_EQ(languageItems[0], form->N1);
  EXPECT_TRUE(form->N1->isSeparator());
  // A collapsing QMenu hides a separator at its beginning, and N1 is the first item here.
  EXPECT_FALSE(form->Sprache1->separatorsCollapsible());
  // High enough that its line clears the menu's frame.
  EXPECT_GE(form->Sprache1->actionGeometry(form->N1).height(), 5);
  EXPECT_EQ(form->File1->actions(), (QList<QAction*>{form->SavePicture1, form->CopyPicture1, form->SaveHistory1,
                                                     form->RecordVideo1, form->N2, form->Exit1}));
  EXPECT_TRUE(form->N2->isSeparator());
  EXPECT_EQ(form->Help1->actions(), (QList<QAction*>{form->Help2, form->Version1}));
  for (QAction* item : {form->Exit1, form->Help2, form->Version1}) EXPECT_FALSE(item->icon().isNull());

  const QList<QAction*> top = form->MainMenu1->actions();
  // Menus sit at the even positions 0, 2, 4 and 6, with the empty slots between them at 1, 3 and
  // 5.
  ASSERT_EQ(top.size(), 7);
  EXPECT_EQ(top[0], form->File1->menuAction());
  EXPECT_EQ(top[2], form->Sprache1->menuAction());
  EXPECT_EQ(top[4], form->Help1->menuAction());
  // The view menu comes after the last empty slot.
  EXPECT_EQ(top[6], form->Ansicht1->menuAction());
  for (int slot : {1, 3, 5}) {
    EXPECT_TRUE(top[slot]->text().isEmpty());
    EXPECT_EQ(top[slot]->menu(), nullptr);
  }
}

TEST_F(FormTest, EmptyMenuSlotsShowAndDoNothing) {
  ShowAt(1024, 807);
  const QList<QAction*> top = form->MainMenu1->actions();
  // Construction leaves this true, so it is cleared to make a stop requested by one of the slots
  // visible.
  StopRequested = false;
  for (int slot : {1, 3, 5}) {
    EXPECT_GT(form->MainMenu1->actionGeometry(top[slot]).width(), 0) << slot;
    top[slot]->trigger();
  }
  QApplication::processEvents();
  EXPECT_FALSE(StopRequested);
  EXPECT_FALSE(TerminationRequested);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->File1->title(), "&Datei");
}

TEST_F(FormTest, ControlBarControlsAtTheirPlacesWithCaptions) {
  struct Control {
    QWidget* widget;
    QRect bounds;
  };
  // Geometry is relative to each control's own parent. The four buttons are 86 wide, so they start
  // at 3, 91, 179 and 268, leaving gaps of 2, 2 and 3 pixels.
  for (const Control& c :
       {Control{form->Button_Exit, {3, 4, 86, 25}}, Control{form->Button_Pause, {91, 4, 86, 25}},
        Control{form->Button_H_Brennen, {179, 4, 86, 25}}, Control{form->Button_Graph, {268, 4, 86, 25}},
        Control{form->ScrollBar_n, {370, 5, 129, 22}}, Control{form->Label_n, {498, 5, 121, 23}},
        Control{form->Button_About_OK, {133, 416, 89, 33}},
        Control{form->StringGrid_VersionsInfo, {6, 43, 335, 345}},
        Control{form->Image_TamoLogo, {6, 5, 26, 33}}}) {
    EXPECT_EQ(c.widget->geometry(), c.bounds) << c.widget->objectName().toStdString();
  }
  // Only the starting place: Version1Click centres the panel anew, and an outer width of 1024
  // would give x = (1024 - 345) / 2 = 339.
  EXPECT_EQ(form->Panel_About->geometry(), QRect(455, 45, 345, 473));
  EXPECT_EQ(form->Label_Protarion->pos(), QPoint(35, 10));
  EXPECT_EQ(form->Button_Exit->text(), "E&xit");
  EXPECT_EQ(form->Button_Pause->text(), "&Pause");
  EXPECT_EQ(form->Button_H_Brennen->text(), "H &Brennen");
  EXPECT_EQ(form->Button_Graph->text(), "&Graph");
  EXPECT_FALSE(form->Button_Graph->isEnabled());
  EXPECT_TRUE(form->Button_H_Brennen->isEnabled());

  const QScrollBar* slider = form->ScrollBar_n;
  EXPECT_EQ(slider->orientation(), Qt::Horizontal);
  // Steps of 500 lead from 500 to 5000 in nine moves; the starting value 3000 is also the number
  // shown in Label_n.
  EXPECT_EQ(slider->minimum(), 500);
  EXPECT_EQ(slider->maximum(), 5000);
  EXPECT_EQ(slider->value(), 3000);
  EXPECT_EQ(slider->singleStep(), 500);
  EXPECT_EQ(slider->pageStep(), 500);

  const QFont sliderLabel = form->Label_n->font();
  EXPECT_EQ(sliderLabel.family(), "Liberation Sans Narrow");
  EXPECT_EQ(sliderLabel.pixelSize(), 20);
  EXPECT_TRUE(sliderLabel.bold());
  EXPECT_EQ(form->font().family(), "Liberation Sans");
  EXPECT_EQ(form->font().pixelSize(), 13);
  EXPECT_EQ(form->Button_Exit->font().pixelSize(), 13);
}

TEST_F(FormTest, AboutPanelGridHasSeventeenFixedRowsOfTwoReadOnlyCells) {
  const QTableWidget* grid = form->StringGrid_VersionsInfo;
  EXPECT_EQ(grid->rowCount(), 17);
  EXPECT_EQ(grid->columnCount(), 2);
  EXPECT_TRUE(grid->horizontalHeader()->isHidden());
  EXPECT_TRUE(grid->verticalHeader()->isHidden());
  // Two columns of 165 take 330 of the grid's 335 pixels, and 17 rows of 19 take 323 of its 345.
  EXPECT_EQ(grid->columnWidth(0), 165);
  EXPECT_EQ(grid->columnWidth(1), 165);
  EXPECT_EQ(grid->rowHeight(0), 19);
  EXPECT_EQ(grid->rowHeight(16), 19);
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  // QTableWidget returns null for a cell that was never given an item, so the last cell is
  // asserted before its flags are read.
  ASSERT_NE(grid->item(16, 1), nullptr);
  EXPECT_FALSE(grid->item(16, 1)->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(grid->font().pixelSize(), 13);
  EXPECT_TRUE(grid->font().bold());
  EXPECT_EQ(form->Label_Protarion->text(), "Protarion");
  EXPECT_EQ(form->Label_Protarion->font().pixelSize(), 20);
  ASSERT_FALSE(form->Image_TamoLogo->pixmap().isNull());
  // The logo's label is 26 x 33: the picture takes the full height and may be narrower than the
  // label.
  EXPECT_LE(form->Image_TamoLogo->pixmap().width(), 26);
  EXPECT_EQ(form->Image_TamoLogo->pixmap().height(), 33);
}

TEST_F(FormTest, PanelsAndGaugeColumnInTheirColours) {
  // Reads the palette's colour, not painted pixels, so the window need not be shown.
  const auto background = [](const QWidget* w) { return w->palette().color(QPalette::Window); };
  EXPECT_EQ(background(form->Panel_Bild), QColor(128, 128, 0));
  EXPECT_EQ(background(form->Panel_Bttm), QColor(160, 160, 164));
  EXPECT_EQ(background(form->Panel_Rght), QColor(160, 160, 164));
  EXPECT_EQ(form->Panel_Bild->frameStyle(), QFrame::Panel | QFrame::Sunken);
  EXPECT_EQ(form->Panel_Bild->lineWidth(), 1);
  EXPECT_EQ(form->Panel_About->frameStyle(), QFrame::Panel | QFrame::Raised);

  struct Gauge {
    QProgressBar* bar;
    QLabel* count;
    QLabel* caption;
    QColor colour;
  };
  // Ties each bar to its count and caption, which share one text colour; the bar's own colour is
  // not checked.
  for (const Gauge& g :
       {Gauge{form->ProgressBar_H, form->Label_H, form->Label_Wasserstoff, QColor(255, 0, 0)},
        Gauge{form->ProgressBar_D, form->Label_D, form->Label_Deuterium, QColor(255, 255, 255)},
        Gauge{form->ProgressBar_He3, form->Label_He3, form->Label_Helium3, QColor(0, 128, 0)},
        Gauge{form->ProgressBar_He, form->Label_He, form->Label_Helium, QColor(255, 255, 0)}}) {
    EXPECT_EQ(g.bar->orientation(), Qt::Vertical);
    EXPECT_FALSE(g.bar->isTextVisible());
    EXPECT_EQ(g.bar->minimum(), 0);
    EXPECT_EQ(g.bar->maximum(), 1000);
    EXPECT_EQ(g.bar->value(), 0);
    EXPECT_EQ(g.count->text(), "0");
    EXPECT_EQ(g.count->palette().color(QPalette::WindowText), g.colour);
    EXPECT_EQ(g.caption->palette().color(QPalette::WindowText), g.colour);
    EXPECT_EQ(g.count->font().pixelSize(), 22);
    EXPECT_EQ(g.caption->font().pixelSize(), 25);
  }
  EXPECT_EQ(form->Label_Helium3->text(), "He");
  EXPECT_EQ(form->Label_Helium->text(), "He");
  // The mass number is a label of its own: at x = 108 it starts 7 pixels left of the "He" at 115
  // and has the same green.
  EXPECT_EQ(form->Label_3->text(), "3");
  EXPECT_EQ(form->Label_3->palette().color(QPalette::WindowText), QColor(0, 128, 0));
  EXPECT_EQ(form->ProgressBar_He->x(), 160);
  EXPECT_EQ(form->Label_He->x(), 157);
  EXPECT_EQ(form->Label_Helium3->x(), 115);
  EXPECT_EQ(form->Label_3->x(), 108);
}

}  // namespace
}  // namespace protarion
