#pragma once
// protarion-sim --png: frames drawn as the window draws its atom image, every K-th one written
// as a PNG file. Qt starts only while pictures are made, so the plain runner pays nothing.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "reaction_effects.h"

namespace protarion {

class Canvas;
class HeadlessGui;

class PngFrames {
 public:
  PngFrames(std::string folder, int64_t every);
  // Unless Keep was called, a folder this run made is removed again with the frames written
  // into it, as long as it holds nothing else.
  ~PngFrames();

  // Makes the (WorldWidth-2) x (WorldHeight-2) image, starts Qt and makes the folder if it is
  // missing (only the folder itself: its parent must exist). On failure says why in one line.
  bool Prepare(std::string& error);
  // One frame: clear, the reaction passes (effects are told, and stars go onto the image too),
  // motion and every pictogram.
  void MakeFrame(ReactionEffects& effects);
  // Writes the image as frame-NNNNNN.png if frameNumber is a multiple of every; a file is
  // written whole or not at all. On failure names the file and the reason in one line.
  bool SaveIfDue(int64_t frameNumber, std::string& error);
  // The run succeeded: the folder and its frames stay.
  void Keep() { kept_ = true; }

 private:
  void RemoveMadeFolder();

  std::string folder_;
  int64_t every_;
  bool madeFolder_ = false;
  bool kept_ = false;
  std::set<std::string> written_;  // file names, inside folder_
  std::unique_ptr<HeadlessGui> gui_;
  std::unique_ptr<Canvas> image_;
};

}  // namespace protarion
