// The fold. A question or an encounter's end brings the hero and the enemies as the game
// holds them, and replaces what the model had; what happens between two questions is
// recorded as told (a cast with each of its hits, a fall), so that the screen is current
// after every report, not just at the hero's turns.
#include "model.h"

#include <cmath>
#include <string_view>
#include <type_traits>
#include <utility>

#include "spells.h"

namespace {

// Overloads a visitor out of lambdas.
template <typename... Cases> struct Visit : Cases... { using Cases::operator()...; };
// (Clang 14 does not deduce an aggregate's arguments yet.)
template <typename... Cases> Visit(Cases...) -> Visit<Cases...>;

// Gives "mana 12 → 9". The numbers are printed as reported, so a drop that goes below 0 would show
// as such.
std::string change_text(std::string_view stat, const Change& change) {
    return std::string(stat) + " " + std::to_string(change.before) + " → " +
           std::to_string(change.after);
}

// "Zorv le dieu shield 5 → 0, health 50 → 40": what changed, shield first, as it soaks
// first.
std::string hit_text(const Hit& hit) {
    // Each change brings its own separator: a space before the first, a comma before the next. So
    // this is either empty or ready to follow the name as it stands, whichever of the two stats
    // changed.
    std::string changes;
    for (const auto& [stat, change] : {std::pair{"shield", hit.shield}, {"health", hit.health}}) {
        if (change.before != change.after) {
            changes.append(changes.empty() ? " " : ", ").append(change_text(stat, change));
        }
    }
    if (changes.empty()) {
        // Nothing changes a combatant at 0 already: it is not spared.
        return hit.name + (hit.health.after <= 0 ? " at 0 already" : " unharmed");
    }
    return hit.name + changes;
}

// Builds one log line, such as "Zorv casts Wave (mana 10 → 7): Arzkalin health 20 → 12, Morn
// unharmed". The mana part is left out when the cast did not change it.
std::string cast_text(const SpellCast& cast) {
    std::string text = cast.caster + " casts " + cast.spell;
    if (cast.mana.before != cast.mana.after) {
        text += " (" + change_text("mana", cast.mana) + ")";
    }
    // With no hits the loop below would add nothing, and the line would not say that the cast
    // struck nobody.
    if (cast.hits.empty()) {
        return text + " at no one";
    }
    for (std::size_t hit = 0; hit < cast.hits.size(); ++hit) {
        text += (hit == 0 ? ": " : ", ") + hit_text(cast.hits[hit]);
    }
    return text;
}

// Only the lack of mana has wording of its own. Any other reason falls through to the line about
// the keys, so a new Refusal value would be told that way until it gets its own case.
std::string refusal_text(const CastRefused& refused) {
    if (refused.why == Refusal::not_enough_mana) {
        return "Not enough mana for " + refused.spell + ": it costs " +
               std::to_string(refused.mana_cost) + ", you have " + std::to_string(refused.mana);
    }
    return "No spell begins " + arrows_of(refused.keys);
}

void add_log(Model& model, std::string line, Meaning meaning = Meaning::other) {
    add_line(model.log, {std::move(line), meaning});
}

// Whether the hit changed its target at all: a shield that soaked it counts.
bool harmed(const Hit& hit) {
    return hit.health.before != hit.health.after || hit.shield.before != hit.shield.after;
}

// What a cast means for the player: damage to the hero, or to the enemies.
Meaning meaning_of(const SpellCast& cast) {
    // The first hit that changed something decides for the whole cast. If one cast harms an enemy
    // and then the hero, the line counts as enemy_hurt. Hits that changed nothing are passed over,
    // and with no other hits the cast means nothing special.
    for (const Hit& hit : cast.hits) {
        if (harmed(hit)) {
            return hit.hero ? Meaning::hero_hurt : Meaning::enemy_hurt;
        }
    }
    return Meaning::other;
}

// The entry of `met` for the enemy at `place` among those standing.
Foe* met_at(Model& model, std::int32_t place) {
    // Only standing enemies are counted. With A fallen and B and C standing, place 0 is B and
    // place 1 is C. A place past the last one standing gives nullptr, which callers must check.
    // The pointer leads into `met`, so it must not be kept once `met` is cleared or grows.
    std::int32_t standing = 0;
    for (Foe& foe : model.met) {
        if (!foe.fallen && standing++ == place) {
            return &foe;
        }
    }
    return nullptr;
}

// The game's view of who is present replaces the model's.
void take_view(Model& model, const Player& hero, const std::vector<Ennemy>& foes) {
    // The enemies are matched by order, not by name: foes[0] goes to the first entry not marked
    // fallen, and so on. This holds only if take_fall has marked each fallen enemy before the next
    // view comes; otherwise the stats would land on the wrong entry. Nothing is marked or removed
    // here, and an enemy without an entry in `met` is ignored.
    model.has_hero = true;
    model.hero = hero;
    model.tally.hero = hero.name;
    for (std::size_t place = 0; place < foes.size(); ++place) {
        if (Foe* foe = met_at(model, static_cast<std::int32_t>(place))) {
            foe->enemy = foes[place];
            foe->place = static_cast<std::int32_t>(place);
        }
    }
}

// The values after the hit replace the model's, so nothing is subtracted twice. An enemy brought
// to 0 is not marked fallen here: it keeps its place, and the other enemies keep theirs, until its
// EnemyFalls is folded.
void take_hit(Model& model, const Hit& hit) {
    if (hit.hero) {
        model.hero.health = hit.health.after;
        model.hero.shield = hit.shield.after;
        return;
    }
    if (Foe* foe = met_at(model, hit.place)) {
        foe->enemy.health = hit.health.after;
        foe->enemy.shield = hit.shield.after;
    }
}

void take_cast(Model& model, const SpellCast& cast) {
    if (cast.by_hero) {
        // The caster's own mana and health go in before the hits, so if the cast also strikes the
        // hero, the health told with that hit is the one that stays.
        model.hero.mana = cast.mana.after;
        model.hero.health = cast.health.after;
    }
    for (const Hit& hit : cast.hits) {
        take_hit(model, hit);
        // Hits that left both shield and health as they were are not kept, so a blow on a hero
        // already at 0 is not later named as what brought it there.
        if (hit.hero && harmed(hit)) {
            model.blows_since_turn.push_back(cast.caster + "'s " + cast.spell);
        }
    }
    add_log(model, cast_text(cast), meaning_of(cast));
}

void take_turn(Model& model, const TurnBegins& turn) {
    // Turns in the same tick share one round: ticks 3, 3 and 5 make rounds 1, 1 and 2. Since
    // begin_encounter sets the tick to 0, the first turn opens round 1 only if its own tick is not
    // 0.
    if (turn.tick != model.tick) {
        model.tick = turn.tick;
        ++model.rounds;
        add_log(model, "── Round " + std::to_string(model.rounds) + " ──", Meaning::round_start);
    }
    // The hero has a new choice to make, so earlier blows no longer count as coming after its last
    // one. What is left in the list when the encounter ends becomes the parting blows.
    if (turn.hero) {
        model.blows_since_turn.clear();
    }
}

// Marking the enemy shifts the places after it: with A, B and C standing, once A falls B is at
// place 0. The entry itself stays in `met`, and the stored `place` of the others is renewed only
// by the next take_view.
void take_fall(Model& model, const EnemyFalls& fall) {
    if (Foe* foe = met_at(model, fall.place)) {
        foe->fallen = true;
    }
    add_log(model, fall.name + " has fallen", Meaning::enemy_hurt);
}

// Resets what belongs to a single encounter. The hero, the tally and the log carry over, so the
// log runs on from one encounter to the next.
void begin_encounter(Model& model, const EncounterBegins& begins) {
    model.in_encounter = true;
    model.rounds = 0;
    model.tick = 0;
    model.blows_since_turn.clear();
    model.fatal_blow.clear();
    model.outcome.reset();
    model.met.clear();
    std::string names;
    for (const std::string& name : begins.foes) {
        // Only the name is known at this point. The enemy's other values come with the next
        // question, when take_view fills the entry.
        Foe& foe = model.met.emplace_back();
        foe.enemy.name = name;
        foe.place = static_cast<std::int32_t>(model.met.size()) - 1;
        names += (names.empty() ? "" : ", ") + name;
    }
    add_log(model, "You meet " + (names.empty() ? "no one" : names));
}

// Anything that happens means the last question has been answered, so it is cleared before the
// rest. The visit compiles only if every kind of happening has a case, so a new kind must be
// handled here.
void take_happening(Model& model, const Happening& happening) {
    model.question.reset();
    tally_happening(model.tally, happening);
    std::visit(Visit{
                   [&](const EncounterBegins& begins) { begin_encounter(model, begins); },
                   [&](const TurnBegins& turn) { take_turn(model, turn); },
                   [&](const SpellCast& cast) { take_cast(model, cast); },
                   [&](const SpellMissed& missed) {
                       add_log(model, missed.caster + "'s " + missed.spell + " misses",
                               Meaning::miss);
                   },
                   [&](const CastRefused& refused) {
                       add_log(model, refusal_text(refused), Meaning::refusal);
                   },
                   [&](const EscapeTried& escape) {
                       add_log(model, "You try to flee (" + percent_text(escape.chance) +
                                          "): " + (escape.success ? "you get away" : "you fail"));
                   },
                   [&](const EnemyFalls& fall) { take_fall(model, fall); },
                   [&](const HeroFalls& fall) {
                       // Kept for outcome_text, which names this blow when the encounter ends with
                       // the hero's fall.
                       model.fatal_blow = fall.by + "'s " + fall.spell;
                       add_log(model, model.hero.name + " has fallen", Meaning::hero_hurt);
                   },
               },
               happening);
}

// The view must be taken first: the outcome's text uses the hero's name from it.
void end_encounter(Model& model, const Ended& ended) {
    model.question.reset();
    take_view(model, ended.hero, ended.foes);
    model.in_encounter = false;
    // An encounter that began with no enemies does not count as won, hence the test on `met` as
    // well as on those still present.
    model.outcome = Outcome{.how = ended.end.how,
                            .hero_lives = ended.end.hero_lives,
                            .every_enemy_fell = !model.met.empty() && ended.foes.empty(),
                            .parting_blows = model.blows_since_turn};
    // Comes after the outcome is set, as outcome_text reads it from the model and would otherwise
    // give an empty line.
    add_log(model, outcome_text(model), ended.end.hero_lives ? Meaning::other : Meaning::hero_hurt);
}

// "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t item = 0; item < items.size(); ++item) {
        // The first item is tested before the last: a single item is both, and must not get an
        // "and" before it.
        text += (item == 0 ? "" : item + 1 == items.size() ? " and " : ", ") + items[item];
    }
    return text;
}

} // namespace

