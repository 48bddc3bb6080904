#include "platform/script/ScriptStep.h"

namespace tollavex {

std::string DescribeStep(const Script& script, size_t index) {
    std::string out =
        "step " + std::to_string(index + 1) + " of " + std::to_string(script.steps.size());
    if (index < script.steps.size())
        out += " " + script.steps[index].source;
    return out;
}

}  // namespace tollavex
