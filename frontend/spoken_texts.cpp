// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken_texts.h"

namespace protarion {

// Holds the words for assistive technology as two constant tables of the same shape, one German
// and one English. Each menu caption table points to the one in its language through its spoken
// member, so switching the captions switches these too. The texts with "%1" to "%3" are patterns
// to be filled in: "Anzahl %1" with the third species gives "Anzahl Helium-3". The species stand
// in the order of the gauges, H, D, He3, He4.
const SpokenTexts GermanSpokenTexts{
    .slider = "Anzahl H-Atome",
    .sliderDescription = "Anzahl der H-Atome beim nächsten Start; eine Änderung beendet den Lauf",
    .startDescription = "Startet einen Lauf mit der gewählten Anzahl H-Atome",
    .exitDescription = "Beendet das Programm",
    .pauseDescription = "Hält den Lauf an oder setzt ihn fort",
    .graphDescription = "Wechselt zwischen den Atomen und dem Verlauf",
    .species = {"Wasserstoff", "Deuterium", "Helium-3", "Helium-4"},
    .countDescription = "Anzahl %1",
    .massNumber = "Massenzahl 3",
    .controlBar = "Steuerung",
    .gaugeColumn = "Anzahlen",
    .atomView = "Atome",
    .chartView = "Verlauf",
    .notStarted = "Kein Lauf gestartet.",
    .running = "Der Lauf läuft.",
    .paused = "Der Lauf ist angehalten.",
    .ended = "Der Lauf ist beendet.",
    .noSample = "Noch keine Messung.",
    .latestSample = "Letzte Messung nach %1 s: Wasserstoff %2, Helium-4 %3.",
    .about = "Über Protarion",
    .logo = "Logo",
    .versionGrid = "Versionsinformationen",
    .nameColumn = "Name",
    .valueColumn = "Wert",
};

// The placeholders must keep the meaning they have in the German table: in latestSample 12, 480
// and 5 give "Latest sample after 12 s: hydrogen 480, helium-4 5." pauseDescription and
// graphDescription name both directions, because those buttons change their captions while each
// has one description here.
const SpokenTexts EnglishSpokenTexts{
    .slider = "Number of H atoms",
    .sliderDescription = "Number of H atoms at the next start; a change ends the run",
    .startDescription = "Starts a run with the chosen number of H atoms",
    .exitDescription = "Ends the program",
    .pauseDescription = "Pauses or continues the run",
    .graphDescription = "Switches between the atoms and the history",
    .species = {"Hydrogen", "Deuterium", "Helium-3", "Helium-4"},
    .countDescription = "Number of %1",
    .massNumber = "Mass number 3",
    .controlBar = "Controls",
    .gaugeColumn = "Counts",
    .atomView = "Atoms",
    .chartView = "History",
    .notStarted = "No run started.",
    .running = "A run is going on.",
    .paused = "The run is paused.",
    .ended = "The run has ended.",
    .noSample = "No sample yet.",
    .latestSample = "Latest sample after %1 s: hydrogen %2, helium-4 %3.",
    .about = "About Protarion",
    .logo = "Logo",
    .versionGrid = "Version information",
    .nameColumn = "Name",
    .valueColumn = "Value",
};

}  // namespace protarion
