// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_captions.h"

namespace protarion {

// The language menu always offers the other language's word.
const MenuCaptions GermanCaptions{
    .language = "&Language",
    .file = "&Datei",
    .exit = "&Beenden",
    .help = "&Hilfe",
    .helpItem = "Protarion &Hilfe",
    .version = "Protarion &Versionsinformationen",
    // "&Ansicht" would take Alt+A from the "&Atome" button.
    .view = "A&nsicht",
    .speed = "&Geschwindigkeit",
    .speeds = {"&Viertel (¼)", "&Halb (½)", "&Normal (1)", "&Doppelt (2)", "V&ierfach (4)", "&Maximal"},
    .faster = "&Schneller",
    .slower = "&Langsamer",
    .singleFrame = "&Einzelbild",
    .savePicture = "Bild &speichern…",
    .copyPicture = "Bild &kopieren",
    .saveHistory = "&Verlauf speichern…",
    .recordVideo = "Video &aufnehmen…",
    .stopRecording = "&Aufnahme beenden",
    .recordingSign = "● Aufnahme",
    .finishingVideo = "Video wird fertiggestellt: %1 %",
    .finishingVideoLeft = "Video wird fertiggestellt: %1 %, noch etwa %2 s",
    .colourBlind = "&Farbenblind-freundliche Farben",
    .saveFailed = "Die Datei konnte nicht geschrieben werden:",
    .fellBehind = "Die Aufnahme wurde beendet, weil der Rechner nicht mithalten konnte:",
    .keptFrames = "Die Datei enthält, was bis dahin aufgenommen wurde.",
    .spoken = &GermanSpokenTexts,
};
// The designators must follow the member order of MenuCaptions, and a member left out would become
// a null pointer without an error, so a caption added there needs an entry in both tables.
// language holds the German word, as this is the English table. speeds runs from a quarter to the
// maximum, and its six entries mark six different letters: Q, H, N, D, F and M. In "%1%" the first
// two characters are the placeholder and the last is the percent sign itself. spoken stores only
// an address, so initialisation order between the files does not matter.
const MenuCaptions EnglishCaptions{
    .language = "&Sprache",
    .file = "&File",
    .exit = "E&xit",
    .help = "&Help",
    .helpItem = "Protarion &Help",
    .version = "Protarion &Version informations",
    .view = "&View",
    .speed = "&Speed",
    .speeds = {"&Quarter (¼)", "&Half (½)", "&Normal (1)", "&Double (2)", "&Four times (4)", "&Maximum"},
    .faster = "F&aster",
    .slower = "S&lower",
    .singleFrame = "Single &frame",
    .savePicture = "&Save picture…",
    .copyPicture = "&Copy picture",
    .saveHistory = "Save &history…",
    .recordVideo = "&Record video…",
    .stopRecording = "Stop &recording",
    .recordingSign = "● Recording",
    .finishingVideo = "Finishing the video: %1%",
    .finishingVideoLeft = "Finishing the video: %1%, about %2 s left",
    .colourBlind = "&Colour-blind-friendly colours",
    .saveFailed = "The file could not be written:",
    .fellBehind = "The recording stopped because the computer could not keep up:",
    .keptFrames = "The file holds what was recorded until then.",
    .spoken = &EnglishSpokenTexts,
};

}  // namespace protarion
