// A program whose connection to its display breaks (the display server
// ended, or closed the connection as xkill has it do) ends at once, with
// one line on standard error naming the display and exit code 1. Nothing
// may talk to the dead connection on the way out: the desktop libraries'
// own teardown waits on it for an answer that never comes (SDL's spins at
// a whole core), so the exit handlers and the destructors of static
// objects are skipped. What the program holds goes with the process: its
// windows with the connection, its locks with their files' descriptors,
// its shared memory marked for removal when it was made.
#pragma once

namespace lum::platform {

// The program that the line names first ("lumsave"). The text is kept, not
// copied: a string that lives as long as the program.
void name_program_for_display_loss(const char* program_name);

// Writes "<program>: lost the connection to <display>" and ends the process
// with exit code 1, running nothing else. `display` names it as the
// program's other messages do: "the display :0", "the X display :0", "the
// Wayland display wayland-0".
[[noreturn]] void end_for_lost_display(const char* display);

}  // namespace lum::platform
