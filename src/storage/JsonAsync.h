#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Task.h"
#include "storage/json/JsonCodec.h"

namespace tollavex {

// JSON encoding and decoding of records off the main thread. T is any type with
// to_json(nlohmann::ordered_json&, const T&) and from_json(const nlohmann::ordered_json&, T&);
// a type with a JsonCodec specialisation is written and read by that instead. A record with a
// codec declares it in its own header, so no call can see the record without its codec.
// Errors are not caught: the returned task fails with the error and the callback is skipped.
class JsonAsync {
  public:
    JsonAsync() = delete;

    // Encodes `obj` on a background task: indented by two spaces per level, one member or
    // element per line with LF line ends when `prettyPrint`, else on one line.
    template <class T>
    static Task<std::string> ToJson(T obj,
                                    std::function<void(const std::string&)> onToJsonCompleted,
                                    bool prettyPrint) {
        // Named before the co_await: GCC 12 destroys a capturing lambda made inside it twice.
        RunInBackground work(
            [obj = std::move(obj), prettyPrint] { return Encode(obj, prettyPrint); });
        std::string json = co_await work;
        if (onToJsonCompleted)
            onToJsonCompleted(json);
        co_return std::move(json);
    }

    // Decodes `json` on a background task; an absent, empty or blank text decodes to none.
    template <class T>
    static Task<std::optional<T>> FromJson(
        std::optional<std::string> json,
        std::function<void(const std::optional<T>&)> onFromJsonCompleted = {}) {
        RunInBackground work(
            [text = std::move(json).value_or(std::string())] { return Decode<T>(text); });
        std::optional<T> result = co_await work;
        if (onFromJsonCompleted)
            onFromJsonCompleted(result);
        co_return std::move(result);
    }

    // The blocking steps of the two above, for callers already on a background thread.
    template <class T>
    static std::string Encode(const T& obj, bool prettyPrint) {
        if constexpr (HasJsonCodec<T>) {
            return JsonCodec<T>::Encode(obj, prettyPrint);
        } else {
            // A text that is not UTF-8 is written with U+FFFD rather than losing the save.
            const nlohmann::ordered_json json = obj;
            return json.dump(prettyPrint ? 2 : -1, ' ', false,
                             nlohmann::ordered_json::error_handler_t::replace);
        }
    }

    // Takes UTF-8 text or text with a UTF-16 or UTF-32 byte-order mark (see ToUtf8).
    template <class T>
    static std::optional<T> Decode(std::string_view text) {
        const std::string utf8 = ToUtf8(text);
        if (IsBlank(utf8))
            return std::nullopt;
        if constexpr (HasJsonCodec<T>)
            return JsonCodec<T>::Decode(utf8);
        else
            return nlohmann::ordered_json::parse(utf8).template get<T>();
    }

    // `bytes` as well-formed UTF-8 without a byte-order mark. Text that starts with a UTF-16 or
    // UTF-32 mark (either byte order) is converted; a UTF-8 mark is dropped; anything else is
    // taken as UTF-8. Whatever is ill-formed becomes U+FFFD, and `replaced`, when given, says
    // how often, so a damaged byte costs one character rather than the whole file.
    static std::string ToUtf8(std::string_view bytes, std::size_t* replaced = nullptr);

    // True when `text` holds nothing but JSON white space (blank, tab, LF, CR).
    static bool IsBlank(std::string_view text);
};

}  // namespace tollavex
