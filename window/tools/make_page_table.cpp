// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes what the web page shows as the window does, as JSON: the German captions and spoken
// texts, the control captions, the texts only the page has, both palettes and the gauge column's and control bar's layout.
// The web build inlines it into the page (web/page/make_page.js), so that nothing of it is
// written twice. Usage: make_page_table OUT.json
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "control_captions.h"
#include "control_layout.h"
#include "menu_captions.h"
#include "page_texts.h"
#include "palette_colours.h"

namespace protarion {
namespace {

// Turns a text into a JSON string literal: a quote or backslash gets a backslash before it, and
// other bytes are copied as they are, so multi-byte UTF-8 characters pass through whole. For
// example, a"b becomes "a\"b", and an empty text becomes "". The caller must pass no null pointer,
// and no raw control character such as a line break, which JSON does not allow inside a string.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// Joins the items into one JSON array, in the list's own order. write must return a std::string
// that is finished JSON already, because it is inserted without quoting or checking.
template <typename List, typename Write>
std::string Array(const List& items, Write write) {
  std::string out = "[";
  // The length tells whether an item was written before: with just the opening bracket it is 1, so
  // the first item gets no comma. The items 1 and 2 give [1, 2], and an empty list gives [].
  for (const auto& item : items) out += (out.size() > 1 ? ", " : "") + write(item);
  return out + "]";
}

// Takes any list whose elements convert to const char*; each one goes through Quoted, so none may
// be null.
std::string Texts(const auto& texts) {
  return Array(texts, [](const char* t) { return Quoted(t); });
}

// Takes any list whose elements convert to int, a plain array as well as an initializer list, and
// writes them as bare JSON numbers.
std::string Numbers(const auto& numbers) {
  return Array(numbers, [](int n) { return std::to_string(n); });
}

// A colour becomes an array of three numbers told apart by position alone: red, green, blue.
std::string Colour(const Rgb& c) { return Numbers(std::initializer_list<int>{c.red, c.green, c.blue}); }

std::string Box(const PixelBox& b) {
  // The keys are fixed words with nothing to escape, so they are written out here without Quoted.
  return "{\"left\": " + std::to_string(b.left) + ", \"top\": " + std::to_string(b.top) +
         ", \"width\": " + std::to_string(b.width) + ", \"height\": " + std::to_string(b.height) + "}";
}

// An object from name and value pairs whose values are JSON already.
std::string Object(std::initializer_list<std::pair<const char*, std::string>> fields) {
  std::string out = "{";
  // Names are quoted here but values are not: a text handed over without Quoted would break the
  // JSON. The order of the fields is kept, and as in Array a length above 1 means that a comma is
  // due.
  for (const auto& [name, value] : fields)
    out += (out.size() > 1 ? ",\n" : "\n") + Quoted(name) + ": " + value;
  return out + "\n}";
}

// One object for each species. Nothing in the array names them, so a reader has to go by position:
// 0 is H, 1 is D, 2 is He3 and 3 is He4. Reordering the list below changes what each position
// means.
std::string Palette(SpeciesPalette palette) {
  const std::initializer_list<Species> species{Species::H, Species::D, Species::He3, Species::He4};
  return Array(species, [palette](Species s) {
    const SpeciesColours& c = ColoursOf(palette, s);
    // A species without a gauge fill gets the bare JSON word null instead of a colour array, so
    // whoever reads "gauge" has to expect both.
    return Object({{"label", Colour(c.label)},
                   {"gauge", c.gaugeFill ? Colour(*c.gaugeFill) : "null"},
                   {"curve", Colour(c.curve)}});
  });
}

// The colours around the species: the atom picture's and chart's background, the gauge column's.
std::string Scene(SpeciesPalette palette) {
  // The background is one packed number, unlike the Rgb colours. Shifting and masking takes its
  // three low bytes, highest first, and drops what lies above them: 0x102030 gives [16, 32, 48],
  // the same shape that Colour writes.
  const uint32_t b = SceneColoursOf(palette).background;
  return Object({{"background", Numbers(std::initializer_list<int>{int(b >> 16 & 255), int(b >> 8 & 255), int(b & 255)})},
                 {"column", Colour(GaugeColumnColour(palette))}});
}

// Builds the whole table as nested Object calls, innermost values first. A new entry has to go
// through the helper for its type: Quoted or Texts for captions, n or Numbers for measures, Box
// for a control's place.
std::string PageTable() {
  const MenuCaptions& m = GermanCaptions;
  // The spoken texts hang on a pointer that is followed unchecked, so the German captions must
  // have them.
  const SpokenTexts& s = *m.spoken;
  const ControlCaptionTexts& c = ControlCaptions;
  const GaugeColumnLayout& g = GaugeColumn;
  const ControlBarLayout& b = ControlBar;
  const PageTextTable& p = PageTexts;
  const auto n = [](int value) { return std::to_string(value); };
  // "palettes" and "scenes" use the same four keys, so one palette name finds both the species'
  // colours and the surroundings that belong to them; a palette added to one needs its entry in
  // the other. "species" occurs under "controls" and under "spoken", with different texts.
  return Object({
      {"menus", Object({{"file", Quoted(m.file)},
                        {"savePicture", Quoted(m.savePicture)},
                        {"saveHistory", Quoted(m.saveHistory)},
                        {"view", Quoted(m.view)},
                        {"speed", Quoted(m.speed)},
                        {"speeds", Texts(m.speeds)},
                        {"faster", Quoted(m.faster)},
                        {"slower", Quoted(m.slower)},
                        {"singleFrame", Quoted(m.singleFrame)},
                        {"colourBlind", Quoted(m.colourBlind)},
                        {"projector", Quoted(m.projector)},
                        {"sound", Quoted(m.sound)},
                        {"soundLevels", Texts(m.soundLevels)},
                        {"calmStars", Quoted(m.calmStars)},
                        {"help", Quoted(m.help)},
                        {"version", Quoted(m.version)}})},
      {"controls", Object({{"start", Quoted(c.start)},
                           {"pause", Quoted(c.pause)},
                           {"resume", Quoted(c.resume)},
                           {"showChart", Quoted(c.showChart)},
                           {"showAtoms", Quoted(c.showAtoms)},
                           {"atomsLabel", Quoted(c.atomsLabel)},
                           {"aboutOk", Quoted(c.aboutOk)},
                           {"species", Texts(c.species)},
                           {"massNumber", Quoted(c.massNumber)}})},
      {"spoken", Object({{"slider", Quoted(s.slider)},
                         {"sliderDescription", Quoted(s.sliderDescription)},
                         {"startDescription", Quoted(s.startDescription)},
                         {"pauseDescription", Quoted(s.pauseDescription)},
                         {"graphDescription", Quoted(s.graphDescription)},
                         {"species", Texts(s.species)},
                         {"countDescription", Quoted(s.countDescription)},
                         {"massNumber", Quoted(s.massNumber)},
                         {"controlBar", Quoted(s.controlBar)},
                         {"gaugeColumn", Quoted(s.gaugeColumn)},
                         {"atomView", Quoted(s.atomView)},
                         {"chartView", Quoted(s.chartView)},
                         {"notStarted", Quoted(s.notStarted)},
                         {"running", Quoted(s.running)},
                         {"paused", Quoted(s.paused)},
                         {"ended", Quoted(s.ended)},
                         {"noSample", Quoted(s.noSample)},
                         {"latestSample", Quoted(s.latestSample)},
                         {"about", Quoted(s.about)},
                         {"logo", Quoted(s.logo)},
                         {"versionGrid", Quoted(s.versionGrid)},
                         {"nameColumn", Quoted(s.nameColumn)},
                         {"valueColumn", Quoted(s.valueColumn)}})},
      {"page", Object({{"cannotStart", Quoted(p.cannotStart)},
                       {"needsOneFile", Quoted(p.needsOneFile)},
                       {"needsStrict", Quoted(p.needsStrict)},
                       {"browserTooOld", Quoted(p.browserTooOld)},
                       {"unsupported", Quoted(p.unsupported)},
                       {"saveTitle", Quoted(p.saveTitle)},
                       {"saveWhy", Quoted(p.saveWhy)},
                       {"download", Quoted(p.download)},
                       {"copy", Quoted(p.copy)},
                       {"copied", Quoted(p.copied)},
                       {"close", Quoted(p.close)},
                       {"pictureFailed", Quoted(p.pictureFailed)},
                       {"accessKeys", Quoted(p.accessKeys)},
                       {"altShift", Quoted(p.altShift)},
                       {"alt", Quoted(p.alt)},
                       {"controlOption", Quoted(p.controlOption)}})},
      {"palettes", Object({{"standard", Palette(SpeciesPalette::Standard)},
                           {"colourBlind", Palette(SpeciesPalette::ColourBlindSafe)},
                           {"projector", Palette(SpeciesPalette::Projector)},
                           {"projectorColourBlind", Palette(SpeciesPalette::ProjectorColourBlind)}})},
      {"scenes", Object({{"standard", Scene(SpeciesPalette::Standard)},
                         {"colourBlind", Scene(SpeciesPalette::ColourBlindSafe)},
                         {"projector", Scene(SpeciesPalette::Projector)},
                         {"projectorColourBlind", Scene(SpeciesPalette::ProjectorColourBlind)}})},
      {"gaugeColumn", Object({{"width", n(RightColumnWidth)},
                              {"gaugeTop", n(g.gaugeTop)},
                              {"gaugeWidth", n(g.gaugeWidth)},
                              {"gaugeFreeBelow", n(g.gaugeFreeBelow)},
                              {"gaugeLefts", Numbers(g.gaugeLefts)},
                              {"countLefts", Numbers(g.countLefts)},
                              {"countWidth", n(g.countWidth)},
                              {"countHeight", n(g.countHeight)},
                              {"countAboveBottom", n(g.countAboveBottom)},
                              {"countFontSize", n(g.countFontSize)},
                              {"captionLefts", Numbers(g.captionLefts)},
                              {"captionWidth", n(g.captionWidth)},
                              {"captionHeight", n(g.captionHeight)},
                              {"captionAboveBottom", n(g.captionAboveBottom)},
                              {"captionFontSize", n(g.captionFontSize)},
                              {"massNumberLeft", n(g.massNumberLeft)},
                              {"massNumberAboveBottom", n(g.massNumberAboveBottom)},
                              {"massNumberFontSize", n(g.massNumberFontSize)}})},
      {"controlBar", Object({{"height", n(BottomBarHeight)},
                             {"pause", Box(b.pause)},
                             {"start", Box(b.start)},
                             {"graph", Box(b.graph)},
                             {"slider", Box(b.slider)},
                             {"atomsLabel", Box(b.atomsLabel)},
                             {"atomsLabelFontSize", n(b.atomsLabelFontSize)}})},
  });
}

}  // namespace
}  // namespace protarion

// Exit status: 0 when the table is in place, 1 when it could not be written, 2 for a wrong call.
int main(int argc, char** argv) {
  // argc counts the program's own name too, so 2 means exactly one argument.
  if (argc != 2) {
    std::fputs("usage: make_page_table OUT.json\n", stderr);
    return 2;
  }
  // The table is written beside its destination and renamed at the end: page.json is first
  // page.json.part. Being in the same folder, the rename does not have to move data between file
  // systems.
  const std::string temporary = std::string(argv[1]) + ".part";
  // Binary keeps each line end a single byte on every platform, and trunc empties a .part file
  // left by an earlier run.
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out << protarion::PageTable() << '\n';
  // Closing writes out what is still buffered, and a failure there marks the stream as failed. It
  // therefore has to come before the check and the rename.
  out.close();
  // The stream keeps its failed state, so this one check covers opening, writing and closing.
  // After such a failure the rename is not attempted, and an existing OUT.json keeps its old
  // contents.
  if (!out || std::rename(temporary.c_str(), argv[1]) != 0) {
    std::fprintf(stderr, "make_page_table: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
