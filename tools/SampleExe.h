#pragma once

#include <cstdint>
#include <vector>

// A stand-in for the game's executable: exactly the known build's size, the grain site holding 100
// and the start-position site a near jump to the fixed placement; every other byte is a
// deterministic filler (no game code). The sample installation writes it as "Zemmar2.exe".
std::vector<std::uint8_t> MakeSampleExecutable();
