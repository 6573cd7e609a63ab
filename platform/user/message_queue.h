// The program's message queue. There is one thread, so one queue; modal
// loops call GetMessage again from inside a dispatched message and read the
// same queue, which is how timer ticks keep arriving behind a dialog.
//
// GetMessage takes, in this order: posted messages, input, the quit
// message, a window's WM_PAINT, a due timer's WM_TIMER. Paint and timer
// messages are never queued: they are made when nothing else is waiting,
// from the windows' update regions and the timers' due times, so a timer
// that fell behind gives one WM_TIMER, not a backlog.
#pragma once

#include "platform/user/message.h"
#include "win16.h"

namespace lum::platform::user {

// Queues a message made from input, behind the input already waiting.
void queue_input_message(const MSG& msg);

// Forgets every queued message for `hwnd` (the window is being destroyed).
void drop_messages_for(HWND hwnd);

// True when a message made from input is waiting.
bool input_waiting();

// True when a posted or input message is waiting (for any window).
bool messages_waiting();

// Between tests.
void reset_queue();

}  // namespace lum::platform::user