// The model is taken by value and handed back, so a caller that moves its model in pays for no
// copy of the log or the enemies.
Model fold(Model model, const Report& report) {
    std::visit(Visit{
                   [&](const Asked& asked) {
                       take_view(model, asked.hero, asked.foes);
                       model.question = asked.question;
                       // These two outlast the question they came with. The next happening clears
                       // `question`, but numbered_question still needs the main menu, and the turn
                       // order stays until the next combat menu.
                       if (const auto* menu = std::get_if<MainMenuAsked>(&asked.question)) {
                           model.main_menu = *menu;
                       }
                       if (const auto* menu = std::get_if<CombatMenuAsked>(&asked.question)) {
                           model.turn_order = menu->turns_before;
                       }
                   },
                   [&](const Happening& happening) { take_happening(model, happening); },
                   [&](const Ended& ended) { end_encounter(model, ended); },
               },
               report);
    return model;
}

Model model_of(const std::vector<Report>& reports) {
    Model model;
    for (const Report& report : reports) {
        model = fold(std::move(model), report);
    }
    return model;
}

Asking asking_of(const std::optional<Question>& question) {
    if (!question) {
        return Asking::none;
    }
    return std::visit(Visit{
                          [](const MainMenuAsked&) { return Asking::main_menu; },
                          [](const CombatMenuAsked&) { return Asking::combat_menu; },
                          [](const CastKeyAsked&) { return Asking::cast_key; },
                          [](const TargetAsked&) { return Asking::target; },
                      },
                      *question);
}

