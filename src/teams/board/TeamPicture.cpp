#include "teams/board/TeamPicture.h"

#include "cards/renderer/CardPictureWriter.h"
#include "input/sceneutils/SceneObjectUtils.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Texture.h"
#include "teams/board/BoardSizes.h"
#include "teams/board/TacticCard.h"

namespace tollavex {

TeamPicture::TeamPicture(Parts from) : parts(std::move(from)) {
    if (SceneObject* frame = parts.frame.Get())
        writer = std::make_unique<CardPictureWriter>(*frame);
}

TeamPicture::~TeamPicture() = default;

std::vector<SceneObject*> TeamPicture::Dress(const std::string& name, const std::string& figures) {
    if (TextLabel* label = parts.bandName.Get())
        label->text = name.empty() ? UNNAMED_TEAM : name;
    if (TextLabel* label = parts.bandFigures.Get())
        label->text = figures;
    SceneObjectUtils::SetActive(parts.band, true);
    // The picture shows the team, not the editor's controls: empty places stay empty in it.
    std::vector<SceneObject*> hiddenMarkers;
    for (TacticCard* holder : BoardSizes::Holders(parts.board.Get()))
        if (SceneObject* plus = holder->plusObject.Get(); plus && plus->ActiveSelf()) {
            plus->SetActive(false);
            hiddenMarkers.push_back(plus);
        }
    return hiddenMarkers;
}

void TeamPicture::Undress(const std::vector<SceneObject*>& hiddenMarkers) {
    SceneObjectUtils::SetActive(parts.band, false);
    for (SceneObject* plus : hiddenMarkers)
        plus->SetActive(true);
}

std::shared_ptr<Texture> TeamPicture::Photograph(const std::string& name,
                                                 const std::string& figures) {
    if (!writer)
        return nullptr;
    const std::vector<SceneObject*> hidden = Dress(name, figures);
    std::shared_ptr<Texture> picture = writer->Photograph();
    Undress(hidden);
    return picture;
}

Task<bool> TeamPicture::Write(std::string path, const std::string& name,
                              const std::string& figures) {
    if (!writer)
        co_return false;
    // The board is photographed at once; encoding and the whole-file write follow in the
    // background, so a list never shows half a picture.
    const std::vector<SceneObject*> hidden = Dress(name, figures);
    Task<bool> writing = writer->WriteShownLayout(std::move(path));
    Undress(hidden);
    const bool written = co_await writing;
    co_return written;
}

}  // namespace tollavex
