#pragma once

#include <nlohmann/json.hpp>

namespace tollavex {

class DeepCloneUtils {
  public:
    DeepCloneUtils() = delete;

    // A copy of `obj` that shares nothing with it, made by a round trip through compact JSON,
    // so it holds exactly what a save and a load would give back.
    template <class T>
    static T DeepClone(const T& obj) {
        const nlohmann::ordered_json json = obj;
        return nlohmann::ordered_json::parse(json.dump()).template get<T>();
    }
};

}  // namespace tollavex
