// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// protarion-sim --png: every K-th frame of the atom picture written as a PNG file.
#include <QImage>
#include <cstdint>
#include <set>
#include <string>

namespace protarion {

class PngFrames {
 public:
  PngFrames(std::string folder, int64_t every);
  // Unless Keep was called, a folder this run made is removed again with the frames written
  // into it, as long as it holds nothing else.
  ~PngFrames();

  // Makes the folder if it is missing (only the folder itself: its parent must exist). On
  // failure says why in one line.
  bool Prepare(std::string& error);
  // Writes the picture as frame-NNNNNN.png if frameNumber is a multiple of every; a file is
  // written whole or not at all. On failure names the file and the reason in one line.
  bool SaveIfDue(int64_t frameNumber, const QImage& picture, std::string& error);
  // The run succeeded: the folder and its frames stay.
  void Keep() { kept_ = true; }

 private:
  void RemoveMadeFolder();

  std::string folder_;
  int64_t every_;
  bool madeFolder_ = false;
  bool kept_ = false;
  std::set<std::string> written_;  // file names, inside folder_
};

}  // namespace protarion
