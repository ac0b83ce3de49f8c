#pragma once
// protarion-sim --png: frames drawn as the window draws its atom image, every K-th one written
// as a PNG file. Qt starts only while pictures are made, so the plain runner pays nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "reaction_effects.h"

namespace protarion {

class Canvas;
class HeadlessGui;

class PngFrames {
 public:
  PngFrames(std::string folder, int64_t every);
  ~PngFrames();

  // Starts Qt, creates the folder if needed and makes the (WorldWidth-2) x (WorldHeight-2) image.
  // On failure says why in one line.
  bool Prepare(std::string& error);
  // One frame: clear, the reaction passes (effects are told, and stars go onto the image too),
  // motion and every pictogram.
  void MakeFrame(ReactionEffects& effects);
  // Writes the image as frame-NNNNNN.png if frameNumber is a multiple of every.
  bool SaveIfDue(int64_t frameNumber, std::string& error);

 private:
  std::string folder_;
  int64_t every_;
  std::unique_ptr<HeadlessGui> gui_;
  std::unique_ptr<Canvas> image_;
};

}  // namespace protarion
