#pragma once

#include <vector>

#include "storage/json/RecordJson.h"

namespace tollavex {

// The whole content of a repository's file: {"list": [record, ...]}.
template <typename T>
struct JsonRepositoryItems {
    std::vector<T> list;
};

template <typename T>
void to_json(RecordJson& json, const JsonRepositoryItems<T>& items) {
    RecordJson list = RecordJson::array();
    for (const T& record : items.list)
        list.push_back(RecordJson(record));
    json = RecordJson::object();
    json["list"] = std::move(list);
}

// A missing "list" leaves the list as it is and null reads as empty; anything else that is
// not an array of records throws, so a damaged file is never taken for an empty one.
template <typename T>
void from_json(const RecordJson& json, JsonRepositoryItems<T>& items) {
    record_json::RequireObject(json, "JsonRepositoryItems");
    const auto found = json.find("list");
    if (found == json.end())
        return;
    if (found->is_null()) {
        items.list.clear();
        return;
    }
    if (!found->is_array())
        record_json::ThrowWrongType(*found, "list", "an array");
    std::vector<T> list;
    list.reserve(found->size());
    for (const RecordJson& element : *found)
        list.push_back(element.template get<T>());
    items.list = std::move(list);
}

}  // namespace tollavex