std::optional<Question> numbered_question(const Model& model) {
    // Before the first main menu there is nothing to fall back on, and the result is empty.
    if (!model.question && model.main_menu) {
        return Question{*model.main_menu};
    }
    return model.question;
}

std::string keys_text(const std::vector<Spell>& book, const Spell& spell) {
    const bool needs_enter = cast_step(book, spell.combinaison) == CastStep::more;
    return arrows_of(spell.combinaison) + (needs_enter ? " ↵" : "");
}

std::string percent_text(float fraction) {
    return format_percent("", fraction);
}

// The index in the result is the place that met_at and the hits use. The pointers lead into the
// model's `met`, so they last only as long as that model and its list stay unchanged.
std::vector<const Ennemy*> standing(const Model& model) {
    std::vector<const Ennemy*> enemies;
    for (const Foe& foe : model.met) {
        if (!foe.fallen) {
            enemies.push_back(&foe.enemy);
        }
    }
    return enemies;
}

bool is_hero_fallen(const Model& model) {
    return !model.in_encounter && model.outcome && !model.outcome->hero_lives;
}

std::string arrows_of(const std::vector<std::int32_t>& keys) {
    std::string text;
    for (const std::int32_t key : keys) {
        text += text.empty() ? "" : " ";
        text += arrow_glyph(key);
    }
    return text;
}

// Empty until an encounter has ended. A living hero is told how it ended; for a dead one the text
// also says what killed it, as far as the model knows.
std::string outcome_text(const Model& model) {
    if (!model.outcome) {
        return "";
    }
    const Outcome& outcome = *model.outcome;
    const std::string& hero = model.hero.name;
    if (outcome.hero_lives) {
        if (outcome.how == Ending::escaped) {
            return "You got away.";
        }
        return outcome.every_enemy_fell ? "Every enemy has fallen." : "You left the encounter.";
    }
    const std::string fallen = hero + " has fallen.";
    if (outcome.how == Ending::hero_fell) {
        return model.fatal_blow.empty() ? fallen : model.fatal_blow + " took you to 0: " + fallen;
    }
    // The hero can be dead even though the encounter ended by leaving or escaping. The blows since
    // its last turn explain it: with two of them, "You left; A and B took you to 0", then the
    // fall. With none, the hero had fallen before that turn's choice.
    const std::string how = outcome.how == Ending::escaped ? "You got away" : "You left";
    if (outcome.parting_blows.empty()) {
        return how + ", fallen already: " + fallen;
    }
    return how + "; " + listed(outcome.parting_blows) + " took you to 0: " + fallen;
}
