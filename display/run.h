#pragma once
// Starting a run and the frame loop that carries it on until a stop is requested.
#include "run_host.h"

namespace protarion {

// The start button's work: seeds the tables from the slider, sets the gauge maxima, empties the
// history, starts the sampling timer and runs the frame loop. Returns when the run has stopped.
// A start handled while a run is going re-seeds and nests a loop of its own; one stop request
// ends them all.
void StartRun(RunHost& host);

// The frame loop: while not paused, one frame per pass (clear the hidden atom image, react, move
// and draw, show the counts, present); after every pass the window's messages are served and the
// loop ends if StopRequested is set. While paused it sleeps until the next message arrives.
void RunSimulation(RunHost& host);

}  // namespace protarion
