// The spell record, the built-in spell book, casting by arrow keys and what a
// cast does to its targets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Player;
struct Ennemy;

struct Spell {
    std::string name;                       // shown in the book, status blocks and cast lines
    std::int32_t damage = 0;                // points dealt to each target
    std::int32_t health_cost = 0;           // health the caster loses on casting
    std::int32_t mana_cost = 0;             // mana the hero pays; enemies never pay it
    float precision = 0.0f;                 // chance that an enemy's cast lands, 0..1
    bool zone = false;                      // the hero's cast strikes every enemy present
    std::vector<std::int32_t> element_list; // element constants, shown only
    std::vector<std::int32_t> combinaison;  // the arrow keys that cast the spell
};

// The keys a cast is typed with, as the reader takes them.
struct CastKeys {
    std::int32_t up = 0;    // the arrows
    std::int32_t right = 0; //
    std::int32_t down = 0;  //
    std::int32_t left = 0;  //
    std::int32_t end = 0;   // casts a spell whose combination begins a longer one
};

// --- The spell book ---

// Fills `spell`; its health cost is set to 0.
void init_spell(Spell& spell, const std::string& name, std::int32_t damage, std::int32_t mana_cost,
                float precision, bool zone, std::vector<std::int32_t> element_list,
                std::vector<std::int32_t> combinaison);
// Appends the built-in spells to `spells`, in book order.
void init_spells(std::vector<Spell>& spells);
// Writes one spell's block, closed by an empty line.
void print_spell(const Spell& spell);
// Writes the block of every spell of `spells`, in order.
void print_spell_book(const std::vector<Spell>& spells);
// The glyph a spell block shows for an arrow key ("↑"), or "?" for a number that is none.
std::string_view arrow_glyph(std::int32_t key);

// --- Casting by arrow keys ---

// What the keys of a cast so far, the last one not END_SPELL, make cast_spell do.
enum class CastStep : std::uint8_t {
    more,     // wait for another key: they may still become a spell
    cast,     // cast the spell they name, the only one they begin
    no_spell, // give up: no spell begins with them
};

// The numbers of the arrow keys and of END_SPELL.
CastKeys cast_keys();
// What cast_spell does after the keys `combo`.
CastStep cast_step(const std::vector<Spell>& book, const std::vector<std::int32_t>& combo);
// Whether END_SPELL after the keys `combo` casts: they are a spell's whole combination.
bool ends_as_spell(const std::vector<Spell>& book, const std::vector<std::int32_t>& combo);

// Runs one whole cast of the hero, reading keys until the cast is over.
void casting_spell(Player& hero, std::vector<Ennemy>& foes);
// Takes one typed key of a cast; true asks for another key, false ends the cast.
bool cast_spell(Player& hero, std::vector<std::int32_t>& combo, std::int32_t key,
                std::vector<Ennemy>& foes);
// Counts the spells of `book` whose combination begins with `combo`.
std::int32_t possible_spell(const std::vector<Spell>& book, const std::vector<std::int32_t>& combo);
// The first spell of `book` whose combination is exactly `combo`; failing that, the
// first spell of the book (an empty spell when the book is empty).
Spell find_spell_by_combinaison(const std::vector<Spell>& book,
                                const std::vector<std::int32_t>& combo);

// --- Spell effects ---

// Whether the hero's mana pays for `spell` (exactly the cost is enough).
bool can_pay(const Player& hero, const Spell& spell);
// The hero casts `spell`: pays for it, then strikes all foes or one chosen foe.
void use_spell(const Spell& spell, Player& hero, std::vector<Ennemy>& foes);
// Shows the numbered foes and reads positions until one names a foe; nullptr, with
// nothing read, when no foe is left.
Ennemy* choose_target(std::vector<Ennemy>& foes);
// The same, with the hero shown to the watcher beside the foes at each read.
Ennemy* choose_target(const Player& hero, std::vector<Ennemy>& foes);
// Deals the spell's damage to one enemy, shield first.
void spell_damage(Ennemy& enemy, const Spell& spell);
// An enemy casts `spell` at the hero; it lands only on a successful precision roll.
void ennemy_use_spell(const Spell& spell, Player& hero, Ennemy& enemy);
