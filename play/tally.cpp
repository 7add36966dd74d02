/*
 * Keeps running totals for a run from a stream of happenings, then words them as lines of text.
 * tally_happening sorts each event by its variant type and adds it to the caller's Tally, which is
 * the only state kept between calls. fallen_lines and summary_lines just read that Tally and share
 * the helpers that phrase the totals and the fall. An encounter must be reported before what
 * happens in it, since a fall is stamped with the current encounter count.
 */
#include "tally.h"

#include <algorithm>
#include <numeric>
#include <variant>

#include "keys.h"
#include "text.h"

namespace {

// The bracket opens with the first spell and closes only if there was one: Bubble cast twice and
// then Tsunami once give "Spells cast: 3 (Bubble 2, Tsunami 1)", while an empty list gives "Spells
// cast: 0".
std::string spells_cast(const Tally& tally) {
    std::string text = "Spells cast: " + std::to_string(casts_in_all(tally));
    for (std::size_t at = 0; at < tally.cast.size(); ++at) {
        text += (at == 0 ? " (" : ", ") + tally.cast[at].first + " " +
                std::to_string(tally.cast[at].second);
    }
    return tally.cast.empty() ? text : text + ")";
}

// The tally added to `lines` as a few lines, each indented by two: what the run met, did
// and took.
void add_tally(std::vector<std::string>& lines, const Tally& tally) {
    lines.insert(lines.end(), {"  Encounters met: " + std::to_string(tally.encounters),
                               "  " + spells_cast(tally),
                               "  Damage dealt: " + std::to_string(tally.damage_dealt) +
                                   ", taken: " + std::to_string(tally.damage_taken),
                               "  Enemies fallen: " + std::to_string(tally.enemies_fallen),
                               "  Escapes: " + std::to_string(tally.escapes_tried) + " tried, " +
                                   std::to_string(tally.escapes_made) + " made"});
}

// "in encounter 3, to Arzkalin's Tsunami": where the hero fell.
std::string where_it_fell(const Tally& tally) {
    // Meaningful only once a fall is recorded; until then the fields hold their defaults.
    return "in encounter " + std::to_string(tally.fall.encounter) + ", to " + tally.fall.enemy +
           "'s " + tally.fall.spell;
}

// When the hero fell, and what came of playing on at 0 health.
std::string when_it_fell(const Tally& tally) {
    const std::string fell = tally.hero + " fell " + where_it_fell(tally);
    // A fall in encounter 3 with 5 met by the end leaves 2 begun at 0 health; 0 means none began
    // after the fall.
    const std::int32_t after = tally.encounters - tally.fall.encounter;
    if (after <= 0) {
        return fell + ".";
    }
    if (after == 1) {
        return fell + "; the encounter after it began at 0 health, over at its first turn.";
    }
    return fell + "; the " + std::to_string(after) +
           " encounters after it began at 0 health, each over at its first turn.";
}

// Health and shield a hit took off.
std::int32_t damage_of(const Hit& hit) {
    // Shield counts as much as health: health from 60 to 50 and shield from 20 to 0 make 30.
    return (hit.health.before - hit.health.after) + (hit.shield.before - hit.shield.after);
}

void add_cast(Tally& tally, const SpellCast& cast) {
    if (cast.by_hero) {
        count_cast(tally, cast.spell);
    }
    // Hits are sorted by who was struck, not by who cast, so an enemy's spell still adds to the
    // damage totals though it is not counted as a cast.
    for (const Hit& hit : cast.hits) {
        (hit.hero ? tally.damage_taken : tally.damage_dealt) += damage_of(hit);
    }
}

} // namespace

void tally_happening(Tally& tally, const Happening& happening) {
    if (std::holds_alternative<EncounterBegins>(happening)) {
        ++tally.encounters;
    } else if (const auto* cast = std::get_if<SpellCast>(&happening)) {
        add_cast(tally, *cast);
    } else if (const auto* escape = std::get_if<EscapeTried>(&happening)) {
        ++tally.escapes_tried;
        // A success counts in both totals, so a made escape is also a tried one.
        tally.escapes_made += escape->success ? 1 : 0;
    } else if (std::holds_alternative<EnemyFalls>(happening)) {
        ++tally.enemies_fallen;
    } else if (const auto* fall = std::get_if<HeroFalls>(&happening)) {
        // The run ends at the first fall; what the player does after it is still
        // counted, but the end stays where it was.
        if (!tally.fell) {
            tally.fell = true;
            tally.fall = {tally.encounters, fall->by, fall->spell};
        }
    }
}

void count_cast(Tally& tally, const std::string& spell) {
    // Searching a list, rather than keeping a sorted map, preserves the order of first casts that
    // spells_cast prints.
    const auto known = std::find_if(tally.cast.begin(), tally.cast.end(),
                                    [&](const auto& counted) { return counted.first == spell; });
    if (known == tally.cast.end()) {
        tally.cast.emplace_back(spell, 1);
    } else {
        ++known->second;
    }
}

std::int32_t casts_in_all(const Tally& tally) {
    return std::accumulate(
        tally.cast.begin(), tally.cast.end(), std::int32_t{0},
        [](std::int32_t sum, const auto& counted) { return sum + counted.second; });
}

std::vector<std::string> fallen_lines(const Tally& tally,
                                      const std::optional<MainMenuAsked>& menu) {
    // Until the main menu has been asked there is no number to name, so the sentence falls back to
    // wording without one.
    const std::string new_encounter =
        menu ? std::to_string(menu->search) + " starts a new encounter" : "a new encounter";
    std::vector<std::string> lines = {tally.hero + " has fallen", where_it_fell(tally) + ".", "",
                                      "The run so far:"};
    add_tally(lines, tally);
    lines.insert(lines.end(), {"",
                               "The game goes on, as its rules have it: " + new_encounter +
                                   ", which " + tally.hero +
                                   " begins with 0 health, and which ends as a fall at its "
                                   "first turn: what is lost stays lost.",
                               key_name(QUIT_KEY) + " leaves the game, with the run's summary."});
    return lines;
}

std::string run_title(const Tally& tally) {
    return tally.hero + "'s run";
}

std::vector<std::string> summary_lines(const Tally& tally, bool in_encounter) {
    std::vector<std::string> lines = {"spellduel-keys: " + run_title(tally)};
    add_tally(lines, tally);
    // Without this check, a run with no fall would report one in encounter 0, to an enemy with no
    // name.
    if (tally.fell) {
        lines.push_back("  " + when_it_fell(tally));
    }
    // The count of encounters met is also the number of the latest one, so it can name the
    // encounter being quit.
    lines.push_back("  The run ended as you quit, " +
                    (in_encounter ? "in encounter " + std::to_string(tally.encounters) + "."
                                  : std::string("between encounters.")));
    return lines;
}
