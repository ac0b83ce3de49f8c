// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starting without any display: the program and the start command say how to run under Xvfb.
#include "application_setup.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace protarion {
namespace {

// Both the fixture and WithoutDisplay() go through this list, so a name added here is cleared in
// the test process and in the started programs alike.
const char* const DisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

class DisplayEnvironment : public testing::Test {
 protected:
  void SetUp() override {
    // qgetenv gives a null array for a variable that is not set and an empty, non-null one for a
    // variable set to nothing. TearDown needs that difference, and the values have to be read
    // before the next loop removes them.
    for (const char* name : DisplayVariables) saved_.emplace_back(name, qgetenv(name));
    for (const char* name : DisplayVariables) qunsetenv(name);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      // Writing a null value back would leave the variable set but empty, a different state from
      // the one found.
      if (value.isNull()) {
        qunsetenv(name);
      } else {
        qputenv(name, value);
      }
    }
  }

 private:
  std::vector<std::pair<const char*, QByteArray>> saved_;
};

TEST_F(DisplayEnvironment, AnyDisplayVariableIsEnough) {
  for (const char* name : DisplayVariables) {
    qputenv(name, "x");
    EXPECT_FALSE(MissingDisplayMessage().has_value()) << name;
    // Removed again so that each round has a single variable set; otherwise the first would answer
    // for the later ones.
    qunsetenv(name);
  }
  // Set but empty names no display.
  qputenv("DISPLAY", "");
  const auto message = MissingDisplayMessage();
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find("xvfb-run"), std::string::npos);
  EXPECT_EQ(message->find('\n'), std::string::npos);
}

// Works on a copy, so the test process keeps its own variables and the child still inherits all
// the others.
QProcessEnvironment WithoutDisplay() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : DisplayVariables) environment.remove(QLatin1String(name));
  return environment;
}

struct Started {
  int exitCode;
  QString output;
};

// Waits up to 60 s; a timeout is recorded as a failure, but the function still returns. Standard
// error comes first in the output, whatever order the child wrote in.
Started StartWithoutDisplay(const QString& program) {
  QProcess process;
  process.setProcessEnvironment(WithoutDisplay());
  process.start(program, {});
  EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
  return {process.exitCode(),
          QString::fromUtf8(process.readAllStandardError() + process.readAllStandardOutput())};
}

TEST(StartWithoutDisplay, ProgramSaysSoInOneLineAndFails) {
  const Started started = StartWithoutDisplay(QStringLiteral(PROTARION_EXECUTABLE));
  EXPECT_NE(started.exitCode, 0);
  EXPECT_TRUE(started.output.contains("xvfb-run"));
  EXPECT_EQ(started.output.count('\n'), 1) << started.output.toStdString();
}

TEST(StartWithoutDisplay, StartCommandSaysSoBeforeBuilding) {
  const Started started = StartWithoutDisplay(QStringLiteral(PROTARION_START_SCRIPT));
  EXPECT_NE(started.exitCode, 0);
  EXPECT_TRUE(started.output.contains("xvfb-run ./scripts/start.sh"));
  // The newline is counted over both streams, so a single line of build output would already fail
  // this.
  EXPECT_EQ(started.output.count('\n'), 1) << started.output.toStdString();
}

// The installed desktop entry carries this name; Wayland finds the window's icon and name by it.
TEST(ApplicationSetup, NamesTheInstalledDesktopEntry) {
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(PROTARION_APP_ID));
}

}  // namespace
}  // namespace protarion
