// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The menus' captions and the window's messages in each language; "&" marks the access key.
// Plain text, no toolkit: the web page is built from the same table (window/tools).
#include <array>

#include "spoken_texts.h"

namespace protarion {

// The captions and texts that change with the language, in the order they are set.
struct MenuCaptions {
  const char* language;
  const char* file;
  const char* exit;
  const char* help;
  const char* helpItem;
  const char* version;
  const char* view;
  const char* speed;
  std::array<const char*, 6> speeds;  // slowest first, as Speeds (frame_pacing.h)
  const char* faster;
  const char* slower;
  const char* singleFrame;
  const char* savePicture;
  const char* copyPicture;
  const char* saveHistory;
  const char* recordVideo;
  const char* stopRecording;
  const char* recordingSign;
  const char* finishingVideo;      // with the share encoded so far as %1
  const char* finishingVideoLeft;  // and the seconds it still takes as %2
  const char* colourBlind;
  const char* saveFailed;
  const char* fellBehind;  // a recording that stopped because the machine could not keep up
  const char* keptFrames;  // what its file holds
  const SpokenTexts* spoken;
};

extern const MenuCaptions GermanCaptions;
extern const MenuCaptions EnglishCaptions;

}  // namespace protarion
