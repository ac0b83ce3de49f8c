// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How finished frames reach the screen: one paint of the finished image per frame through the atom
// view, nothing repainted beneath it, and the chart seen while the chart view hides both images.
#include <QPushButton>

#include "atom_view.h"
#include "form_fixture.h"
#include "reaction_effects.h"
#include "run.h"

namespace protarion {
namespace {

class NoEffects final : public ReactionEffects {
 public:
  void PlayReactionSound(std::string_view) override {}
  void DrawReactionStar(double, double, int32_t) override {}
  void Delay(int64_t) override {}
  void StopAllSounds() override {}
};

uint64_t AtomPaints() { return AtomImages[0]->PaintCount() + AtomImages[1]->PaintCount(); }

TEST_F(FormTest, EachFrameIsPaintedOnceFromItsImageAndNothingBeneathIsRepainted) {
  ShowAt(1024, 807);
  SeedRun(500);
  NoEffects effects;
  struct Step {
    const char* caption;
    bool atomsSeen;
  };
  // Atoms, chart, chart, atoms again: the first frame after the switch back is seen at once.
  for (const Step& step : {Step{"&Graph", true}, Step{"&Graph", true}, Step{"&Atome", false},
                           Step{"&Atome", false}, Step{"&Graph", true}, Step{"&Graph", true}}) {
    form->Button_Graph->setText(QString::fromUtf8(step.caption));
    QApplication::processEvents();
    const uint64_t chartPaints = form->Image_Verlauf->PaintCount();
    const uint64_t atomPaints = AtomPaints();
    const int finished = DrawImageIndex;
    MakeWindowFrame(*form, effects);
    QApplication::processEvents();
    SCOPED_TRACE(step.caption);
    EXPECT_EQ(form->AtomImageView->isVisible(), step.atomsSeen);
    if (!step.atomsSeen) {
      EXPECT_EQ(form->AtomImageView->ShownImage(), nullptr);
      EXPECT_EQ(AtomPaints(), atomPaints);
      continue;
    }
    EXPECT_EQ(form->AtomImageView->ShownImage(), AtomImages[finished]);
    EXPECT_EQ(AtomImages[finished]->PaintCount(), atomPaints - AtomImages[1 - finished]->PaintCount() + 1);
    EXPECT_EQ(AtomPaints(), atomPaints + 1);
    EXPECT_EQ(form->Image_Verlauf->PaintCount(), chartPaints);
  }
  // What the view shows is the finished bitmap itself.
  const QImage shown = form->AtomImageView->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, AtomImages[1 - DrawImageIndex]->GetCanvas().Bitmap());
}

}  // namespace
}  // namespace protarion
