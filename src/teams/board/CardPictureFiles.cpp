#include "teams/board/CardPictureFiles.h"

#include "cards/pictures/SpriteUtils.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "platform/render/Sprite.h"

namespace tollavex {

std::vector<std::string> CardPictureFiles::CandidatePaths(int64_t cardId, int64_t draftTeamId,
                                                          CardPictureSize size) {
    auto path = [size, cardId](int64_t team) {
        return size == CardPictureSize::BIG
                   ? CustomizedCardUtils::GetCustomizedCardBigPNGPath(cardId, team)
                   : CustomizedCardUtils::GetCustomizedCardSmallPNGPath(cardId, team);
    };
    std::vector<std::string> paths{path(-1)};
    if (std::string drafted = path(draftTeamId); drafted != paths.front())
        paths.push_back(std::move(drafted));
    return paths;
}

Task<std::shared_ptr<Sprite>> CardPictureFiles::Load(int64_t cardId, int64_t draftTeamId,
                                                     CardPictureSize size) {
    // The paths read the data folder's setting, which belongs to the main thread.
    return SpriteUtils::LoadFirstSpriteAsync(CandidatePaths(cardId, draftTeamId, size));
}

}  // namespace tollavex
