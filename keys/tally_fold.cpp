#include "tally_fold.h"

#include <type_traits>

namespace {

// Health and shield a hit took off.
std::int32_t damage_of(const Hit& hit) {
    return (hit.health.before - hit.health.after) + (hit.shield.before - hit.shield.after);
}

void add_cast(Tally& tally, const SpellCast& cast) {
    if (cast.by_hero) {
        count_cast(tally, cast.spell);
    }
    for (const Hit& hit : cast.hits) {
        (hit.hero ? tally.damage_taken : tally.damage_dealt) += damage_of(hit);
    }
}

} // namespace

void tally_happening(Tally& tally, const Happening& happening) {
    std::visit(
        [&](const auto& told) {
            using Told = std::decay_t<decltype(told)>;
            if constexpr (std::is_same_v<Told, EncounterBegins>) {
                ++tally.encounters;
                tally.in_encounter = true;
            } else if constexpr (std::is_same_v<Told, SpellCast>) {
                add_cast(tally, told);
            } else if constexpr (std::is_same_v<Told, EscapeTried>) {
                ++tally.escapes_tried;
                tally.escapes_made += told.success ? 1 : 0;
            } else if constexpr (std::is_same_v<Told, EnemyFalls>) {
                ++tally.enemies_fallen;
            } else if constexpr (std::is_same_v<Told, HeroFalls>) {
                // The run ends at the first fall; what the player does after it is
                // still counted, but the end stays where it was.
                if (!tally.fell) {
                    tally.fell = true;
                    tally.fall = {tally.encounters, told.by, told.spell};
                }
            }
        },
        happening);
}

void tally_ended(Tally& tally, const EncounterEnds& /*end*/) {
    tally.in_encounter = false;
}
