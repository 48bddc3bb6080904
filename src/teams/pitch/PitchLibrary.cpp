#include "teams/pitch/PitchLibrary.h"

#include <atomic>

#include "platform/engine/BackgroundPool.h"
#include "platform/render/Sprite.h"

namespace tollavex {

// Shared with the background job, which may outlive the library.
struct PitchLibrary::Shelf {
    enum class State { WAITING, DRAWING, DONE };

    int width;
    int height;
    std::mutex mutex;
    std::condition_variable drawn;
    std::vector<State> states;
    std::vector<std::shared_ptr<Sprite>> sprites;
    // Set when the library goes: the background draws no further pitch nobody can ask for.
    std::atomic<bool> abandoned{false};

    // Draws `index` unless someone else has started it; then waits for it.
    std::shared_ptr<Sprite> Take(size_t index) {
        std::unique_lock lock(mutex);
        if (states[index] == State::WAITING) {
            states[index] = State::DRAWING;
            lock.unlock();
            std::shared_ptr<Sprite> sprite =
                CreatePitchSprite(PitchStyles()[index].id, width, height);
            lock.lock();
            sprites[index] = std::move(sprite);
            states[index] = State::DONE;
            drawn.notify_all();
        }
        drawn.wait(lock, [&] { return states[index] == State::DONE; });
        return sprites[index];
    }
};

PitchLibrary::PitchLibrary(int width, int height) : shelf(std::make_shared<Shelf>()) {
    shelf->width = width;
    shelf->height = height;
    shelf->states.assign(PitchStyles().size(), Shelf::State::WAITING);
    shelf->sprites.resize(PitchStyles().size());
}

PitchLibrary::~PitchLibrary() {
    shelf->abandoned = true;
}

void PitchLibrary::StartDrawing() {
    BackgroundPool::Instance().Run([shelf = shelf] {
        for (size_t i = 0; i < shelf->states.size() && !shelf->abandoned; ++i)
            shelf->Take(i);
    });
}

size_t PitchLibrary::Count() const {
    return shelf->states.size();
}

std::shared_ptr<Sprite> PitchLibrary::Get(size_t index) {
    if (index >= shelf->states.size())
        return nullptr;
    return shelf->Take(index);
}

}  // namespace tollavex
