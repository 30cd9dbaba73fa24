// The game's version, written into recordings: a recording replays only on the version that made
// it, as any change to the game may change what the same input does.
#pragma once

namespace kh {

inline constexpr const char* kGameVersion = "0.12.0";

}  // namespace kh
