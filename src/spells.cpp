// Spells. The hero casts by typing a spell's arrow keys one at a time: while two or
// more spells begin with the keys so far the cast waits, a single spell whose whole
// combination has been typed is cast at once, and a key that no spell continues gives
// up. END_SPELL casts a spell whose combination is also the start of a longer one.
// The hero's casts always land and cost mana; an enemy's cast is free but lands only
// on a roll against the spell's precision. Damage goes to the shield first, and health
// never drops below 0.
#include "spells.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "ennemy.h"
#include "interfaces.h"
#include "player.h"
#include "utilities.h"

namespace {

constexpr std::int32_t FIRE = 0;
constexpr std::int32_t AIR = 1;
constexpr std::int32_t WATER = 2;
constexpr std::int32_t EARTH = 3;
constexpr std::int32_t EATHER = 4;

constexpr std::int32_t UP = 0;
constexpr std::int32_t RIGHT = 1;
constexpr std::int32_t DOWN = 2;
constexpr std::int32_t LEFT = 3;
// 4 is deliberately no key at all: typed in a cast it matches nothing.
constexpr std::int32_t END_SPELL = 5;

// Display names, indexed by element constant.
constexpr std::array<std::string_view, EATHER + 1> elements = {"Fire", "Air", "Water", "Earth",
                                                               "Eather"};
// Display glyphs (UTF-8), indexed by arrow constant; END_SPELL has none.
constexpr std::array<std::string_view, LEFT + 1> arrows = {"↑", "→", "↓", "←"};

// The entry of `table` at `index`, or "?" for a value the table does not know.
template <std::size_t N>
std::string_view table_entry(const std::array<std::string_view, N>& table, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) {
        // The built-in spells name only known elements and arrows. A safety net for a
        // spell filled in otherwise: it must never read past the table.
        return "?";
    }
    return table[static_cast<std::size_t>(index)];
}

// The damage rule shared by both kinds of combatant: the shield soaks first, and
// what gets past it takes health down to 0 at the lowest.
template <typename Combatant> void take_damage(Combatant& target, std::int32_t damage) {
    if (target.shield >= damage) {
        inc_shield(target, -damage);
    } else if (target.shield <= 0) {
        inc_health(target, -std::min(target.health, damage));
    } else {
        inc_health(target, -std::min(target.health, damage - target.shield));
        inc_shield(target, -target.shield);
    }
}

bool begins_with(const std::vector<std::int32_t>& combination,
                 const std::vector<std::int32_t>& combo) {
    return combination.size() >= combo.size() &&
           std::equal(combo.begin(), combo.end(), combination.begin());
}

// The target's stats before a hit, with its place among `foes`.
Hit hit_on(const Ennemy& enemy, const std::vector<Ennemy>& foes) {
    return {false,
            static_cast<std::int32_t>(&enemy - foes.data()),
            enemy.name,
            {enemy.health, 0},
            {enemy.shield, 0}};
}

// `before`, completed with the target's stats after the hit.
Hit hit_after(Hit before, const Ennemy& enemy) {
    before.health.after = enemy.health;
    before.shield.after = enemy.shield;
    return before;
}

// The reads of a target: the list, then a position until one names a foe. Each read is
// a question to the watcher, shown with the hero when there is one.
Ennemy* read_target(const Player* hero, std::vector<Ennemy>& foes) {
    display_ennemies(foes);
    if (foes.empty()) {
        return nullptr;
    }
    for (;;) {
        if (hero != nullptr && is_watched()) {
            TargetAsked asked;
            for (std::size_t position = 0; position < foes.size(); ++position) {
                asked.positions.push_back(static_cast<std::int32_t>(position));
            }
            tell_asked(asked, *hero, foes);
        }
        const std::int32_t position = read_number();
        if (position >= 0 && static_cast<std::size_t>(position) < foes.size()) {
            return &foes[static_cast<std::size_t>(position)];
        }
        display_ennemies(foes);
    }
}

