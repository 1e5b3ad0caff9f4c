#pragma once
// The name parts file "names.txt" that the sample installation puts beside the programs, so
// that the name dialog offers its generator. The parts are made up for the sample.

#include <string>

// The file's text: the three sections with a few parts each, one using ";" as a word break.
std::string SampleNamePartsText();
// Writes "names.txt" into ProgramDir (atomically) unless one is there already.
bool WriteSampleNameParts(const std::string& ProgramDir, std::string& Error);
