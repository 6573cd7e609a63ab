// The facts behind a picture as one line of JSON.
#pragma once

#include <string>

namespace lum::snapshot {

// Reads the frame composer's and the Moon icon's state after a frame.
std::string frame_facts_json(int index, const std::string& path);

}  // namespace lum::snapshot