// Tells the watcher of an enemy's cast at the hero, and of the hero's fall if it
// brought the hero's health to 0.
void tell_enemy_cast(const Spell& spell, const Player& hero, const Ennemy& enemy, bool landed,
                     Change caster_health, Change hero_health, Change hero_shield) {
    if (!landed) {
        tell(SpellMissed{enemy.name, spell.name});
        return;
    }
    const Hit hit{true, 0, hero.name, hero_health, hero_shield};
    tell(SpellCast{false, enemy.name, spell.name, {enemy.mana, enemy.mana}, caster_health, {hit}});
    if (hero_health.before != 0 && hero_health.after == 0) {
        tell(HeroFalls{enemy.name, spell.name});
    }
}

} // namespace

void init_spell(Spell& spell, const std::string& name, std::int32_t damage, std::int32_t mana_cost,
                float precision, bool zone, std::vector<std::int32_t> element_list,
                std::vector<std::int32_t> combinaison) {
    spell.name = name;
    spell.damage = damage;
    spell.health_cost = 0;
    spell.mana_cost = mana_cost;
    spell.precision = precision;
    spell.zone = zone;
    spell.element_list = std::move(element_list);
    spell.combinaison = std::move(combinaison);
}

void init_spells(std::vector<Spell>& spells) {
    Spell spell;
    init_spell(spell, "Fire Ball", 10, 5, 0.8f, true, {FIRE}, {UP, RIGHT, UP});
    spells.push_back(spell);
    init_spell(spell, "Tsunami", 15, 8, 1.0f, true, {WATER}, {UP, DOWN, RIGHT});
    spells.push_back(spell);
    init_spell(spell, "Tailwind CSS", 8, 4, 0.8f, false, {AIR}, {UP, UP, UP});
    spells.push_back(spell);
    init_spell(spell, "Rolling Rock", 15, 13, 0.7f, false, {EARTH}, {DOWN, UP, LEFT});
    spells.push_back(spell);
    init_spell(spell, "Lightning", 20, 10, 0.8f, false, {AIR, FIRE}, {DOWN, UP, LEFT, UP});
    spells.push_back(spell);
    init_spell(spell, "Bubble", 5, 2, 1.0f, false, {AIR, WATER}, {UP, UP, UP, UP});
    spells.push_back(spell);
}

void print_spell(const Spell& spell) {
    write_line(spell.name);
    write_line(format_number(start_line(), "Damage : ", spell.damage));
    write_line(format_number(start_line(), "Mana cost : ", spell.mana_cost));
    if (spell.health_cost > 0) {
        write_line(format_number(start_line(), "Health cost : ", spell.health_cost));
    }
    write_line(format_float(start_line("Precision : "), spell.precision));
    std::string& element_line = start_line("Elements : ");
    for (const std::int32_t element : spell.element_list) {
        element_line += table_entry(elements, element);
        element_line += " ";
    }
    write_line(element_line);
    if (spell.zone) {
        write_line("Zone");
    }
    std::string& arrow_line = start_line("Combinaison : ");
    for (const std::int32_t arrow : spell.combinaison) {
        arrow_line += table_entry(arrows, arrow);
        arrow_line += " ";
    }
    write_line(arrow_line);
    write_line("");
}

void print_spell_book(const std::vector<Spell>& spells) {
    for (const Spell& spell : spells) {
        print_spell(spell);
    }
}

std::string_view arrow_glyph(std::int32_t key) {
    return table_entry(arrows, key);
}

void casting_spell(Player& hero, std::vector<Ennemy>& foes) {
    std::vector<std::int32_t> combo;
    do {
        if (is_watched()) {
            tell_asked(CastKeyAsked{cast_keys()}, hero, foes);
        }
    } while (cast_spell(hero, combo, read_number(), foes));
}

bool cast_spell(Player& hero, std::vector<std::int32_t>& combo, std::int32_t key,
                std::vector<Ennemy>& foes) {
    // A copy, so that nothing a cast does to the hero can disturb the lookup.
    const std::vector<Spell> book = hero.spells;
    if (key == END_SPELL) {
        if (ends_as_spell(book, combo)) {
            use_spell(find_spell_by_combinaison(book, combo), hero, foes);
        }
        return false;
    }
    combo.push_back(key);
    switch (cast_step(book, combo)) {
    case CastStep::more:
        return true;
    case CastStep::cast:
        use_spell(find_spell_by_combinaison(book, combo), hero, foes);
        combo.clear();
        return false;
    case CastStep::no_spell:
        break;
    }
    write_line("Spell doesn't exist");
    if (is_watched()) {
        tell(CastRefused{Refusal::no_such_spell, combo, "", 0, hero.mana});
    }
    combo.clear();
    return false;
}

