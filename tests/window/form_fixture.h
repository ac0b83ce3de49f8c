#pragma once
// A freshly built main window with the shared run state as the program start leaves it.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "form_main.h"
#include "frame_pacing.h"
#include "run_state.h"
#include "termination.h"

namespace protarion {

class FormTest : public testing::Test {
 protected:
  void SetUp() override {
    StopRequested = false;
    Paused = false;
    DrawImageIndex = 0;
    TerminationRequested = false;
    Pacing = {};
    form = std::make_unique<TForm_Main>();
  }
  void TearDown() override {
    form.reset();
    QApplication::processEvents();
    Pacing = {};
  }

  // Shows the window at a given inner size and lets the resulting resizes run.
  void ShowAt(int width, int height) {
    form->show();
    form->resize(width, height);
    QApplication::processEvents();
  }

  std::unique_ptr<TForm_Main> form;
};

}  // namespace protarion
