#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tollavex {

// Answers of the camera and gallery plug-ins: the path of the taken or picked photo, or none
// when the user cancelled or there was nothing to take it with.
using PicturePathCallback = std::function<void(std::optional<std::string> path)>;

// Runs `work` on the background pool and hands its answer to `callback` on the calling
// thread's context (the main thread's posted-callback queue), or inline on the pool thread
// when the caller has no context.
void AnswerLater(std::function<std::optional<std::string>()> work, PicturePathCallback callback);

// Hands `path` to `callback` through the calling thread's context, or at once without one.
void AnswerSoon(std::optional<std::string> path, PicturePathCallback callback);

}  // namespace tollavex
