// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_sim.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "frame.h"
#include "german_locale.h"
#include "particle_store.h"
#include "random_source.h"
#include "reaction_effects.h"
#include "sim_options.h"
#include "temp_folder_test.h"

namespace protarion {
namespace {

namespace fs = std::filesystem;

using testing::Outcome;
using testing::RunSim;

// Checks the protarion-sim command line from its arguments to its streams, files and exit status.
// Most tests call RunSim in this process; the signal and locale tests start the built executable
// instead, as a signal ends a whole process and the locale comes from its environment. Two tests
// then repeat the run with the simulation library and compare the numbers. The library's state is
// global and RunSim has just used it, so they call ResetSimulation, set the world's size and,
// where needed, the seed, and only then call SeedRun. Lines and ReadFile turn output into text
// that can be compared.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A newline at the end adds no empty line: "a\nb\n" and "a\nb" both give two, so a test that
  // cares about the last newline must look for it itself.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  // A file that cannot be opened reads as empty text, so a missing output shows up as a failed
  // comparison.
  s << in.rdbuf();
  return s.str();
}

using SimRunnerTest = testing::TempFolderTest;

struct BadCase {
  std::vector<std::string> args;
  std::string named;  // what the message must name
};

TEST_F(SimRunnerTest, BadInputGetsOneLineNamingTheOptionAndStatusTwo) {
  // Numbers are read strictly: a leading space, a plus sign or trailing letters are refused.
  // Several values are one past a limit, such as 5001 atoms, seed 4294967296 (2 to the 32nd) and
  // 9223372036854775808 frames (2 to the 63rd). After "--" even --frames is a stray argument.
  // Palette names must match in case.
  const std::vector<BadCase> cases = {
      {{"--atoms"}, "--atoms"},
      {{"--atoms", "abc"}, "--atoms"},
      {{"--atoms", "5001"}, "--atoms"},
      {{"--atoms", "-1"}, "--atoms"},
      {{"--atoms", "12x"}, "--atoms"},
      {{"--atoms", " 12"}, "--atoms"},
      {{"--atoms", "+12"}, "--atoms"},
      {{"--atoms", ""}, "--atoms"},
      {{"--width", "0"}, "--width"},
      {{"--width", "100001"}, "--width"},
      {{"--height", "99999999999999999999"}, "--height"},
      {{"--height", "1.5"}, "--height"},
      {{"--frames", "-1"}, "--frames"},
      {{"--frames", "9223372036854775808"}, "--frames"},
      {{"--runs", "0"}, "--runs"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--state"}, "--state"},
      {{"--events", ""}, "--events"},
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--frames", "2", "-frames"}, "-frames"},
      {{"--state", "/nonexistent-folder/state.csv"}, "--state"},
      {{"--events", "/tmp"}, "--events"},
      {{"--frames=x"}, "--frames"},
      {{"--bogus=1"}, "--bogus"},
      {{"--help=yes"}, "--help"},
      {{"--", "stray"}, "stray"},
      {{"--frames", "2", "--", "--frames", "3"}, "--frames"},
      {{"--palette"}, "--palette"},
      {{"--palette", "pink"}, "--palette"},
      {{"--palette", "Projector"}, "--palette"},
      {{"--palette=colour-blind-projector"}, "--palette"},
      {{"--calm-stars=1"}, "--calm-stars"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Outcome o = RunSim(c.args);
    EXPECT_EQ(o.status, 2);
    // This also holds for the cases that fail on opening a file, so the CSV header must not be
    // printed before the output files are known to open.
    EXPECT_TRUE(o.out.empty());
    // Must stop here on failure, because back() on an empty message is undefined. Lines drops the
    // final newline, which is why it is checked apart.
    ASSERT_EQ(Lines(o.err).size(), 1u);
    EXPECT_EQ(o.err.back(), '\n');
    EXPECT_NE(o.err.find(c.named), std::string::npos) << o.err;
  }
}

TEST_F(SimRunnerTest, AFailingOutputFileLeavesNoFileBehind) {
  const fs::path events = dir / "events.csv";
  const fs::path state = dir / "state.csv";
  {
    // The block closes the stream, so the old contents are in the file before the run.
    std::ofstream old(state);
    old << "old";
  }
  // The events file could be written, but the folder for the state file does not exist. The run
  // has to take back what it began for the first output when the second fails.
  const Outcome o = RunSim({"--frames", "3", "--events", events, "--state", dir / "missing" / "s.csv"});
  EXPECT_EQ(o.status, 2);
  EXPECT_FALSE(fs::exists(events));
  // Counts every entry in the folder, so a temporary under some other name would be noticed too.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);  // only the old file
  // Here the options themselves are refused, and the file that --state names must keep its
  // contents.
  const Outcome bad = RunSim({"--state", state, "--runs", "0"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(ReadFile(state), "old");
}

// Output names that are not plain files keep what they are: a FIFO (as /dev/null, a device,
// would) is written to, not replaced by a file; a symbolic link still leads to the new contents.
TEST_F(SimRunnerTest, PipesAndLinksAreWrittenThroughNotReplaced) {
  const fs::path fifo = dir / "state.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Held open for reading, so the runner's write end opens at once; ten atoms fit the pipe buffer.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const fs::path real = dir / "real.csv";
  const fs::path link = dir / "link.csv";
  std::ofstream(real) << "old";
  // The link holds a bare file name, which is resolved from the link's own folder.
  fs::create_symlink(real.filename(), link);

  // With no frames the events file is just its header, and the state is the particles as seeded.
  const Outcome o = RunSim({"--atoms", "10", "--frames", "0", "--state", fifo, "--events", link});
  EXPECT_EQ(o.status, 0) << o.err;
  std::string piped(4096, '\0');
  // The run is over, but the bytes stay in the pipe as long as this end is open.
  const ssize_t got = read(reader, piped.data(), piped.size());
  close(reader);
  // A failed read gives -1, which as a size would be huge; taken as 0 it leaves empty text, and
  // the prefix check fails.
  piped.resize(got > 0 ? static_cast<size_t>(got) : 0);
  EXPECT_TRUE(fs::is_fifo(fifo));
  // rfind from position 0 can match only at the start, which makes it a prefix test.
  EXPECT_EQ(piped.rfind("species,slot,x,vx,y,vy\nH,1,", 0), 0u) << piped;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(real), "run,frame,effect,a,b,c\n");
  // The three entries are the FIFO, the real file and the link.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 3);  // no temporary left
}

// The executable cut short by a signal leaves neither its output files nor their temporaries.
TEST_F(SimRunnerTest, ARunEndedBySignalLeavesNoFileBehind) {
  for (const int signal : {SIGTERM, SIGINT, SIGPIPE}) {
    SCOPED_TRACE(strsignal(signal));
    int pipeEnds[2];
    // The copy that dup2 makes as standard output does not inherit close-on-exec, while both
    // original ends close in the child. If the child kept the reading end, its writes would not
    // raise SIGPIPE once the test closes its own.
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);  // the child keeps only its standard output
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string state = dir / "state.csv";
    const std::string events = dir / "events.csv";
    // The run is far too long to end by itself within the test. The list must end in a null
    // pointer, and the two path strings must outlive the spawn, as only their pointers are stored.
    const char* argv[] = {PROTARION_SIM_PATH, "--frames", "1000000000",   "--state",
                          state.c_str(),      "--events", events.c_str(), nullptr};
    // A test started in the background inherits SIGINT ignored; the child gets every default back.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int s : {SIGTERM, SIGINT, SIGPIPE}) sigaddset(&defaults, s);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // The set of signals above has no effect without this flag.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    ASSERT_EQ(
        posix_spawn(&child, PROTARION_SIM_PATH, &actions, &attributes, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // With the parent's writing end still open, the read below would wait for ever if the child
    // died before its first row, instead of reporting the end of the file.
    close(pipeEnds[1]);
    // The first rows mean the files are open and the frames are running.
    char first[64];
    ASSERT_GT(read(pipeEnds[0], first, sizeof first), 0);
    // SIGPIPE is not sent but provoked, the way it happens when the reader of a shell pipe goes
    // away.
    if (signal == SIGPIPE) {
      close(pipeEnds[0]);  // its next rows meet a closed pipe
    } else {
      kill(child, signal);
    }
    int status = 0;
    // Polls every 10 ms so that a child that hangs cannot hang the test. After SIGKILL the loop
    // goes on until the child is reaped, and the status then names SIGKILL instead of the expected
    // signal.
    for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; ++waited) {
      if (waited == 1000) kill(child, SIGKILL);  // ten seconds: it did not end, and the test fails
      usleep(10000);
    }
    // In the SIGPIPE case this end is closed already; a second close could hit a descriptor opened
    // since.
    if (signal != SIGPIPE) close(pipeEnds[0]);
    // The child must die of the signal itself. Cleaning up and then leaving with an exit code
    // would not pass, since a shell or a calling script could not tell what ended it.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_TRUE(fs::is_empty(dir));
  }
}

// The CSV matches the library driven directly: SeedRun per run, no reseeding between runs.
TEST_F(SimRunnerTest, PrintsOneRowPerFrameOfEveryRun) {
  const Outcome o = RunSim({"--atoms", "700", "--width", "90", "--height", "70", "--frames", "4", "--runs",
                            "2", "--seed", "12345"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(o.err.empty());
  std::vector<std::string> expected = {"run,frame,H,D,He3,He4"};
  // RunSim has left the global tables and the random source as its last run ended, so the library
  // must be reset before it can repeat that run.
  ResetSimulation();
  WorldWidth = 90;
  WorldHeight = 70;
  RandomSeed = 12345;
  SilentEffects effects;
  for (int run = 1; run <= 2; ++run) {
    // RandomSeed is set once, before the loop, so the second run goes on with the random numbers
    // where the first stopped. Setting it here would make both runs alike.
    SeedRun(700);
    for (int frame = 1; frame <= 4; ++frame) {
      SimulateFrame(effects);
      std::ostringstream row;
      // The counts are read after the frame is simulated, so the row for frame 1 already holds the
      // reactions of that frame. Two runs of four frames give 8 rows and the header.
      row << run << "," << frame << "," << H.Count << "," << D.Count << "," << He3.Count << "," << He4.Count;
      expected.push_back(row.str());
    }
  }
  EXPECT_EQ(Lines(o.out), expected);
}

TEST_F(SimRunnerTest, StateWithNoFramesHoldsTheSeededTablesToTheBit) {
  const fs::path state = dir / "state.csv";
  const Outcome o = RunSim({"--atoms", "1000", "--frames", "0", "--state", state});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(Lines(o.out), std::vector<std::string>{"run,frame,H,D,He3,He4"});
  ResetSimulation();
  // The run was given no size, so these must be the program's defaults. The seed is not set
  // either: what ResetSimulation leaves must be what the program uses without --seed.
  WorldWidth = 762;
  WorldHeight = 642;
  SeedRun(1000);
  const std::vector<std::string> lines = Lines(ReadFile(state));
  // One header, then the 1000 atoms asked for and 53 more particles that seeding adds: 1054 lines.
  ASSERT_EQ(lines.size(), 1u + 1000 + 2 + 1 + 50);
  EXPECT_EQ(lines[0], "species,slot,x,vx,y,vy");
  // Starts after the header and runs on through the four tables, so the file must list the species
  // in this order with no lines between them.
  size_t at = 1;
  for (const auto& [name, species] : std::vector<std::pair<std::string, Species>>{
           {"H", Species::H}, {"D", Species::D}, {"He3", Species::He3}, {"He4", Species::He4}}) {
    const ParticleTable& t = Table(species);
    // Slots count from 1, in the tables as in the file.
    for (int32_t k = 1; k <= t.Count; ++k, ++at) {
      std::istringstream row(lines[at]);
      std::string field;
      std::getline(row, field, ',');
      ASSERT_EQ(field, name);
      std::getline(row, field, ',');
      ASSERT_EQ(field, std::to_string(k));
      for (double v : {t.X[k], t.VX[k], t.Y[k], t.VY[k]}) {
        std::getline(row, field, ',');
        // Comparing bits demands that the text give back the very same double: a third written as
        // 0.333333 would fail. It also tells -0.0 from 0.0, which == does not.
        ASSERT_EQ(std::bit_cast<uint64_t>(std::strtod(field.c_str(), nullptr)), std::bit_cast<uint64_t>(v));
      }
    }
  }
}

TEST_F(SimRunnerTest, EventsListEveryEffectOfItsFrame) {
  const fs::path events = dir / "events.csv";
  const Outcome o =
      RunSim({"--atoms", "3000", "--width", "40", "--height", "30", "--frames", "30", "--events", events});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::vector<std::string> lines = Lines(ReadFile(events));
  ASSERT_GT(lines.size(), 4u);
  EXPECT_EQ(lines[0], "run,frame,effect,a,b,c");
  // One reaction writes its sound, its star and its delay in that order. Values an effect does not
  // have stay empty, so the delay row "1,1,delay,20,," still has six columns.
  EXPECT_EQ(lines[1].rfind("1,1,sound,H-H.wav,,", 0), 0u);
  EXPECT_EQ(lines[2].rfind("1,1,star,", 0), 0u);
  EXPECT_EQ(lines[2].substr(lines[2].rfind(',')), ",60");
  EXPECT_EQ(lines[3], "1,1,delay,20,,");
  bool he3 = false;
  // Somewhere in the 30 frames there must be a stopsounds row, whose three value columns are
  // empty.
  for (const std::string& line : lines) he3 = he3 || line.ends_with(",stopsounds,,,");
  EXPECT_TRUE(he3);
}

// --png and --chart start the toolkit, which takes the locale from the environment; the numbers
// in the CSV must not take a German decimal comma from it.
TEST_F(SimRunnerTest, CsvIsTheSameBytesInEveryLocaleWithOrWithoutPictures) {
  const std::optional<std::string> locales = testing::GermanLocaleFolder();
  ASSERT_TRUE(locales) << "de_DE.UTF-8 cannot be made: scripts/setup-deps.sh installs locales";
  // Runs the executable through the shell, with the environment settings put before the command so
  // that they hold for it alone. Each name gets its own files; the result is the standard output,
  // the state and the events, in that order.
  const auto run = [&](const std::string& name, const std::string& environment, const std::string& pictures) {
    const fs::path base = dir / name;
    const std::string command = environment +
                                " '" PROTARION_SIM_PATH "' --atoms 3000 --frames 3 --width 200" +
                                " --height 150 --state '" + base.string() + ".state' --events '" +
                                base.string() + ".events'" + pictures + " > '" + base.string() + ".out'";
    // An ASSERT cannot stand here, as it returns without a value and this lambda has one to
    // return.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return std::vector<std::string>{ReadFile(base.string() + ".out"), ReadFile(base.string() + ".state"),
                                    ReadFile(base.string() + ".events")};
  };
  const std::vector<std::string> plain = run("plain", "LC_ALL=C", "");
  ASSERT_NE(plain[2].find(",star,"), std::string::npos) << "no star rows to write numbers into";
  // An empty folder name leaves LOCPATH out, and the locale is then looked up where the system
  // keeps its own.
  const std::string german = (locales->empty() ? "" : "LOCPATH='" + *locales + "' ") + "LC_ALL=de_DE.UTF-8";
  EXPECT_EQ(run("german-png", german, " --png '" + (dir / "frames").string() + "' --every 3"), plain);
  EXPECT_EQ(run("german-chart", german, " --chart '" + (dir / "chart.png").string() + "'"), plain);
}

// Every option with a value reads it after an equals sign as it reads the next argument, with the
// same checks and the same message.
TEST_F(SimRunnerTest, AValueAfterAnEqualsSignCountsAsTheNextArgument) {
  struct Case {
    std::vector<std::string> before;  // options another one needs
    std::string name;
    std::string value;
  };
  // The value "s=1.csv" shows that the argument is split at its first equals sign. Values that are
  // refused, such as 5001 atoms, belong here too: both spellings must then give the same message.
  const std::vector<Case> cases = {
      {{}, "--atoms", "700"},      {{}, "--width", "90"},
      {{}, "--height", "70"},      {{}, "--frames", "12"},
      {{}, "--runs", "3"},         {{}, "--seed", "4294967295"},
      {{}, "--state", "s=1.csv"},  {{}, "--events", "e.csv"},
      {{}, "--chart", "c.png"},    {{"--chart", "c.png"}, "--sample-every", "5"},
      {{}, "--png", "f"},          {{"--png", "f"}, "--every", "4"},
      {{}, "--atoms", "5001"},     {{}, "--atoms", ""},
      {{}, "--width", "-3"},       {{}, "--state", ""},
      {{}, "--sample-every", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + "=" + c.value);
    std::vector<std::string> separate = c.before;
    separate.insert(separate.end(), {c.name, c.value});
    std::vector<std::string> joined = c.before;
    joined.push_back(c.name + "=" + c.value);
    // Compares the parsed commands instead of whole runs, so a difference shows in the action, the
    // options or the error.
    const SimCommand expected = ParseSimCommand(separate);
    const SimCommand got = ParseSimCommand(joined);
    EXPECT_EQ(got.action, expected.action);
    EXPECT_EQ(got.options, expected.options);
    EXPECT_EQ(got.error, expected.error);
  }
  // A "--" with nothing after it changes nothing, so this run must print the same as the one
  // without it.
  const Outcome separate = RunSim({"--atoms", "700", "--frames", "3", "--"});
  const Outcome joined = RunSim({"--atoms=700", "--frames=3"});
  EXPECT_EQ(joined.status, 0) << joined.err;
  EXPECT_EQ(joined.out, separate.out);
  EXPECT_EQ(Lines(joined.out).size(), 4u);
}

// Options, their values and their texts line up in columns, and no line is wider than 80.
TEST_F(SimRunnerTest, HelpLinesUpItsColumnsWithinEightyColumns) {
  const Outcome help = RunSim({"--help"});
  ASSERT_EQ(help.status, 0);
  EXPECT_EQ(RunSim({"-h"}).out, help.out);
  size_t textColumn = 0;
  std::vector<std::string> options;
  for (const std::string& line : Lines(help.out)) {
    EXPECT_LE(line.size(), 80u) << line;
    if (!line.starts_with("  -")) continue;
    // The first double space after the indent ends the option. In "  --atoms N   text" it is at
    // 11, and the 9 characters from 2 on are "--atoms N".
    const size_t gap = line.find("  ", 2);
    ASSERT_NE(gap, std::string::npos) << "an option runs into its text: " << line;
    const size_t text = line.find_first_not_of(' ', gap);
    // The first option line sets the column for the rest. Zero can stand for "not set yet", since
    // the text comes after an indent and an option.
    if (textColumn == 0) textColumn = text;
    EXPECT_EQ(text, textColumn) << line;
    options.push_back(line.substr(2, gap - 2));
  }
  // Compared whole and in order, so an added, renamed or moved option needs the same change here.
  const std::vector<std::string> expected = {
      "--atoms N",        "--width W", "--height H",   "--frames F",     "--runs R",
      "--seed S",         "--state FILE", "--events FILE", "--chart FILE", "--history FILE",
      "--sample-every K", "--png DIR", "--video FILE", "--every K",      "--fps N",
      "--palette NAME",   "--calm-stars", "--repeat K", "--jobs N",     "--part K/N",
      "--summary FILE",   "--series",  "-h, --help",   "--version"};
  EXPECT_EQ(options, expected);
  // An option's text that takes two lines goes on in the text column.
  const std::vector<std::string> lines = Lines(help.out);
  for (size_t k = 1; k < lines.size(); ++k) {
    // Option lines start with two spaces and a dash, so three spaces mark a continuation. Only the
    // line right after an option's first line is compared.
    if (lines[k - 1].starts_with("  -") && lines[k].starts_with("   ")) {
      EXPECT_EQ(lines[k].find_first_not_of(' '), textColumn) << lines[k];
    }
  }
}

TEST_F(SimRunnerTest, HelpAndVersion) {
  const Outcome help = RunSim({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option :
       {"--atoms", "--width", "--height", "--frames", "--runs", "--seed", "--state", "--events"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_NE(help.out.find("not waited for"), std::string::npos);
  const Outcome version = RunSim({"--version"});
  EXPECT_EQ(version.status, 0);
  // The version is spelled out, so this line has to change together with the program's version.
  EXPECT_EQ(version.out, "protarion-sim 1.5.0.0\n");
}

}  // namespace
}  // namespace protarion
