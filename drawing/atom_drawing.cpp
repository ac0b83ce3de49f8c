// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "atom_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

#include "reactions.h"

namespace protarion {
namespace {

// Passes every effect on and draws each star onto the image as well.
class StarsOnPicture final : public ReactionEffects {
 public:
  StarsOnPicture(ReactionEffects& inner, PixelView image, const AtomDrawing& drawing)
      : inner_(inner), image_(image), drawing_(drawing) {}
  void PlayReactionSound(std::string_view name) override { inner_.PlayReactionSound(name); }
  void DrawReactionStar(double x, double y, int32_t size) override {
    inner_.DrawReactionStar(x, y, size);
    drawing_.DrawStar(image_, x, y, size);
  }
  void Delay(int64_t ms) override { inner_.Delay(ms); }
  void StopAllSounds() override { inner_.StopAllSounds(); }

 private:
  ReactionEffects& inner_;
  PixelView image_;
  const AtomDrawing& drawing_;
};

}  // namespace

AtomDrawing::AtomDrawing(const PictureData& data, PixelOrder order) : order_(order) {
  TakeColours();
  for (SpeciesPalette palette : AllPalettes) {
    for (Species species : AllSpecies) {
      const SpeciesSpriteData& from = data.species[static_cast<size_t>(palette)][static_cast<size_t>(species)];
      SpeciesSprites& to = sprites_[static_cast<size_t>(palette)][static_cast<size_t>(species)];
      to.pictogram = PixelSprite(from.pictogram, order);
      for (Glyph glyph : AllGlyphs)
        to.glyphs[static_cast<size_t>(glyph)] = PixelSprite(from.glyphs[static_cast<size_t>(glyph)], order);
    }
  }
  for (const StarData& star : data.stars) stars_.emplace_back(star);
}

void AtomDrawing::SetPalette(SpeciesPalette palette) {
  palette_ = palette;
  TakeColours();
}

void AtomDrawing::SetCalmStars(bool calm) {
  calm_ = calm;
  TakeColours();
}

void AtomDrawing::TakeColours() {
  const SceneColours colours = SceneColoursOf(palette_);
  background_ = InOrder(colours.background, order_);
  star_ = InOrder(calm_ ? colours.calmStar : colours.star, order_);
}

void AtomDrawing::Clear(PixelView image, int64_t width, int64_t height) const {
  const int64_t columns = std::clamp<int64_t>(width, 0, image.width);
  const int64_t rows = std::clamp<int64_t>(height, 0, image.height);
  if (rows == 0 || columns == 0) return;
  // This runs over the whole picture every frame, so it takes the quickest fill each C library
  // has: glibc's wide fill, and in WebAssembly, whose library fills pixel by pixel, a first row
  // copied to the others (half the time).
#ifdef __EMSCRIPTEN__
  std::fill_n(image.bits, columns, background_);
  for (int64_t row = 1; row < rows; ++row)
    std::memcpy(image.bits + row * image.stride, image.bits, static_cast<size_t>(columns) * sizeof(uint32_t));
#else
  static_assert(sizeof(wchar_t) == sizeof(uint32_t));
  for (int64_t row = 0; row < rows; ++row)
    std::wmemset(reinterpret_cast<wchar_t*>(image.bits + row * image.stride), static_cast<wchar_t>(background_),
                 static_cast<size_t>(columns));
#endif
}

bool AtomDrawing::HasStar(int32_t size) const {
  return std::any_of(stars_.begin(), stars_.end(), [size](const StarMask& star) { return star.Size() == size; });
}

void AtomDrawing::DrawStar(PixelView image, double x, double y, int32_t size) const {
  // Beyond this no star reaches into any picture; the test also keeps NaN out of the conversion.
  constexpr double Far = 1e15;
  if (!(std::abs(x) < Far && std::abs(y) < Far)) return;
  const auto left = static_cast<int64_t>(std::nearbyint(x));
  const auto top = static_cast<int64_t>(std::nearbyint(y));
  for (const StarMask& star : stars_)
    if (star.Size() == size) star.Blend(image, left, top, star_);
}

const AtomDrawing::SpeciesSprites& AtomDrawing::SpritesOf(Species species) const {
  return sprites_[static_cast<size_t>(palette_)][static_cast<size_t>(species)];
}

const PixelSprite& AtomDrawing::PictogramSprite(Species species) const { return SpritesOf(species).pictogram; }

const PixelSprite& AtomDrawing::GlyphSprite(Species species, Glyph glyph) const {
  return SpritesOf(species).glyphs[static_cast<size_t>(glyph)];
}

void AtomDrawing::DrawSpecies(PixelView image, Species species, double x, double y) const {
  const SpeciesSprites& sprites = SpritesOf(species);
  if (RoundsAsAWhole(x) && RoundsAsAWhole(y)) {
    sprites.pictogram.Blit(image, static_cast<int32_t>(std::rint(x)), static_cast<int32_t>(std::rint(y)));
    return;
  }
  for (const PictogramPart& part : PictogramOf(species))
    sprites.glyphs[static_cast<size_t>(part.glyph)].Blit(image, GlyphCentre(x, part.dx), GlyphCentre(y, part.dy));
}

void MakeAtomFrame(PixelView image, const AtomDrawing& drawing, ReactionEffects& effects) {
  drawing.Clear(image, WorldWidth, WorldHeight);
  StarsOnPicture stars(effects, image, drawing);
  const uint64_t seeding = SeedGeneration;
  ReactHH(stars);
  ReactDH(stars);
  ReactHe3He3(stars);
  // A run started inside a reaction's pause re-seeds the tables: its particles go onto a cleared
  // picture, without the stars of the run it replaced, as in the window.
  if (SeedGeneration != seeding) drawing.Clear(image, WorldWidth, WorldHeight);
  MoveAndDrawEach([&](Species species, double x, double y) { drawing.DrawSpecies(image, species, x, y); });
}

}  // namespace protarion
