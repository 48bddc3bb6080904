#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class CardPictureWriter;
class SceneObject;
class TacticsManager;
class TextLabel;
class Texture;

// The picture of a team board that the lists show and the share sheet sends: the board's
// picture area photographed 1024 pixels high, with the band under the pitch showing the team's
// name and figures and without the plus markers of empty places. The team editor and the draft
// game make theirs with it.
class TeamPicture {
  public:
    struct Parts {
        WeakRef<TacticsManager> board;
        // Its extent is the picture's area.
        WeakRef<SceneObject> frame;
        // The strip under the pitch that only the picture shows.
        WeakRef<SceneObject> band;
        WeakRef<TextLabel> bandName;
        WeakRef<TextLabel> bandFigures;
    };
    static constexpr const char* UNNAMED_TEAM = "Unnamed Team";

    explicit TeamPicture(Parts parts);
    ~TeamPicture();

    // The board as shown now, band included; none when it measures nothing. An empty name
    // shows as "Unnamed Team".
    std::shared_ptr<Texture> Photograph(const std::string& name, const std::string& figures);
    // The same picture into `path`, written whole in the background; false when it could not be.
    Task<bool> Write(std::string path, const std::string& name, const std::string& figures);

  private:
    // The band shown with the texts, the plus markers hidden (returned, to be shown again).
    std::vector<SceneObject*> Dress(const std::string& name, const std::string& figures);
    void Undress(const std::vector<SceneObject*>& hiddenMarkers);

    Parts parts;
    std::unique_ptr<CardPictureWriter> writer;
};

}  // namespace tollavex
