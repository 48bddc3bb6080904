#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "teams/pitch/PitchStyles.h"

namespace tollavex {

class Sprite;

// The pitch pictures of the team boards, one per look in PitchStyles() order, drawn once per
// run. Drawing takes long enough to be seen, so StartDrawing paints them on the background
// pool from start-up; one asked for before it is done is drawn on the spot (or waited for
// when the background is at it). Kept by the main scene's content library; once it is gone the
// background stops after the pitch it is drawing, so quitting does not wait for the rest.
class PitchLibrary {
  public:
    explicit PitchLibrary(int width = PITCH_WIDTH, int height = PITCH_HEIGHT);
    ~PitchLibrary();
    PitchLibrary(const PitchLibrary&) = delete;
    PitchLibrary& operator=(const PitchLibrary&) = delete;

    void StartDrawing();
    size_t Count() const;
    // None for an index outside the looks or a look that could not be drawn.
    std::shared_ptr<Sprite> Get(size_t index);

  private:
    struct Shelf;
    std::shared_ptr<Shelf> shelf;
};

}  // namespace tollavex
