// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What only the web page says, in German as its other texts: why it cannot start, where a frame
// keeps it from downloading, and how the browser in use reaches the underlined letters. Written
// into the page's table with the window's texts, so that every text the page shows has one home.
namespace protarion {

struct PageTextTable {
  const char* cannotStart;
  const char* needsOneFile;   // the one file: the sources a Content-Security-Policy must allow
  const char* needsStrict;    // the variant for strict platforms
  const char* browserTooOld;
  const char* unsupported;    // a browser that cannot draw in a worker
  const char* saveTitle;
  const char* saveWhy;        // a frame that may forbid downloads
  const char* download;
  const char* copy;
  const char* copied;
  const char* close;
  const char* pictureFailed;
  const char* accessKeys;     // "%1": the browser's modifier
  const char* altShift;       // the modifiers, as the keyboard labels them
  const char* alt;
  const char* controlOption;
};

inline constexpr PageTextTable PageTexts{
    .cannotStart = "Protarion kann hier nicht starten.",
    .needsOneFile =
        "Läuft die Seite auf einer Lernplattform, muss deren Content-Security-Policy drei Quellen "
        "erlauben: 'unsafe-inline' (für script-src und style-src), blob: (für worker-src) und "
        "'wasm-unsafe-eval' (für script-src). Für strengere Plattformen gibt es die Fassung im "
        "Ordner strict.",
    .needsStrict =
        "Läuft die Seite auf einer Lernplattform, muss deren Content-Security-Policy erlauben: "
        "default-src 'self' und script-src 'self' 'wasm-unsafe-eval'. Alle Dateien des Ordners "
        "müssen nebeneinander liegen.",
    .browserTooOld =
        "Sonst ist der Browser zu alt: Protarion braucht Chrome oder Edge ab Version 93, Firefox "
        "ab 105 oder Safari ab 16.4.",
    .unsupported =
        "Dieser Browser kann Protarion nicht zeigen: Ihm fehlt das Zeichnen im Hintergrund "
        "(OffscreenCanvas in einem Worker). Bitte einen aktuellen Browser nehmen, etwa Chrome oder "
        "Edge ab Version 93, Firefox ab 105 oder Safari ab 16.4.",
    .saveTitle = "Speichern",
    .saveWhy =
        "Diese Seite ist in eine andere eingebettet, die ihr das Herunterladen verbieten kann; "
        "darum steht die Datei hier: das Bild zum Speichern mit der rechten Maustaste (oder lange "
        "tippen), der Verlauf zum Kopieren.",
    .download = "Herunterladen",
    .copy = "Kopieren",
    .copied = "Kopiert.",
    .close = "Schließen",
    .pictureFailed = "Das Bild konnte nicht gespeichert werden.",
    .accessKeys = "Unterstrichene Buchstaben: %1 und Buchstabe",
    .altShift = "Alt+Umschalt",
    .alt = "Alt",
    .controlOption = "Ctrl+Wahl",
};

}  // namespace protarion
