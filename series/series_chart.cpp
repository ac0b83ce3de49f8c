// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_chart.h"

#include <algorithm>
#include <array>

#include "chart_drawing.h"
#include "series_chart_style.h"
#include "wide_line.h"

namespace protarion {

// Computes the layout of the series chart and draws it into pixels. SeriesChartGeometryOf takes
// the room for the titles out of the plot height, finds the scales, and lists the distinct atom
// counts in the order they first appear. DrawSeriesChart starts from that geometry, clears the
// cell, then draws axes, curves, titles and legend over each other in that order. A count's place
// in the list picks its colour for both curve and legend row, so the two agree.
SeriesChartGeometry SeriesChartGeometryOf(int32_t width, int32_t height, const SeriesChartContent& content) {
  SeriesChartGeometry g;
  g.layout = ChartCellOf(width, height, 111, {});
  // Room for the titles: He4 above the y axis, Frame below the x labels.
  g.layout.MarginTop += SeriesTitleRoom;
  g.layout.MarginBottom += SeriesTitleRoom;
  g.layout.PlotHeight -= 2 * SeriesTitleRoom;
  g.xMax = static_cast<double>(content.frames);
  g.samplesAcross = static_cast<double>(content.frames) / static_cast<double>(content.sampleEvery);
  int32_t most = 1;
  for (const SeriesCurve& c : content.curves) {
    for (size_t k = 1; k < c.he4.size(); ++k) most = std::max(most, c.he4[k]);
    if (std::find(g.atoms.begin(), g.atoms.end(), c.atoms) == g.atoms.end()) g.atoms.push_back(c.atoms);
  }
  g.yMax = most;
  // A plot 215 pixels high gives (215 - 20) / 20 = 9 rows, so of 12 atom counts the first 9 are
  // listed; the other curves are still drawn. A plot too low for a row gets no legend.
  const int32_t room = (g.layout.PlotHeight - 2 * SeriesLegendInset) / SeriesLegendRowHeight;
  g.legendRows = std::clamp<int32_t>(room, 0, static_cast<int32_t>(g.atoms.size()));
  return g;
}

uint32_t SeriesColour(size_t k) {
  static constexpr std::array<uint32_t, 10> Colours = {0xffe69f00u, 0xff56b4e9u, 0xff00c08cu, 0xfff0e442u,
                                                       0xffff6a3du, 0xffcc79a7u, 0xffffffffu, 0xff9a9aff,
                                                       0xff9cff7fu, 0xffff9c9cu};
  // The colours repeat after ten: k = 10 gets the colour of k = 0.
  return Colours[k % Colours.size()];
}

std::string SeriesLegendText(int32_t atoms) { return "N=" + std::to_string(atoms); }

void DrawSeriesChart(PixelView image, const SeriesChartContent& content) {
  const ChartDrawing chart(BuiltPictureData().labels, PixelOrder::ArgbWord);
  SeriesChartGeometry g = SeriesChartGeometryOf(image.width, image.height, content);
  ChartLayoutRecord& l = g.layout;
  chart.ClearCell(image, l, SeriesBackground);
  const ChartPen axes{SeriesAxisColour, SeriesLineWidth};
  chart.DrawXAxis(image, l, 0, g.xMax, axes);
  chart.DrawYAxis(image, l, 0, g.yMax, 0, axes);
  for (const SeriesCurve& c : content.curves) {
    // The search cannot miss, since the geometry collected the atom counts from these same curves.
    const size_t colour =
        static_cast<size_t>(std::find(g.atoms.begin(), g.atoms.end(), c.atoms) - g.atoms.begin());
    // Slot 0 holds no sample, so the count is one less than the size. The cast comes first: an
    // empty vector gives -1 instead of wrapping round.
    chart.DrawCurve(image, l, c.he4, static_cast<int64_t>(c.he4.size()) - 1, g.samplesAcross, g.yMax,
                    {SeriesColour(colour), SeriesLineWidth});
  }
  const LabelFont& font = chart.Font();
  const int32_t plotTop = l.OriginY() - l.PlotHeight;
  font.Draw(image, l.OriginX() - font.Width(SeriesYTitle) / 2, plotTop - SeriesTitleRoom - font.Height() / 2,
            SeriesYTitle, SeriesAxisColour);
  font.Draw(image, l.OriginX() + (l.PlotWidth - font.Width(SeriesXTitle)) / 2,
            l.CellBottom - SeriesTitleRoom - font.Height() / 2 + 4, SeriesXTitle, SeriesAxisColour);
  for (int32_t row = 0; row < g.legendRows; ++row) {
    const int32_t top = plotTop + SeriesLegendInset + row * SeriesLegendRowHeight;
    const int32_t left = l.OriginX() + SeriesLegendInset;
    const uint32_t colour = SeriesColour(static_cast<size_t>(row));
    const int32_t middle = top + font.Height() / 2;
    FillWideLine(image, left, middle, left + SeriesSwatchLength, middle, SeriesLineWidth, colour);
    font.Draw(image, left + SeriesSwatchLength + SeriesSwatchGap, top,
              SeriesLegendText(g.atoms[static_cast<size_t>(row)]), colour);
  }
}

}  // namespace protarion
