#pragma once
#include <iosfwd>

// Every saved key of the user data store as "key=value", one per line, in the store's table
// order; booleans as true/false, integers in decimal, defaults for absent keys.
void printSavedValues(std::ostream& out);
