#include "core/utils/ListUtils.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <random>
#include <stdexcept>

namespace tollavex {

namespace {

std::mt19937_64 MakeGenerator() {
    std::random_device device;
    const auto clock = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq seed{device(),
                       device(),
                       device(),
                       device(),
                       static_cast<unsigned>(clock),
                       static_cast<unsigned>(clock >> 32)};
    return std::mt19937_64(seed);
}

struct SharedGenerator {
    std::mutex mutex;
    std::mt19937_64 generator = MakeGenerator();
};

SharedGenerator& Shared() {
    static SharedGenerator shared;
    return shared;
}

}  // namespace

std::size_t ListUtils::RandomIndex(std::size_t bound) {
    if (bound == 0) {
        throw std::invalid_argument("ListUtils::RandomIndex: bound must be positive");
    }
    SharedGenerator& shared = Shared();
    std::lock_guard lock(shared.mutex);
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(shared.generator);
}

void ListUtils::SeedRandom(std::uint64_t seed) {
    SharedGenerator& shared = Shared();
    std::lock_guard lock(shared.mutex);
    shared.generator.seed(seed);
}

}  // namespace tollavex
