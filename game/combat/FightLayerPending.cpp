// Link-time stand-ins for the fight layer's spawn schedule, power-ups and round keeping, whose
// bodies live in their own files. Each block drops out by itself as soon as its file exists,
// and this file goes once all three are in.
#include "game/combat/FightLayer.h"
#include "game/combat/FightLayerHost.h"
