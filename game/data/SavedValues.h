#pragma once
#include <iosfwd>

// Every saved key of the user data store as "key=value", one per line, in the order of the
// saved keys' table (SavedKeys.h); booleans as true/false, integers in
// decimal, defaults for absent keys. The records table follows, one group of lines per place it
// holds (none while it is empty), then the round in flight when there is one.
void printSavedValues(std::ostream& out);
