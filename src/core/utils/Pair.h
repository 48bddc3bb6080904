#pragma once

#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace tollavex {

// A plain two-element record. The lists show cards and teams two per row (one pair per row),
// the high scores are pairs of a leaderboard id and a score, the download cache keeps pairs of a
// key and an object.
//
// JSON form: an object with the keys "Element1" and "Element2", in that order. Reading keeps the
// current value of a missing key and ignores unknown keys; a JSON value that is not an object
// raises nlohmann's type_error.
template <typename T, typename U>
struct Pair {
    T element1{};
    U element2{};

    Pair() = default;
    Pair(T first, U second) : element1(std::move(first)), element2(std::move(second)) {}

    const T& Element1() const { return element1; }
    T& Element1() { return element1; }
    void SetElement1(T value) { element1 = std::move(value); }

    const U& Element2() const { return element2; }
    U& Element2() { return element2; }
    void SetElement2(U value) { element2 = std::move(value); }

    friend bool operator==(const Pair&, const Pair&) = default;
};

template <typename BasicJsonType, typename T, typename U,
          std::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>
void to_json(BasicJsonType& json, const Pair<T, U>& pair) {
    json = BasicJsonType::object();
    json["Element1"] = pair.element1;
    json["Element2"] = pair.element2;
}

template <typename BasicJsonType, typename T, typename U,
          std::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>
void from_json(const BasicJsonType& json, Pair<T, U>& pair) {
    if (!json.is_object()) {
        // Raises type_error 303 ("incompatible ReferenceType for get_ref, actual type is ...").
        (void)json.template get_ref<const typename BasicJsonType::object_t&>();
    }
    if (auto it = json.find("Element1"); it != json.end()) {
        it->get_to(pair.element1);
    }
    if (auto it = json.find("Element2"); it != json.end()) {
        it->get_to(pair.element2);
    }
}

}  // namespace tollavex
