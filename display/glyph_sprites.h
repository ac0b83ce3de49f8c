// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fast glyph drawing on a canvas: the drawing core (drawing/atom_drawing.h) with the sprites the
// build drew from the glyphs' two ellipses (display/tools), in QImage's pixel order and the active
// palette. Drawing a pictogram copies its pixels straight into the bitmap's scanlines, clipped to
// the bitmap, giving the same pixels as the ellipses.
#include <QImage>
#include <cstdint>

#include "atom_drawing.h"
#include "canvas.h"
#include "glyphs.h"

namespace protarion {

// The core the window and the runner draw their atom pictures with, in the active palette.
const AtomDrawing& DesktopDrawing();

// An RGB32 image's pixels, for the core.
PixelView ViewOf(QImage& image);

// The sprite of a glyph as the species draws it in the active palette.
const PixelSprite& SpriteOf(Species species, Glyph glyph);

// The sprite of the species' whole pictogram in the active palette.
const PixelSprite& PictogramSpriteOf(Species species);

// Makes the palette the active one, for the pictograms and everything else that reads it.
void SetSpeciesPalette(SpeciesPalette palette);
// Whether the reaction stars are drawn calm, in a colour that never flashes (atom_drawing.h).
void SetCalmStars(bool calm);
bool CalmStars();

// The pictogram of a particle at (x, y): the same pixels and the same final pen and brush colours
// as DrawSpeciesWithEllipses, without a painter. Wherever neither coordinate lies exactly halfway
// between two pixels, every glyph of the pictogram keeps its offset from the rounded position, and
// the whole pictogram is copied at once from a sprite of all its glyphs.
void DrawSpecies(Canvas& canvas, Species species, double x, double y);

}  // namespace protarion
