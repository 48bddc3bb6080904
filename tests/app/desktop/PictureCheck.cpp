#include "app/desktop/PictureCheck.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/render/ImageCodec.h"

namespace tollavex::test {

std::shared_ptr<Texture> ReadPicture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return nullptr;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    return ImageCodec::Decode(bytes, 0, file.string());
}

bool IsOneColour(const Texture& picture) {
    const uint32_t first = picture.GetRawPixel(0, 0);
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (picture.GetRawPixel(x, y) != first)
                return false;
    return true;
}

}  // namespace tollavex::test
