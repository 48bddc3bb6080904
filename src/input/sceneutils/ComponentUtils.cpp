#include "input/sceneutils/ComponentUtils.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "core/singleton/DontDestroyOnLoadManager.h"
#include "core/singleton/Singleton.h"

namespace tollavex {

std::vector<SceneObject*> ComponentUtils::KeptSceneObjects() {
    std::vector<SceneObject*> out;
    auto* keeper = Singleton::GetFirst<DontDestroyOnLoadManager>();
    if (!keeper)
        return out;
    for (const auto& kept : keeper->Objects()) {
        SceneObject* object = std::visit(
            [](const auto& ref) -> SceneObject* {
                auto* target = ref.Get();
                if (!target)
                    return nullptr;
                if constexpr (std::is_same_v<std::decay_t<decltype(*target)>, SceneObject>)
                    return target;
                else
                    return &target->GetSceneObject();
            },
            kept);
        if (object && std::find(out.begin(), out.end(), object) == out.end())
            out.push_back(object);
    }
    return out;
}

}  // namespace tollavex
