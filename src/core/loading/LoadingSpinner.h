#pragma once

#include "platform/ui/Graphic.h"

namespace tollavex {

// A ring of dots, each fainter than the one ahead of it, turning steadily: the loading
// overlay's sign that work is going on. Drawn in the graphic's colour, centred in its box.
class LoadingSpinner : public Graphic {
  public:
    static constexpr int DOT_COUNT = 12;

    // Turns per second, clockwise.
    float turnsPerSecond = 1;
    // The ring's radius and each dot's, as fractions of the box's smaller side.
    float ringRadius = 0.4f;
    float dotRadius = 0.07f;

    // The ring's angle now, in turns from 0 to 1.
    float GetTurn() const { return turn; }

  protected:
    void Awake() override;
    void Update() override;
    void Draw(cairo_t* cr, const cairo_matrix_t& localToDevice, float alpha) override;
    void AddOwnDrawState(DrawState& state) const override;

  private:
    float turn = 0;
};

}  // namespace tollavex