CastKeys cast_keys() {
    return {UP, RIGHT, DOWN, LEFT, END_SPELL};
}

CastStep cast_step(const std::vector<Spell>& book, const std::vector<std::int32_t>& combo) {
    const std::int32_t candidates = possible_spell(book, combo);
    if (candidates > 1) {
        return CastStep::more;
    }
    if (candidates == 1) {
        return ends_as_spell(book, combo) ? CastStep::cast : CastStep::more;
    }
    return CastStep::no_spell;
}

bool ends_as_spell(const std::vector<Spell>& book, const std::vector<std::int32_t>& combo) {
    return std::any_of(book.begin(), book.end(),
                       [&combo](const Spell& spell) { return spell.combinaison == combo; });
}

std::int32_t possible_spell(const std::vector<Spell>& book,
                            const std::vector<std::int32_t>& combo) {
    return static_cast<std::int32_t>(
        std::count_if(book.begin(), book.end(), [&combo](const Spell& spell) {
            return begins_with(spell.combinaison, combo);
        }));
}

Spell find_spell_by_combinaison(const std::vector<Spell>& book,
                                const std::vector<std::int32_t>& combo) {
    const auto match = std::find_if(book.begin(), book.end(), [&combo](const Spell& spell) {
        return spell.combinaison == combo;
    });
    if (match != book.end()) {
        return *match;
    }
    // Never reached from a cast, which looks a spell up only once its keys name one
    // whole. A safety net: a lookup still yields a spell, and never reads an empty book.
    return book.empty() ? Spell{} : book.front();
}

bool can_pay(const Player& hero, const Spell& spell) {
    // Widened, so that no mana and no cost can overflow the comparison.
    return static_cast<std::int64_t>(hero.mana) - spell.mana_cost >= 0;
}

void use_spell(const Spell& spell, Player& hero, std::vector<Ennemy>& foes) {
    if (!can_pay(hero, spell)) {
        write_line("Not enough mana");
        if (is_watched()) {
            tell(CastRefused{Refusal::not_enough_mana, {}, spell.name, spell.mana_cost, hero.mana});
        }
        return;
    }
    // The report is built only for a watcher: the plain game pays nothing for it.
    const bool watched = is_watched();
    SpellCast cast;
    if (watched) {
        cast = {true, hero.name, spell.name, {hero.mana, 0}, {hero.health, 0}, {}};
    }
    inc_health(hero, -spell.health_cost);
    inc_mana(hero, -spell.mana_cost);
    // One target's hit, and what it did for the report.
    const auto strike = [&](Ennemy& enemy) {
        const Hit before = watched ? hit_on(enemy, foes) : Hit{};
        spell_damage(enemy, spell);
        if (watched) {
            cast.hits.push_back(hit_after(before, enemy));
        }
    };
    if (spell.zone) {
        for (Ennemy& enemy : foes) {
            strike(enemy);
        }
    } else if (Ennemy* target = choose_target(hero, foes)) {
        strike(*target);
    }
    write_line(start_line(hero.name).append(" casts ").append(spell.name));
    if (watched) {
        cast.mana.after = hero.mana;
        cast.health.after = hero.health;
        tell(cast);
    }
}

Ennemy* choose_target(std::vector<Ennemy>& foes) {
    return read_target(nullptr, foes);
}

Ennemy* choose_target(const Player& hero, std::vector<Ennemy>& foes) {
    return read_target(&hero, foes);
}

void spell_damage(Ennemy& enemy, const Spell& spell) {
    take_damage(enemy, spell.damage);
}

void ennemy_use_spell(const Spell& spell, Player& hero, Ennemy& enemy) {
    const std::int32_t caster_health = enemy.health;
    const std::int32_t hero_health = hero.health;
    const std::int32_t hero_shield = hero.shield;
    inc_health(enemy, -spell.health_cost);
    const bool lands = random_success(spell.precision);
    if (lands) {
        take_damage(hero, spell.damage);
    }
    write_line(start_line(enemy.name).append(lands ? " casts " : " fails ").append(spell.name));
    if (is_watched()) {
        tell_enemy_cast(spell, hero, enemy, lands, {caster_health, enemy.health},
                        {hero_health, hero.health}, {hero_shield, hero.shield});
    }
}
