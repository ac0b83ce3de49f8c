#include "sim_options.h"

#include <charconv>
#include <functional>
#include <optional>
#include <string_view>

namespace protarion {

namespace {

template <typename Int>
std::optional<Int> ParseWhole(std::string_view text, Int lowest, Int highest) {
  Int value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

struct OptionSpec {
  std::string_view name;
  std::string_view value;    // how the value is shown in the help
  std::string_view accepts;  // what the value may be, for the help and the error message
  std::string_view byDefault;
  std::function<bool(SimOptions&, std::string_view)> set;
};

template <typename Int>
std::function<bool(SimOptions&, std::string_view)> SetWhole(Int SimOptions::*field, Int lowest, Int highest) {
  return [=](SimOptions& o, std::string_view text) {
    const std::optional<Int> v = ParseWhole(text, lowest, highest);
    if (v) o.*field = *v;
    return v.has_value();
  };
}

std::function<bool(SimOptions&, std::string_view)> SetPath(std::string SimOptions::*field) {
  return [=](SimOptions& o, std::string_view text) {
    o.*field = std::string(text);
    return !text.empty();
  };
}

const std::vector<OptionSpec>& Options() {
  static const std::vector<OptionSpec> options = {
      {"--atoms", "N", "a whole number from 0 to 5000", "3000",
       SetWhole<int32_t>(&SimOptions::atoms, 0, 5000)},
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
      {"--sample-every", "K", "a whole number from 1 upwards", "1",
       SetWhole<int64_t>(&SimOptions::sampleEvery, 1, INT64_MAX)},
      {"--png", "DIR", "a folder name", "", SetPath(&SimOptions::pngFolder)},
      {"--every", "K", "a whole number from 1 upwards", "1",
       SetWhole<int64_t>(&SimOptions::pngEvery, 1, INT64_MAX)},
  };
  return options;
}

}  // namespace

SimCommand ParseSimCommand(const std::vector<std::string>& args) {
  SimCommand command;
  const auto fail = [&command](std::string message) {
    command.action = SimCommand::Action::Error;
    command.error = std::move(message);
    return command;
  };
  bool sampleEveryGiven = false;
  bool everyGiven = false;
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg == "--help") return SimCommand{SimCommand::Action::Help, {}, {}};
    if (arg == "--version") return SimCommand{SimCommand::Action::Version, {}, {}};
    const OptionSpec* option = nullptr;
    for (const OptionSpec& o : Options()) {
      if (arg == o.name) option = &o;
    }
    if (option == nullptr) return fail("unknown option '" + arg + "' (see --help)");
    const std::string name(option->name);
    if (k + 1 == args.size()) return fail(name + " needs a value: " + std::string(option->accepts));
    const std::string& value = args[++k];
    if (!option->set(command.options, value)) {
      return fail(name + " takes " + std::string(option->accepts) + ", not '" + value + "'");
    }
    sampleEveryGiven = sampleEveryGiven || name == "--sample-every";
    everyGiven = everyGiven || name == "--every";
  }
  if (sampleEveryGiven && command.options.chartPath.empty()) return fail("--sample-every needs --chart");
  if (everyGiven && command.options.pngFolder.empty()) return fail("--every needs --png DIR");
  // The pictures are (W-2) x (H-2) pixels.
  const bool tooSmall = command.options.width < 3 || command.options.height < 3;
  if (tooSmall && !command.options.pngFolder.empty()) return fail("--png needs a --width and --height of 3 or more");
  if (tooSmall && !command.options.chartPath.empty()) return fail("--chart needs a --width and --height of 3 or more");
  return command;
}

std::string SimHelpText() {
  std::string text =
      "Usage: protarion-sim [options]\n"
      "Runs the proton-proton chain of Protarion without a window and prints one CSV row per\n"
      "frame: run,frame,H,D,He3,He4. A run seeds N H (with N/500 D, N/1000 He3, N/20 He4) and\n"
      "makes F frames; further runs follow without resetting the random generator.\n"
      "The 20 ms pauses of the reactions are recorded but not waited for.\n\nOptions:\n";
  for (const OptionSpec& o : Options()) {
    std::string left = "  " + std::string(o.name) + " " + std::string(o.value);
    left.resize(18, ' ');
    text += left + std::string(o.accepts);
    if (!o.byDefault.empty()) text += " (default " + std::string(o.byDefault) + ")";
    text += "\n";
  }
  text +=
      "  --help          this text\n"
      "  --version       the version number\n\n"
      "--state FILE writes every particle after the last frame (species,slot,x,vx,y,vy).\n"
      "--events FILE writes every reaction effect (run,frame,effect,a,b,c): sound, star, delay,\n"
      "stopsounds. Files are written in full or not at all.\n"
      "--chart FILE draws, after the last run, the population chart of the window as a PNG of\n"
      "(W-2) x (H-2) pixels, had H and He4 been sampled after every K-th frame of that run; its\n"
      "y axis reaches N (at least 1).\n"
      "--png DIR draws the atom image of every K-th frame (--every K) as the window draws it,\n"
      "(W-2) x (H-2) pixels with stars and pictograms, into DIR/frame-000001.png, ...; frames\n"
      "are counted through all runs. No display is needed. DIR is made if it is missing (its\n"
      "parent must exist) and removed again if the run fails.\n"
      "--png and --chart need W and H of 3 or more. Two outputs may not name the same file.\n";
  return text;
}

}  // namespace protarion
