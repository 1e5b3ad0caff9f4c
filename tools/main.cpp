// zm_make_sample DIR [--pl8] [--ini PROGRAMDIR]: writes a sample installation
// of the game into DIR (graphics in DIR, or in DIR/pl8 with --pl8) and, with
// --ini, the settings file that points the programs in PROGRAMDIR at it and
// the name parts file "names.txt" beside them.

#include <cstdio>
#include <string>

#include "SampleInstallation.h"
#include "SampleNames.h"

int main(int argc, char** argv) {
  std::string Dir, ProgramDir;
  SampleOptions Options;
  bool Usage = false;
  for (int i = 1; i < argc && !Usage; ++i) {
    const std::string Arg = argv[i];
    if (Arg == "--pl8")
      Options.Graphics = SampleGraphics::InPl8Subdir;
    else if (Arg == "--ini" && i + 1 < argc)
      ProgramDir = argv[++i];
    else if (Dir.empty() && !Arg.empty() && Arg[0] != '-')
      Dir = Arg;
    else
      Usage = true;
  }
  if (Usage || Dir.empty()) {
    std::fprintf(stderr, "usage: zm_make_sample DIR [--pl8] [--ini PROGRAMDIR]\n");
    return 2;
  }
  std::string Error;
  if (!WriteSampleInstallation(Dir, Options, Error) ||
      (!ProgramDir.empty() && (!WriteSampleSettings(ProgramDir, Dir, Options, Error) ||
                               !WriteSampleNameParts(ProgramDir, Error)))) {
    std::fprintf(stderr, "zm_make_sample: %s\n", Error.c_str());
    return 1;
  }
  return 0;
}
