// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting a run and the frame loop that carries it on until a stop is requested.
#include "delay.h"
#include "reaction_effects.h"
#include "run_host.h"
#include "run_state.h"

namespace protarion {

// The start button's work: seeds the tables from the slider, sets the gauge maxima, empties the
// history, starts the sampling timer and runs the frame loop. Returns when the run has stopped.
// A start handled while a run is going re-seeds and nests a loop of its own; one stop request
// ends them all.
void StartRun(RunHost& host, MessageWait& wait = WindowMessages());

// One frame as the loop makes it: clear the hidden atom image, the reaction passes with effects,
// move and draw, show the counts, present. The shown image is painted at the next serving.
void MakeWindowFrame(RunHost& host, ReactionEffects& effects);

// Whether StepFrame would make a frame now: a run is going, it is paused, and no single frame
// is being made already (its reaction pauses serve messages, the "." key among them).
bool CanStepFrame();

// Whether a frame loop is running, paused or not.
bool RunInProgress();

// While a run is paused: one frame exactly as the loop makes it, stars, sounds and pauses
// included, then presented; the run stays paused. Does nothing when CanStepFrame() is false.
void StepFrame(RunHost& host, MessageWait& wait = WindowMessages());

// The frame loop: while not paused, one frame per pass (clear the hidden atom image, react, move
// and draw, show the counts, present), then the window's messages are served until the next
// frame is due (Pacing); the loop ends once StopRequested is set. While paused it sleeps until
// the next message arrives. The reaction pauses and the pacing both wait on wait's clock.
void RunSimulation(RunHost& host, MessageWait& wait = WindowMessages());

}  // namespace protarion
