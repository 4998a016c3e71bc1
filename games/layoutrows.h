// Where each game wants its stacks and cards on the table: one layout row per game, kept together
// so the table's numbers of all games can be read side by side. Each game's unit takes its row.
#pragma once
#include "cardtable/layoutrules.h"

namespace games {

cardtable::TLayoutRules maumaulayout();
cardtable::TLayoutRules skatlayout();
cardtable::TLayoutRules schwimmenlayout();
cardtable::TLayoutRules rommelayout();
cardtable::TLayoutRules canastalayout();
// Doppelkopf and Schafkopf.
cardtable::TLayoutRules partnershiplayout();
cardtable::TLayoutRules schnapsenlayout();
cardtable::TLayoutRules pokerlayout();
cardtable::TLayoutRules blackjacklayout();
cardtable::TLayoutRules jasslayout();
cardtable::TLayoutRules heartslayout();
cardtable::TLayoutRules warlayout();
cardtable::TLayoutRules gofishlayout();
cardtable::TLayoutRules oldmaidlayout();

} // namespace games
