#pragma once

namespace tollavex {

// What the system answers when a plug-in needs the camera or the picture library.
enum class MediaPermission { Denied, ShouldAsk, Granted };

const char* ToString(MediaPermission permission);

}  // namespace tollavex
