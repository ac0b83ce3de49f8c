#pragma once
// The population chart of a headless run, as the window would show it after the run.
#include <cstdint>
#include <cstdio>
#include <string>

namespace protarion {

// Draws the chart of the stored history on a width x height image and writes it to file as PNG.
// The y axis reaches yMax. Brings up a window-less toolkit for as long as the drawing takes.
// On failure (no memory for the picture, the encoder or the file failing) says why in one line.
bool WriteChartPng(std::FILE* file, int32_t width, int32_t height, int32_t yMax, std::string& error);

}  // namespace protarion
