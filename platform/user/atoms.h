// Registered window messages: one number per name, names compared ignoring
// case, numbers from 0xC000 up.
#pragma once

namespace lum::platform::user {
void reset_atoms();
}
