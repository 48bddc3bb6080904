#pragma once

namespace tollavex {

class AppUpdateManager;
class Scene;
class Transform;

// The update pop-up: a panel over the dimmed screen with an Update control and a close
// control, on its own canvas above the screens and below the app's dialog. Built hidden.
class AppUpdatePopUp {
  public:
    AppUpdatePopUp() = delete;

    // Above the screens and the loading overlay, below the dialog and the toast.
    static constexpr int SORTING_ORDER = 1020;

    // Builds the pop-up under `parent` and hands it to `manager`.
    static void Build(Scene& scene, AppUpdateManager& manager, Transform* parent = nullptr);
};

}  // namespace tollavex
