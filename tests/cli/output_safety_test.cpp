// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The runner never loses or scatters data: outputs that would overwrite each other are refused,
// --png makes only its own folder and takes it back on failure, and a failing write is reported
// once with its reason.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "run_sim.h"
#include "temp_folder_test.h"

namespace protarion {
namespace {

namespace fs = std::filesystem;

using testing::FileSizeLimit;
using testing::Outcome;
using testing::RunSim;

// Runs protarion-sim in the test process through RunSim and judges it by exit status, by the text
// on its error stream and by what the test's temporary folder holds afterwards. LineCount counts
// newlines, so a count of one means a single finished line of message. Entries takes a listing
// before a run to compare with the one after it. Many cases provoke a failure on purpose, through
// clashing names, links that lead nowhere, a full device or a file size limit, and then check that
// files and folders are as they should be.
int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Directory iterators give entries in no fixed order, so the names are sorted to make two listings
// comparable. Only names are listed: a file cut short or rewritten in place looks unchanged here,
// and its contents need a check of their own.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) names.push_back(entry.path().string());
  std::sort(names.begin(), names.end());
  return names;
}

using OutputSafety = testing::TempFolderTest;

TEST_F(OutputSafety, OutputsThatAreOneFileAreRefusedBeforeAnythingIsWritten) {
  std::ofstream(At("old.csv")) << "old";
  // The target is relative, and a link's target is resolved from the folder the link lies in, so
  // it finds old.csv whatever the working directory is.
  fs::create_symlink("old.csv", dir / "link.csv");
  fs::create_symlink("s.csv", dir / "dangling.csv");  // a write through it makes s.csv
  // A hard link has no target to resolve: hard.csv and old.csv stay two different paths however
  // they are cleaned up. Only the identity of the file behind them shows that they are one.
  fs::create_hard_link(dir / "old.csv", dir / "hard.csv");
  fs::create_directory(dir / "frames");
  fs::create_directory(dir / "sub");
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  // The first cases spell one path in several ways or reach one file through links; the last three
  // aim an output at a picture the same run would write. In the very last one the folder does not
  // exist yet, so the clash has to be found without making it.
  const std::vector<Case> cases = {
      {{"--state", At("s.csv"), "--events", At("s.csv")}, "--state and --events"},
      {{"--state", At("s.csv"), "--events", At("sub/../s.csv")}, "--state and --events"},
      {{"--state", At("s.csv"), "--chart", dir.string() + "//./s.csv"}, "--state and --chart"},
      {{"--events", At("old.csv"), "--chart", At("link.csv")}, "--events and --chart"},
      {{"--state", At("hard.csv"), "--events", At("old.csv")}, "--state and --events"},
      {{"--state", At("s.csv"), "--events", At("dangling.csv")}, "--state and --events"},
      {{"--png", At("frames"), "--state", At("frames/frame-000002.png")}, "--state"},
      {{"--png", At("frames/"), "--every", "2", "--chart", At("sub/../frames/frame-000004.png")}, "--chart"},
      {{"--png", At("new"), "--events", At("new/frame-000001.png")}, "--events"},
  };
  // Taken once, before the loop: a file left by one case also shows in the cases after it.
  const std::vector<std::string> before = Entries(dir);
  for (const Case& c : cases) {
    // Two runs of two frames are numbered on as 1 to 4, so frame-000004.png is a picture of the
    // second run. It clashes only if the check counts through both runs.
    std::vector<std::string> args = {"--atoms", "10", "--frames", "2", "--runs", "2"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(::testing::PrintToString(args));
    const Outcome o = RunSim(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_TRUE(o.out.empty());
    EXPECT_EQ(LineCount(o.err), 1) << o.err;
    EXPECT_NE(o.err.find(c.named), std::string::npos) << o.err;
    EXPECT_EQ(Entries(dir), before);
  }
  // The listing shows that old.csv still exists, but only its contents show that it was not opened
  // for writing and emptied.
  std::ifstream old(At("old.csv"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");
}

// As a shell redirection does: a link leads the output to its file, made when missing; the link
// itself stays.
TEST_F(OutputSafety, AnOutputThroughALinkIsWrittenToWhereTheLinkLeads) {
  fs::create_directory(dir / "sub");
  fs::create_symlink("new.csv", dir / "dangling.csv");
  fs::create_symlink("dangling.csv", dir / "chain.csv");
  // Resolved from sub, where the link lies, this leads to sub-target.csv in the test folder.
  // Resolved from the test folder or the working directory it would lead somewhere else.
  fs::create_symlink("../sub-target.csv", dir / "sub" / "up.csv");
  fs::create_symlink("missing/x.csv", dir / "nowhere.csv");
  fs::create_symlink("loop-b.csv", dir / "loop-a.csv");
  fs::create_symlink("loop-a.csv", dir / "loop-b.csv");
  struct Case {
    std::string link, target;  // target empty: the write fails
    std::string reason;
  };
  const Case cases[] = {
      {"dangling.csv", "new.csv", ""},
      {"chain.csv", "new.csv", ""},
      {"sub/up.csv", "sub-target.csv", ""},
      {"nowhere.csv", "", "No such file or directory"},
      {"loop-a.csv", "", "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // The chain case has the same target as the case before it, which has just made new.csv.
    // Without the removal, chain.csv would no longer lead to a missing file. Removing a file that
    // is not there is no error.
    fs::remove(dir / "new.csv");
    const Outcome o = RunSim({"--atoms", "10", "--frames", "1", "--events", At(c.link)});
    // is_symlink looks at the link itself and does not follow it, so it also holds for the links
    // that lead nowhere or in a circle.
    EXPECT_TRUE(fs::is_symlink(dir / c.link));
    if (c.target.empty()) {
      EXPECT_EQ(o.status, 2);
      EXPECT_EQ(LineCount(o.err), 1) << o.err;
      EXPECT_NE(o.err.find(c.reason), std::string::npos) << o.err;
      continue;
    }
    EXPECT_EQ(o.status, 0) << o.err;
    std::ifstream written(At(c.target));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "run,frame,effect,a,b,c\n");
  }
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A replaced file keeps who may read it; a new one gets what the umask allows.
TEST_F(OutputSafety, AReplacedFileKeepsItsPermissionsAndGroup) {
  // A user who is not root can only be sure of giving their own group, which a new file would
  // normally get anyway, so the group check tells most when run as root. The number needs no entry
  // in the group database.
  const gid_t otherGroup = getegid() == 0 ? 4321 : getegid();  // a group the user may give, as root any
  struct Case {
    const char* name;
    std::optional<mode_t> before;  // none: the file is new
    mode_t umask, after;
  };
  // New files start from 0666 less the umask: 022 gives 0644 and 077 gives 0600. Replaced files
  // ignore the umask, so 0640 stays 0640 under 077, while 06755 loses its 06000 and ends as 0755.
  const Case cases[] = {
      {"private", 0600, 022, 0600},
      {"group-readable", 0640, 077, 0640},
      {"read-only", 0444, 022, 0444},
      {"set-id bits dropped", 06755, 022, 0755},
      {"new under 022", std::nullopt, 022, 0644},
      {"new under 077", std::nullopt, 077, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = At(std::string(c.name) + ".csv");
    if (c.before) {
      std::ofstream(path) << "old";
      // The owner stays as it is, which -1 asks for. chown comes before chmod because a change of
      // group can clear the set-id bits, and the 06755 case would then start without them.
      ASSERT_EQ(chown(path.c_str(), static_cast<uid_t>(-1), otherGroup), 0);
      ASSERT_EQ(chmod(path.c_str(), *c.before), 0);
    }
    // The umask belongs to the whole process, and the runner works inside it. It is put back
    // before the first ASSERT after the run, which could leave the test early.
    const mode_t saved = umask(c.umask);
    const Outcome o = RunSim({"--atoms", "10", "--frames", "0", "--state", path});
    umask(saved);
    ASSERT_EQ(o.status, 0) << o.err;
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.after) << std::oct << (info.st_mode & 07777);
    if (c.before) {
      EXPECT_EQ(info.st_gid, otherGroup);
    }
  }
}

TEST_F(OutputSafety, OutputsBesideFramesThatAreNotWrittenAreAllowed) {
  // Frames 1..4 through both runs, every second one: 2 and 4 are written, 1 and 6 are not.
  fs::create_directory(dir / "frames");
  // The events file has the name of a written frame but lies one folder higher, so a check by file
  // name alone would wrongly refuse it.
  const Outcome allowed = RunSim({"--atoms", "10", "--frames", "2", "--runs", "2", "--png", At("frames"),
                                  "--every", "2", "--state", At("frames/frame-000001.png"), "--chart",
                                  At("frames/frame-000006.png"), "--events", At("frame-000002.png")});
  ASSERT_EQ(allowed.status, 0) << allowed.err;
  for (const char* name : {"frames/frame-000001.png", "frames/frame-000002.png", "frames/frame-000004.png",
                           "frames/frame-000006.png", "frame-000002.png"}) {
    EXPECT_TRUE(fs::is_regular_file(dir / name)) << name;
  }
}

TEST_F(OutputSafety, PngMakesOnlyTheLastFolderAndTakesItBackWhenTheRunFails) {
  const std::vector<std::string> small = {"--atoms", "10", "--frames", "2",
                                          "--width", "20", "--height", "20"};
  const auto run = [&](std::vector<std::string> more) {
    std::vector<std::string> args = small;
    args.insert(args.end(), more.begin(), more.end());
    return RunSim(args);
  };

  // Two levels are missing here. Only the last may be made, so a mistyped parent is an error and
  // no new tree of folders appears.
  const Outcome typo = run({"--png", At("missing/frames")});
  EXPECT_EQ(typo.status, 2);
  EXPECT_EQ(typo.err, "protarion-sim: --png cannot make the folder '" + At("missing/frames") +
                          "': No such file or directory\n");
  EXPECT_TRUE(fs::is_empty(dir));

  // The chart cannot be written after the last frame: the run fails and its folder goes again.
  const Outcome failed = run({"--png", At("frames"), "--chart", "/dev/full"});
  // /dev/full can be opened, but writing to it fails with no space left. The failure thus comes
  // late, when the folder and its frames already exist and have to be taken back.
  EXPECT_EQ(failed.status, 2);
  EXPECT_EQ(LineCount(failed.err), 1) << failed.err;
  EXPECT_TRUE(fs::is_empty(dir));

  // A folder that was there before keeps what it held and what the run wrote.
  fs::create_directory(dir / "kept");
  std::ofstream(At("kept/notes.txt")) << "mine";
  EXPECT_EQ(run({"--png", At("kept"), "--chart", "/dev/full"}).status, 2);
  EXPECT_TRUE(fs::exists(dir / "kept" / "notes.txt"));
  EXPECT_TRUE(fs::exists(dir / "kept" / "frame-000002.png"));

  // The same name the failed run used: after a run that succeeds, the folder and its pictures
  // stay.
  const Outcome made = run({"--png", At("frames")});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(fs::exists(dir / "frames" / "frame-000002.png"));
}

// Catches what Qt says meanwhile: a second line on the standard error.
class QtMessages {
 public:
  // The collected text is static and outlives the object, so it is cleared here to keep messages
  // of an earlier test out.
  QtMessages() { previous_ = qInstallMessageHandler(&Note), text().clear(); }
  ~QtMessages() { qInstallMessageHandler(previous_); }
  // Qt takes a plain function as its handler, with no object to go with it, so the text has to be
  // reachable without one.
  static std::string& text() {
    static std::string said;
    return said;
  }

 private:
  static void Note(QtMsgType, const QMessageLogContext&, const QString& message) {
    text() += message.toStdString() + "\n";
  }
  QtMessageHandler previous_;
};

TEST_F(OutputSafety, AFailingFrameWriteIsOneLineNamingTheFileAndTheReason) {
  QtMessages qt;
  Outcome o;
  {
    // The block ends the limit's scope before the checks. 4096 bytes are too few for a picture of
    // 2000 atoms, so the write fails partway through the frame.
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.Active());
    o = RunSim({"--atoms", "2000", "--frames", "1", "--png", dir.string()});
  }
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "protarion-sim: --png cannot write '" + At("frame-000001.png") + "': File too large\n");
  // Qt's messages do not pass through the stream RunSim catches, so an extra line from Qt would be
  // missed by the comparison above.
  EXPECT_EQ(QtMessages::text(), "");
  EXPECT_TRUE(fs::is_empty(dir)) << "no partial frame is left";
}

TEST_F(OutputSafety, PicturesNeedAWorldOfThreeByThreeOrMore) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--width", "2", "--png", dir.string()},
           {"--height", "1", "--png", dir.string()},
           {"--width", "1", "--height", "1", "--chart", At("c.png")},
           {"--height", "2", "--chart", At("c.png")},
       }) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const Outcome o = RunSim(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(LineCount(o.err), 1);
    // The last two arguments are the picture option and its path, so size() - 2 is the option's
    // name: with four arguments index 2, --png in the first case. The message has to name the
    // option that needs the larger world.
    EXPECT_NE(o.err.find(args[args.size() - 2]), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("3 or more"), std::string::npos) << o.err;
  }
  EXPECT_TRUE(fs::is_empty(dir));
  // A picture is two smaller than the world each way, as 320 x 240 gives 318 x 238. A world of 3 x
  // 3 thus gives a single pixel, and a side of 2 would leave none.
  const Outcome smallest = RunSim({"--atoms", "50", "--frames", "1", "--width", "3", "--height", "3", "--png",
                                   dir.string(), "--chart", At("c.png")});
  EXPECT_EQ(smallest.status, 0) << smallest.err;
  EXPECT_TRUE(fs::exists(dir / "frame-000001.png"));
}

}  // namespace
}  // namespace protarion
