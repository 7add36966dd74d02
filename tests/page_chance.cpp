// The page's test build of chance, linked in place of the real chance functions as
// scripted_chance.cpp is natively: each roll and draw takes the next outcome the test
// left on the page before the module loaded (globalThis.spellduelChance: `successes`
// and `choices`, in the order the game rolls them). Once a queue is empty, a roll fails
// and a draw is the first spell: an enemy the test leaves to itself misses.
#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "utilities.h"

namespace {

// clang-format off
EM_JS(int, next_scripted, (int draw), {
    const script = globalThis.spellduelChance || {};
    const queued = draw ? script.choices : script.successes;
    return queued && queued.length > 0 ? Number(queued.shift()) : 0;
});
// clang-format on

} // namespace

bool random_success(float /*probability*/) {
    return next_scripted(0) != 0;
}

std::int32_t random_choice(std::vector<std::int32_t> list) {
    const std::int32_t position = next_scripted(1);
    return position >= 0 && static_cast<std::size_t>(position) < list.size() ? position : 0;
}
