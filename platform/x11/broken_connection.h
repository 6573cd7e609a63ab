// On X the loss of the display comes as Xlib's I/O error, from whichever
// call of whichever library met it first. Xlib's own handler writes a line
// and calls exit, whose handlers then tear the toolkit down over the dead
// connection; this one ends the program as display_loss.h says instead.
#pragma once

namespace lum::platform::x11 {

// Makes a broken connection to any X display end the program, the line
// naming the display as `label` and its name ("the display" gives "the
// display :0"). The label is kept, not copied. For the whole process, as
// Xlib's handler is; connections opened before the call count too. SIGPIPE
// is ignored from then on: a write that meets the closed connection before
// a read does fails as the read would, instead of killing the process
// with no word (the programs start no others that would inherit that).
void end_on_broken_connection(const char* label);

}  // namespace lum::platform::x11
