// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The series chart as SVG: the geometry of the picture, with lines and text as the vector
// elements they are.
#include <charconv>
#include <cstdio>

#include "format_fixed.h"
#include "series_chart.h"
#include "series_chart_style.h"

namespace protarion {
namespace {

// Builds the whole picture as one string, in painting order: background, axes with their marks,
// titles, curves, then the legend on top. The geometry is worked out once from the size and
// content, and every position derives from its origin, where the axes meet. SVG y grows downward,
// so heights above the x axis are subtracted from the origin. The small helpers each return one
// finished element or attribute value.
constexpr int32_t TickLength = 5;
constexpr int32_t TextAscent = 16;  // of the 15-point label face, near enough for placing text

// A coordinate with at most two decimals, "." whatever the locale.
std::string Number(double value) {
  char digits[64];
  const auto end =
      std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed, 2).ptr;
  std::string text(digits, end);
  while (text.back() == '0') text.pop_back();
  // Two decimals guarantee a point, which stops the stripping of zeros: "100.00" becomes "100."
  // and then "100", while "12.50" becomes "12.5".
  if (text.back() == '.') text.pop_back();
  // A tiny negative such as -0.001 rounds to "-0.00", which is stripped to "-0".
  return text == "-0" ? "0" : text;
}

std::string Colour(uint32_t argb) {
  // Room for "#", six hex digits and the terminating null; the mask drops the alpha byte, which
  // would need two more digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", argb & 0xffffffu);
  return text;
}

std::string Line(double x1, double y1, double x2, double y2, uint32_t colour) {
  return "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) + "\" y2=\"" +
         Number(y2) + "\" stroke=\"" + Colour(colour) + "\"/>\n";
}

// SVG places text by its baseline, so the ascent is added to the top edge that callers give.
std::string Text(double x, double top, const std::string& anchor, const std::string& text, uint32_t colour) {
  return "<text x=\"" + Number(x) + "\" y=\"" + Number(top + TextAscent) + "\" text-anchor=\"" + anchor +
         "\" fill=\"" + Colour(colour) + "\">" + text + "</text>\n";
}

}  // namespace

std::string SeriesChartSvg(int32_t width, int32_t height, const SeriesChartContent& content) {
  const SeriesChartGeometry g = SeriesChartGeometryOf(width, height, content);
  const ChartLayoutRecord& l = g.layout;
  const double ox = l.OriginX();
  const double oy = l.OriginY();
  const double plotTop = oy - l.PlotHeight;
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
      std::to_string(width) + " " + std::to_string(height) + "\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#000000\"/>\n";
  // The elements inherit these settings. Without fill none, each polyline would be filled as a
  // closed shape in black, SVG's default; Text sets its own fill.
  svg += "<g stroke-width=\"" + std::to_string(SeriesLineWidth) +
         "\" stroke-linecap=\"round\" fill=\"none\" font-family=\"Arial Narrow, Liberation Sans Narrow, "
         "sans-serif\" "
         "font-weight=\"bold\" font-size=\"20px\">\n";
  svg += Line(ox, oy, ox + l.PlotWidth, oy, SeriesAxisColour);
  svg += Line(ox, plotTop, ox, oy, SeriesAxisColour);
  if (g.xMax > 0) {
    svg += Line(ox + l.PlotWidth, oy, ox + l.PlotWidth, oy + TickLength, SeriesAxisColour);
    svg += Text(ox + l.PlotWidth, oy + TickLength, "middle", FormatFixed(g.xMax, 0), SeriesAxisColour);
    for (const AxisMark& mark : XAxisMarks(0, g.xMax, l.PlotWidth)) {
      if (mark.Tick) svg += Line(ox + mark.Offset, oy, ox + mark.Offset, oy + TickLength, SeriesAxisColour);
      if (mark.Label)
        svg +=
            Text(ox + mark.Offset, oy + TickLength, "middle", FormatFixed(mark.Value, 0), SeriesAxisColour);
    }
  }
  for (const AxisMark& mark : YAxisMarks(0, g.yMax, l.PlotHeight)) {
    svg += Line(ox - TickLength, oy - mark.Offset, ox, oy - mark.Offset, SeriesAxisColour);
    // Raising the top by half the ascent centres the label on its mark.
    svg += Text(ox - TickLength - 3, oy - mark.Offset - TextAscent / 2.0, "end", FormatFixed(mark.Value, 0),
                SeriesAxisColour);
  }
  svg += Text(ox, plotTop - SeriesTitleRoom - TextAscent / 2.0, "middle", SeriesYTitle, SeriesAxisColour);
  svg += Text(ox + l.PlotWidth / 2.0, l.CellBottom - SeriesTitleRoom - TextAscent / 2.0 + 4, "middle",
              SeriesXTitle, SeriesAxisColour);
  for (const SeriesCurve& c : content.curves) {
    if (c.he4.size() < 3) continue;  // a curve needs two samples, as in the picture
    // The position in g.atoms picks the colour, so runs with the same atom count share one and
    // match their legend row. The search has no end test: every curve that gets here must have its
    // count in that list.
    size_t colour = 0;
    while (g.atoms[colour] != c.atoms) ++colour;
    svg += "<polyline stroke=\"" + Colour(SeriesColour(colour)) + "\" points=\"";
    for (size_t k = 1; k < c.he4.size(); ++k) {
      if (k > 1) svg += ' ';
      // The cast keeps the division in floating point. With 100 samples across a plot 500 wide,
      // sample 20 lies 100 to the right of the origin.
      svg += Number(ox + static_cast<double>(k) / g.samplesAcross * l.PlotWidth) + "," +
             Number(oy - c.he4[k] / g.yMax * l.PlotHeight);
    }
    svg += "\"/>\n";
  }
  for (int32_t row = 0; row < g.legendRows; ++row) {
    const double top = plotTop + SeriesLegendInset + row * SeriesLegendRowHeight;
    const double left = ox + SeriesLegendInset;
    const uint32_t colour = SeriesColour(static_cast<size_t>(row));
    svg += Line(left, top + TextAscent / 2.0, left + SeriesSwatchLength, top + TextAscent / 2.0, colour);
    svg += Text(left + SeriesSwatchLength + SeriesSwatchGap, top, "start",
                SeriesLegendText(g.atoms[static_cast<size_t>(row)]), colour);
  }
  return svg + "</g>\n</svg>\n";
}

}  // namespace protarion
