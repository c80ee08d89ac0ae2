#pragma once
#include <iosfwd>

// Every saved key of the user data store as "key=value", one per line, in the store's table
// order; booleans as true/false, integers in decimal, defaults for absent keys. The records
// table follows, one group of lines per place it holds (none while it is empty).
void printSavedValues(std::ostream& out);
