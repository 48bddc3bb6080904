#pragma once

#include <memory>
#include <string>

#include "cards/renderer/CardFrameCamera.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class KELCardCustomizer;
class SceneObject;
class Texture;
class WriteGate;

// The two pictures of one card.
struct CardPictures {
    std::shared_ptr<Texture> big;
    std::shared_ptr<Texture> small;
};

// Where a card's two pictures go. With a gate, they are written only while it is open: the
// draft game closes its folder's gate before it removes the folder.
struct CardPicturePaths {
    std::string big;
    std::string small;
    std::shared_ptr<WriteGate> gate = nullptr;
};

// The one path from a card on screen to its PNG files. It switches the card to its big
// layout, photographs the frame the card is aligned to 1024 pixels high, encodes and writes
// that picture in the background while the small layout settles, then does the same for the
// small layout; every file is written whole (temporary file, then rename). The card editor's
// save, share and draft renders, render-card, render-design and the benchmarks all make a
// card's pictures here.
//
// The tasks keep what they need alive, so the writer may go before they finish; a card
// destroyed meanwhile ends them with what was photographed so far, and a closed gate keeps
// what is still to be written out of its folder.
class CardPictureWriter {
  public:
    explicit CardPictureWriter(SceneObject& frame,
                               int pictureHeight = CardFrameCamera::PICTURE_HEIGHT);

    // Both layouts into their files. Completes with the pictures that were photographed and
    // written; one that could not be shown, encoded or written is none.
    Task<CardPictures> WriteLayouts(WeakRef<KELCardCustomizer> card, CardPicturePaths paths);
    // The layout on screen now, into one file.
    Task<bool> WriteShownLayout(std::string path);
    // The frame now, as a picture; none when the frame measures nothing.
    std::shared_ptr<Texture> Photograph();

    // One picture into one PNG file (the card's photo), encoded and written whole in the
    // background; true once it is on disk, false (logged) when it is none or failed.
    static Task<bool> WritePNG(std::shared_ptr<Texture> picture, std::string path);

    // Switches the card to one layout and completes once it has settled; false when the card
    // went away first.
    static Task<bool> ShowLayout(WeakRef<KELCardCustomizer> card, bool big);

  private:
    std::shared_ptr<CardFrameCamera> camera;
};

}  // namespace tollavex
