#pragma once
// The sample installation's language file ("Zm.ENG"): a 12-byte header, the
// 320 entry offsets, filler texts for the entries the editor does not use,
// and the name lists it does use: the trader names (entry 4), twenty county
// names per map slot (entry 99) and the map names (entry 100).

#include <string>
#include <vector>

#include "SampleMapPlan.h"
#include "U_maptypes.h"

TStringList SampleTraderNames();
// Twenty names for slot Slot: no man's land, counties 1..16, and 17..19 carried along.
TStringList SampleCountyNames(int Slot);

// False with a sentence in Error when a name breaks the game's rules.
bool BuildSampleLangFile(const std::vector<SamplePlan>& Plans, TStream& Out, std::string& Error);
