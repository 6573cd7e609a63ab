// Input over the saver's other windows (the time-zone notice and its
// texts) is input to the saver: a person at the screen expects any movement
// or click anywhere to end it.
#pragma once

#include "win16.h"

// Turns a mouse movement or button press for another of the saver's
// windows, in its client area or on its frame, into the same message for
// `SaverWindow`, so that the saver's own rules judge it (movement
// threshold, first movement, password). Every other message is left as it
// is.
void TakeInputForSaver(MSG* message);
