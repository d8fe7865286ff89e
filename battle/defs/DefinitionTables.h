#pragma once
// Loading both definition catalogues in the order they need: cards first,
// since every unit row looks its card up while it is read.

namespace HotFix_Common {

// Loads each catalogue that is not loaded yet, from the resource root
// (SimpleLoader). TableError when a table is missing or bad; a catalogue that
// fails keeps what it held before.
void LoadDefinitionTables();

}  // namespace HotFix_Common
