// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim_options.h"

#include "particle_store.h"
#include "video_format.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace protarion {

namespace {

// Turns the argument list into a SimCommand and writes the help text, both from the one table in
// Options(). ParseSimCommand looks up the row of an argument and lets its setter check the value
// and store it in SimOptions. What depends on several options waits until the loop has read them
// all: SeriesRefusal judges a series, the rest of ParseSimCommand a run or a history chart. The
// first failure ends the parse with its message, so the order of the checks decides which message
// the user sees.
template <typename Int>
std::optional<Int> ParseWhole(std::string_view text, Int lowest, Int highest) {
  Int value{};
  // from_chars skips no blanks, takes no plus sign and stops at the first character that does not
  // fit. So the end is compared too: "12x" yields 12 but stops before the x and is refused. A
  // number too large for Int comes back as an error in ec.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

// One row of the table. The views must point at text that outlives the table, as the literals do.
// When set returns false the value is refused, and the parser builds the message from accepts.
struct RunnerOption {
  std::string_view name;
  std::string_view value;    // how the value is shown in the help; empty: a switch without one
  std::string_view accepts;  // what the value may be, for the help and the error message
  std::string_view byDefault;
  std::function<bool(SimOptions&, std::string_view)> set;
};

// The lambda outlives this call, so it copies the member pointer and the bounds. A refused text
// leaves the field as it was. The rows name Int explicitly, because a bound such as 1 is a plain
// int and would not deduce to the field's type.
template <typename Int>
std::function<bool(SimOptions&, std::string_view)> SetWhole(Int SimOptions::*field, Int lowest, Int highest) {
  return [=](SimOptions& o, std::string_view text) {
    const std::optional<Int> v = ParseWhole(text, lowest, highest);
    if (v) o.*field = *v;
    return v.has_value();
  };
}

// An empty name is refused, so after a successful parse an empty path field means that the option
// was not given. The checks further down rely on this.
std::function<bool(SimOptions&, std::string_view)> SetPath(std::string SimOptions::*field) {
  return [=](SimOptions& o, std::string_view text) {
    o.*field = std::string(text);
    return !text.empty();
  };
}

// The palettes by the names --palette takes (the page's address takes the same but the first).
constexpr std::pair<std::string_view, SpeciesPalette> PaletteNames[] = {
    {"normal", SpeciesPalette::Standard},
    {"colour-blind", SpeciesPalette::ColourBlindSafe},
    {"projector", SpeciesPalette::Projector},
    {"projector-colour-blind", SpeciesPalette::ProjectorColourBlind},
};

// The name must match exactly, upper and lower case included. The palette stays unchanged when
// none matches.
bool SetPalette(SimOptions& o, std::string_view text) {
  for (const auto& [name, palette] : PaletteNames) {
    if (text == name) {
      o.palette = palette;
      return true;
    }
  }
  return false;
}

// Kept as given: a list is read once it is known whether this is a series.
bool SetAtoms(SimOptions& o, std::string_view text) {
  // Any text passes here, even an empty one, so a bad count is reported only after the loop,
  // behind the errors of later arguments.
  o.atomsText = std::string(text);
  return true;
}

// The message from ParseShare is dropped; the user sees the accepts text of the --part row
// instead.
bool SetShare(SimOptions& o, std::string_view text) {
  std::string error;
  const std::optional<Share> share = ParseShare(text, error);
  if (share) o.part = *share;
  return share.has_value();
}

// Built on the first call and kept until the program ends, so pointers to its rows stay valid. The
// defaults here are only words for the help: the values that take effect are the initializers in
// SimOptions, and both must change together. The same holds for a range in accepts and the bounds
// given to SetWhole. The --calm-stars lambda returns its assignment, which is true, and so reports
// success.
const std::vector<RunnerOption>& Options() {
  static const std::vector<RunnerOption> options = {
      {"--atoms", "N", "a whole number from 0 to 5000; with --series a LIST such as 500,1000 or 500:5000:500 "
       "(start:end:step)", "3000", SetAtoms},
      {"--width", "W", "a whole number from 1 to 100000", "762",
       SetWhole<int32_t>(&SimOptions::width, 1, 100000)},
      {"--height", "H", "a whole number from 1 to 100000", "642",
       SetWhole<int32_t>(&SimOptions::height, 1, 100000)},
      {"--frames", "F", "a whole number from 0 upwards", "1000",
       SetWhole<int64_t>(&SimOptions::frames, 0, INT64_MAX)},
      {"--runs", "R", "a whole number from 1 upwards", "1",
       SetWhole<int64_t>(&SimOptions::runs, 1, INT64_MAX)},
      {"--seed", "S", "a whole number from 0 to 4294967295", "0, the generator state at program start",
       SetWhole<uint32_t>(&SimOptions::seed, 0, UINT32_MAX)},
      {"--state", "FILE", "a file name", "", SetPath(&SimOptions::statePath)},
      {"--events", "FILE", "a file name", "", SetPath(&SimOptions::eventsPath)},
      {"--chart", "FILE", "a file name", "", SetPath(&SimOptions::chartPath)},
      {"--history", "FILE", "a file name", "", SetPath(&SimOptions::historyPath)},
      {"--sample-every", "K", "a whole number from 1 upwards", "1",
       SetWhole<int64_t>(&SimOptions::sampleEvery, 1, INT64_MAX)},
      {"--png", "DIR", "a folder name", "", SetPath(&SimOptions::pngFolder)},
      {"--video", "FILE", "a file name ending in .mp4, .webm or .gif", "", SetPath(&SimOptions::videoPath)},
      {"--every", "K", "a whole number from 1 upwards", "1",
       SetWhole<int64_t>(&SimOptions::pictureEvery, 1, INT64_MAX)},
      {"--fps", "N", "a whole number from 1 to 1000", "60; 50 for a .gif",
       SetWhole<int32_t>(&SimOptions::videoRate, 1, 1000)},
      {"--palette", "NAME", "normal, colour-blind, projector or projector-colour-blind", "normal", SetPalette},
      {"--calm-stars", "", "draws the reaction stars so that they never flash", "",
       [](SimOptions& o, std::string_view) { return o.calmStars = true; }},
      {"--repeat", "K", "a whole number from 1 to 1000000", "1",
       SetWhole<int64_t>(&SimOptions::repeat, 1, MaxSeriesRuns)},
      {"--jobs", "N", "a whole number from 1 to 4096", "the processors available",
       SetWhole<int32_t>(&SimOptions::jobs, 1, 4096)},
      {"--part", "K/N", "share K of N, 1 <= K <= N", "1/1", SetShare},
      {"--summary", "FILE", "a file name", "", SetPath(&SimOptions::summaryPath)},
  };
  return options;
}

constexpr size_t HelpWidth = 80;

// Fills words into lines of at most HelpWidth columns: the first after firstIndent, the others
// after restIndent. A word longer than a line stands alone on its line.
std::string Wrapped(std::string_view words, const std::string& firstIndent, const std::string& restIndent) {
  // text collects the finished lines and line the one being filled. lineEmpty means that line
  // holds nothing but its indent, which may itself contain an option's name.
  std::string text;
  std::string line = firstIndent;
  bool lineEmpty = true;
  while (!words.empty()) {
    const size_t start = words.find_first_not_of(' ');
    // Only blanks are left, so there is no further word.
    if (start == std::string_view::npos) break;
    words.remove_prefix(start);
    // For the last word find gives npos, and substr then takes everything that remains.
    const std::string_view word = words.substr(0, words.find(' '));
    words.remove_prefix(word.size());
    // The 1 is the blank before the word: a line of 75 columns still takes a word of four letters,
    // which makes 80, but not one of five. Without the lineEmpty test an overlong word would first
    // push out a line holding only the indent.
    if (!lineEmpty && line.size() + 1 + word.size() > HelpWidth) {
      text += line + "\n";
      line = restIndent;
      lineEmpty = true;
    }
    if (!lineEmpty) line += ' ';
    line += word;
    lineEmpty = false;
  }
  // The last line is still unfinished when the loop ends. With no words at all, the result is
  // firstIndent and a line break.
  return text + line + "\n";
}

// The sizes are compared first because the unsigned subtraction would wrap for a text shorter than
// the ending. Case counts: ".PNG" is not ".png".
bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What is wrong with a series, checked before any run starts; fills in its atom counts.
std::optional<std::string> SeriesRefusal(SimOptions& o, const std::vector<std::string>& given) {
  // given holds the names as typed, without values, so even --runs 1 is refused although it equals
  // the default.
  for (const char* runOnly :
       {"--runs", "--state", "--events", "--history", "--png", "--video", "--every", "--fps", "--palette",
        "--calm-stars"}) {
    if (std::find(given.begin(), given.end(), runOnly) != given.end()) {
      return std::string(runOnly) + " makes no sense with --series";
    }
  }
  std::string error;
  const std::optional<std::vector<int32_t>> atoms = ParseAtomList(o.atomsText, error);
  if (!atoms) return error;
  o.seriesAtoms = *atoms;
  // This counts the whole series, whatever share --part picks. Three atom counts with --repeat
  // 400000 ask for 1200000 runs, more than the 1000000 that the --repeat row names.
  if (static_cast<int64_t>(atoms->size()) * o.repeat > MaxSeriesRuns) {
    return "a series makes at most " + std::to_string(MaxSeriesRuns) + " runs, not " +
           std::to_string(atoms->size()) + " atom counts x " + std::to_string(o.repeat) + " seeds";
  }
  // The last seed is seed + repeat - 1, summed in 64 bits because repeat is an int64_t. From
  // 4294967290, --repeat 6 ends exactly on the last seed and passes, while 7 is refused.
  if (o.seed + (o.repeat - 1) > int64_t{UINT32_MAX}) {
    return "--repeat " + std::to_string(o.repeat) + " from --seed " + std::to_string(o.seed) +
           " goes past the last seed, 4294967295";
  }
  // Rounded down, as only full steps give a row: 1000 frames sampled every 300 make 3 rows. The
  // setter keeps sampleEvery at 1 or more, so the division is defined.
  const int64_t rows = o.frames / o.sampleEvery;
  if (rows > MaxRowsPerRun) {
    return "a run of the series keeps at most " + std::to_string(MaxRowsPerRun) +
           " rows: raise --sample-every or lower --frames";
  }
  if (!o.chartPath.empty()) {
    if (!EndsWith(o.chartPath, ".png") && !EndsWith(o.chartPath, ".svg")) {
      return "--chart of a series takes a file name ending in .png or .svg";
    }
    if (o.width < 3 || o.height < 3) return "--chart needs a --width and --height of 3 or more";
    // Widened before multiplying: at the largest width and height the product is 99998 x 99998,
    // about ten thousand million, which does not fit in 32 bits.
    if (int64_t{o.width - 2} * (o.height - 2) > MaxSeriesChartPixels) {
      return "--chart of a series takes at most " + std::to_string(MaxSeriesChartPixels) +
             " pixels: lower --width or --height";
    }
    // Points are runs times rows. The checks above have already bounded both factors, so they have
    // to come before this product.
    if (static_cast<int64_t>(atoms->size()) * o.repeat * rows > MaxChartPoints) {
      return "--chart of a series draws at most " + std::to_string(MaxChartPoints) +
             " points: raise --sample-every or make fewer runs";
    }
  }
  return std::nullopt;
}

}  // namespace

// When an option is given twice, the later value replaces the earlier one.
SimCommand ParseSimCommand(const std::vector<std::string>& args) {
  SimCommand command;
  // Works on command itself and returns a copy of it, so an error result also carries the options
  // read up to that point.
  const auto fail = [&command](std::string message) {
    command.action = SimCommand::Action::Error;
    command.error = std::move(message);
    return command;
  };
  bool sampleEveryGiven = false;
  bool everyGiven = false;
  bool fpsGiven = false;
  std::string runOption;  // the last option given that only a run has a use for
  std::vector<std::string> given;
  // Counted by index because an option may take the next argument as its value and move k past it.
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg == "--") {
      // The end of the options; the runner takes no operands after it.
      if (k + 1 < args.size()) return fail("'" + args[k + 1] + "' after --: the runner takes no operands");
      break;
    }
    // A long option may carry its value in the same argument: --name=value.
    const size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
    // Without an equals sign the position is npos and the whole argument is the name. Only the
    // first sign splits: --state=a=b names the file a=b.
    const std::string name = arg.substr(0, equals);
    if (name == "--help" || name == "-h" || name == "--version") {
      if (equals != std::string::npos) return fail(name + " takes no value");
      // Returns at once with default options, so later arguments are not looked at: --help before
      // an unknown option prints the help, after it the error wins.
      return SimCommand{name == "--version" ? SimCommand::Action::Version : SimCommand::Action::Help, {}, {}};
    }
    // Handled outside the table and not added to given. It may stand anywhere among the options,
    // since the flag is read only after the loop.
    if (name == "--series") {
      if (equals != std::string::npos) return fail("--series takes no value");
      command.options.series = true;
      continue;
    }
    const RunnerOption* option = nullptr;
    for (const RunnerOption& o : Options()) {
      if (name == o.name) option = &o;
    }
    if (option == nullptr) return fail("unknown option '" + name + "' (see --help)");
    std::string value;
    // A switch leaves value empty, and its setter is still called below.
    if (option->value.empty()) {
      if (equals != std::string::npos) return fail(name + " takes no value");
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (k + 1 < args.size()) {
      // The next argument is taken as it stands, even if it starts with dashes: --state --events
      // names a file called --events.
      value = args[++k];
    } else {
      return fail(name + " needs a value: " + std::string(option->accepts));
    }
    // For example, --width 0 gives "--width takes a whole number from 1 to 100000, not '0'".
    if (!option->set(command.options, value)) {
      return fail(name + " takes " + std::string(option->accepts) + ", not '" + value + "'");
    }
    given.push_back(name);
    // The three flags record that an option was typed, which its value cannot show: --every 1
    // looks the same as the default.
    sampleEveryGiven = sampleEveryGiven || name == "--sample-every";
    everyGiven = everyGiven || name == "--every";
    fpsGiven = fpsGiven || name == "--fps";
    const bool chartOption =
        name == "--atoms" || name == "--width" || name == "--height" || name == "--chart" || name == "--palette";
    // Everything but the chart options and --history itself counts as a run option, --sample-every
    // included. With --history, --frames 5 is therefore refused by name.
    if (!chartOption && name != "--history") runOption = name;
  }
  // A series is finished here: the checks below are for a single command without --series, and
  // atoms keeps its default while seriesAtoms holds the counts.
  if (command.options.series) {
    if (const std::optional<std::string> refusal = SeriesRefusal(command.options, given)) return fail(*refusal);
    return command;
  }
  for (const char* seriesOnly : {"--repeat", "--jobs", "--part", "--summary"}) {
    if (std::find(given.begin(), given.end(), seriesOnly) != given.end()) {
      return fail(std::string(seriesOnly) + " needs --series");
    }
  }
  // The default text "3000" passes through here as well, so atoms follows from atomsText whether
  // or not --atoms was given.
  if (const std::optional<int32_t> atoms = ParseWhole<int32_t>(command.options.atomsText, 0, MaxParticles)) {
    command.options.atoms = *atoms;
  } else {
    // A colon or comma suggests that a list was meant; this only adds the hint to the message.
    const bool list = command.options.atomsText.find_first_of(":,") != std::string::npos;
    return fail("--atoms takes a whole number from 0 to 5000, not '" + command.options.atomsText + "'" +
                (list ? ": a list needs --series" : ""));
  }
  if (!command.options.historyPath.empty()) {
    if (command.options.chartPath.empty()) return fail("--history needs --chart");
    if (!runOption.empty()) {
      return fail(runOption + " makes no sense with --history, which only draws a chart");
    }
  }
  if (sampleEveryGiven && command.options.chartPath.empty()) return fail("--sample-every needs --chart");
  // A reference, not a copy, so it also sees the videoRate that is filled in below.
  const SimOptions& o = command.options;
  if (everyGiven && o.pngFolder.empty() && o.videoPath.empty()) return fail("--every needs --png DIR or --video FILE");
  if (fpsGiven && o.videoPath.empty()) return fail("--fps needs --video FILE");
  // Empty both without a video and with an unknown file ending, which is why the next line tests
  // the path too.
  const std::optional<VideoFormat> format = o.videoPath.empty() ? std::nullopt : VideoFormatOf(o.videoPath);
  if (!o.videoPath.empty() && !format) return fail("--video " + UnknownVideoSuffixMessage(o.videoPath));
  // An empty format never equals Gif, and a rate that was not given is 0 and passes.
  if (format == VideoFormat::Gif && o.videoRate > MaxGifRate) {
    return fail("--fps for a .gif is at most " + std::to_string(MaxGifRate) +
                ": GIF times its frames in hundredths of a second");
  }
  // The --fps row starts at 1, so 0 can only mean that no rate was given. From here on a video has
  // its rate set.
  if (format && o.videoRate == 0) command.options.videoRate = VideoRateFor(*format, DefaultVideoRate);
  // The pictures are (W-2) x (H-2) pixels.
  const bool tooSmall = o.width < 3 || o.height < 3;
  // With a width of 3 the picture is one pixel wide, with 2 it would have none.
  if (tooSmall && !o.pngFolder.empty()) return fail("--png needs a --width and --height of 3 or more");
  if (tooSmall && !o.chartPath.empty()) return fail("--chart needs a --width and --height of 3 or more");
  if (tooSmall && !o.videoPath.empty()) return fail("--video needs a --width and --height of 3 or more");
  // A video without a frame plays nowhere: the run is refused before anything is written.
  if (format && static_cast<__int128>(o.runs) * o.frames < o.pictureEvery) {
    // The 64-bit product cannot overflow here, as the 128-bit one was just found smaller than
    // pictureEvery. Frames count through all runs: with --every 100, 3 runs of 40 frames make 120
    // and pass, while 2 runs make 80 and are refused.
    return fail("--video would take no frame: the runs make " + std::to_string(o.runs * o.frames) +
                " frames in all, fewer than --every " + std::to_string(o.pictureEvery));
  }
  if (format) {
    // An empty string means the size is accepted. The sizes passed are those of the picture, two
    // less than W and H.
    if (const std::string refusal = VideoSizeRefusal(*format, o.width - 2, o.height - 2); !refusal.empty()) {
      return fail("--video " + refusal);
    }
  }
  return command;
}

