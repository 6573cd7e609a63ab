// The program's message queue. There is one thread, so one queue; modal
// loops call GetMessage again from inside a dispatched message and read the
// same queue, which is how timer ticks keep arriving behind a dialog.
//
// The queue holds what was posted, what input made, and the quit request;
// GetMessage and PeekMessage (platform/user/message_loop.cpp) take from it
// in that order, then make a window's WM_PAINT or a due timer's WM_TIMER.
#pragma once

#include <optional>

#include "platform/user/message.h"
#include "win16.h"

namespace lum::platform::user {

// Queues a message made from input, behind the input already waiting.
void queue_input_message(const MSG& msg);

// The first posted message, input message, or the quit message, that
// passes the filter; `remove` takes it off the queue (the quit request too).
std::optional<MSG> take_posted(const MessageFilter& filter, bool remove);
std::optional<MSG> take_input(const MessageFilter& filter, bool remove);
std::optional<MSG> take_quit(const MessageFilter& filter, bool remove);

// Records the message the program took last, for GetMessageTime and
// GetMessagePos.
void note_taken(const MSG& msg);

// Forgets every queued message for `hwnd` (the window is being destroyed).
void drop_messages_for(HWND hwnd);

// True when a message made from input is waiting.
bool input_waiting();

// Between tests.
void reset_queue();

}  // namespace lum::platform::user