// Lays out the table rows in two columns and then the paragraphs, all through Wrapped.
std::string SimHelpText() {
  std::string text = "Usage: protarion-sim [options]\n";
  text += "       protarion-sim --series --atoms LIST [--repeat K] [options]\n";
  text += Wrapped(
      "Runs the proton-proton chain of Protarion without a window and prints one CSV row per frame: "
      "run,frame,H,D,He3,He4. A run seeds N H (with N/500 D, N/1000 He3, N/20 He4) and makes F frames; "
      "further runs follow without resetting the random generator. The 20 ms pauses of the reactions are "
      "recorded but not waited for.",
      "", "");
  text += "\nOptions:\n";
  std::vector<std::pair<std::string, std::string>> rows;
  for (const RunnerOption& o : Options()) {
    std::string what(o.accepts);
    if (!o.byDefault.empty()) what += " (default " + std::string(o.byDefault) + ")";
    // The left column is the name and its value's placeholder, as in "--width W"; a switch has the
    // name alone.
    rows.emplace_back(o.value.empty() ? std::string(o.name) : std::string(o.name) + " " + std::string(o.value), what);
  }
  // These are added by hand because the parser handles them before it searches the table.
  rows.emplace_back("--series", "a series of runs, see below");
  rows.emplace_back("-h, --help", "this text");
  rows.emplace_back("--version", "the version number");
  // Measured over all rows before any is written, since they share one text column.
  size_t widest = 0;
  for (const auto& row : rows) widest = std::max(widest, row.first.size());
  // Two spaces of indent, the widest option, two spaces, then its text.
  const std::string textIndent(2 + widest + 2, ' ');
  for (const auto& [left, what] : rows) {
    std::string first = "  " + left;
    // Pads the option up to the text column, so its first line and the wrapped ones start alike.
    // The widest entry, "--sample-every K", has 16 characters, which puts the text after 20
    // columns.
    first.resize(textIndent.size(), ' ');
    text += Wrapped(what, first, textIndent);
  }
  for (const char* paragraph : {
           "After --, which ends the options, nothing may follow. A value may also follow its option "
           "after an equals sign, as in --atoms=700.",
           "--state FILE writes every particle after the last frame (species,slot,x,vx,y,vy). --events FILE "
           "writes every reaction effect (run,frame,effect,a,b,c): sound, star, delay, stopsounds. Files "
           "are written in full or not at all.",
           "--chart FILE draws, after the last run, the population chart of the window as a PNG of (W-2) x "
           "(H-2) pixels, had H and He4 been sampled after every K-th frame of that run; its y axis reaches "
           "N (at least 1).",
           "--history FILE draws the chart of a history saved by the window or the web page (\"Verlauf "
           "speichern\") into the --chart FILE instead of running: (W-2) x (H-2) pixels, the y axis reaching N "
           "as the slider at N gives it. The file is a header second,H,He4 (or second,H,He4,D,He3) and rows "
           "numbered from 1; anything else is refused. It takes no other option but --atoms, --width, --height and --palette.",
           "--palette NAME draws the pictures and the chart in the window's palette of that name: normal, colour-blind, "
           "projector (a light background with darker colours, for a projector in a bright room) or projector-colour-blind "
           "(both). --calm-stars marks each reaction with a star in a colour close to the background's brightness, "
           "which never flashes, as the window's \"Calm stars\" do.",
           "--png DIR draws the atom image of every K-th frame (--every K) as the window draws it, (W-2) x "
           "(H-2) pixels with stars and pictograms, into DIR/frame-NNNNNN.png, named by the frame's number "
           "(frame-000001.png, ... for every frame; frame-000010.png, frame-000020.png, ... with --every 10); frames "
           "are counted through all runs. No display is needed. DIR is made if it is missing (its parent must exist) and "
           "removed again if the run fails.",
           "--video FILE records the same pictures, every K-th frame (--every K), as one video of N frames a "
           "second (--fps N): .mp4 is H.264 (yuv420p) in fragmented MP4 with the reaction sounds in AAC, .webm is VP9 "
           "with the sounds in Opus, .gif has 256 colours made for the first picture, at most 50 frames a second and "
           "no sound. Each sound starts at its frame's time, cutting off the one playing, as the window plays them; a "
           "sound of a frame the video leaves out starts with the next frame it takes. An odd width or height of the "
           "picture gets one black column or row more; an .mp4 or .webm takes at most 16384 pixels a side, a .gif "
           "65535. The file is written as the run goes, so a run cut short leaves a file that "
           "plays up to its last whole second; at the end it is flushed to the disk.",
           "--png, --video and --chart need W and H of 3 or more. Two outputs may not name the same file.",
           "--series makes a series of runs instead: every atom count of the --atoms LIST with each of the seeds S, "
           "S+1, ..., S+K-1 (--seed S, --repeat K), each run exactly as --atoms N --seed S alone makes it, on --jobs N "
           "processes at once. It prints one table, atoms,seed,frame,H,D,He3,He4, for every K-th frame (--sample-every "
           "K) of every run, in the order of the list and the seeds whatever the number of jobs. --summary FILE writes "
           "one row per run: atoms,seed,frames, the last H,D,He3,He4, first_He4_frame (the frame that made the first "
           "He4), H_half_frame (the first frame after which H is at most half its start) and He4_per_1000_frames; a "
           "frame that never came is left empty. --chart FILE.png or FILE.svg draws He4 over the frames of every run, "
           "one colour per atom count. --part K/N makes only the K-th of N consecutive shares of the runs, for a job "
           "array: every share has the table's header, and the shares in order without the headers after the first "
           "are the whole series. On a terminal a progress line goes to the standard error.",
       }) {
    // One list entry is one paragraph, set off by a blank line. Adjacent literals join, so the
    // comma between two entries is what separates their paragraphs.
    text += "\n" + Wrapped(paragraph, "", "");
  }
  return text;
}

}  // namespace protarion
